#include "rigctl/scanner_rig.h"

#include "db/channel_number.h"
#include "db/data_store.h"
#include "link/radio_frequency.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "radio/tuning.h"

#include <QPointer>

namespace scanwright {

struct ScannerRig::Waiting {
    QPointer<Operation> operation; // submitted and not started yet, if any
    qint64 hz = 0;                 // what it tunes to once it starts

    // Ended without its turn (the line closed, Apply) is not waiting any more.
    bool isWaiting() const { return operation && !operation->hasFinished(); }
};

namespace {

// Tunes to the frequency waiting when it gets the line, not to the one it was made for, then keeps the
// line for the pace.
class PacedTune : public Operation {
public:
    PacedTune(Scanner& scanner, std::shared_ptr<ScannerRig::Waiting> waiting, int paceMs)
        : scanner(scanner)
        , waiting(std::move(waiting))
        , paceMs(paceMs) {}

protected:
    void run() override {
        waiting->operation = nullptr;
        sendRadioFrequency(scanner, line(), radioForm(waiting->hz));
        if (!hasFinished())
            pause(paceMs, [this] { finish(); });
    }

private:
    Scanner& scanner;
    std::shared_ptr<ScannerRig::Waiting> waiting;
    int paceMs;
};

} // namespace

ScannerRig::ScannerRig(Scanner& scanner, int tunePaceMs)
    : scanner(scanner)
    , tunePaceMs(tunePaceMs)
    , waiting(std::make_shared<Waiting>()) {}

ScannerRig::~ScannerRig() = default;

std::optional<qint64> ScannerRig::frequencyHz() const {
    if (waiting->isWaiting())
        return waiting->hz;
    const QString shown = scanner.display().frequency.trimmed();
    if (const std::optional<qint64> hz = radioFormToHz(shown))
        return hz;
    if (!shown.contains(u'.'))
        return std::nullopt;
    return megahertzToHz(shown);
}

RigError ScannerRig::lineProblem() const {
    const RadioSession& session = scanner.session();
    if (!session.isOpen())
        return RigIoError;
    if (session.isLongBusy())
        return RigRejected;
    return RigOk;
}

RigError ScannerRig::tune(qint64 hz) {
    if (const RigError problem = lineProblem(); problem != RigOk)
        return problem;
    if (!radioFrequencyProblem(hz).isEmpty())
        return RigInvalidParameter;
    asked.reset();
    RadioSession& session = scanner.session();
    waiting->hz = hz;
    if (waiting->isWaiting())
        return RigOk;
    auto tuning = std::make_unique<PacedTune>(scanner, waiting, tunePaceMs);
    // Set first: a line that is free starts the tune inside submit().
    waiting->operation = tuning.get();
    session.submit(std::move(tuning));
    return RigOk;
}

std::optional<int> ScannerRig::channel() const {
    const QString shown = scanner.display().channel;
    if (asked && asked->shownThen == shown)
        return asked->number;
    asked.reset();
    return radioChannelOf(FieldValue::text(shown));
}

RigError ScannerRig::goToChannel(int number) {
    if (const RigError problem = lineProblem(); problem != RigOk)
        return problem;
    // A client numbers memories as they are: 0 is no channel of this radio, whatever Goto's field
    // takes "0" for.
    if (number < 1 || number > ChannelCount)
        return RigInvalidParameter;
    if (!gotoChannel(scanner, QString::number(number)).sent)
        return RigInvalidParameter;
    asked = AskedChannel{number, scanner.display().channel};
    return RigOk;
}

RigRadio::StoredChannel ScannerRig::storedChannel(int number) const {
    const ChannelTable& channels = scanner.database().channels;
    for (int slot = ChannelTable::Slots; slot >= 1; --slot) {
        const ChannelRecord& record = channels[slot];
        if (radioChannelOf(record.channel) != number)
            continue;
        std::optional<qint64> hz = radioFormToHz(record.frequency.toText());
        if (hz == 0)
            hz.reset(); // "00000000": the slot holds no frequency
        return {hz, record.callSign.toText().toUtf8()};
    }
    return {};
}

} // namespace scanwright
