// Lines of the rig-control protocol from the fuzzer, as a client would send them: the input is cut at
// its line ends the way the server cuts a client's bytes, and each line answered in turn. Beyond not
// crashing, the answers must keep the protocol's shape (each ends a line, every report carries one of the
// codes the server sends) and the radio must be asked only for frequencies it can hold.
#include "link/radio_frequency.h"
#include "rigctl/rig_protocol.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace scanwright;

struct CheckingRadio : RigRadio {
    std::optional<qint64> shown;
    std::optional<qint64> frequencyHz() const override { return shown; }
    RigError tune(qint64 hz) override {
        if (hz < LowestRadioHz || hz > HighestRadioHz || hz % RadioStepHz != 0)
            std::abort();
        shown = hz;
        return RigOk;
    }
};

void checkShape(const QByteArray& answer) {
    if (answer.isEmpty())
        return;
    if (!answer.endsWith('\n'))
        std::abort();
    for (const QByteArray& line : answer.split('\n')) {
        if (!line.startsWith("RPRT "))
            continue;
        const int code = line.mid(5).toInt();
        if (code != RigOk && code != RigInvalidParameter && code != RigNotImplemented &&
            code != RigNotAvailable)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckingRadio radio;
    // The first byte picks what the display shows at the start: nothing, or a frequency in one of the
    // radio's bands (the mode answer depends on it).
    if (!input.isEmpty() && input[0] % 3 != 0)
        radio.shown = input[0] % 3 == 1 ? 121'500'000 : 462'562'500;
    RigProtocol protocol(radio);
    for (QByteArray line : input.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const RigProtocol::Answer answer = protocol.answerLine(line);
        checkShape(answer.bytes);
        if (answer.quit)
            break;
    }
    return 0;
}
