#include "rigctl/scanner_rig.h"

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

RigError ScannerRig::tune(qint64 hz) {
    RadioSession& session = scanner.session();
    if (!session.isOpen())
        return RigIoError;
    if (session.isLongBusy())
        return RigRejected;
    if (!radioFrequencyProblem(hz).isEmpty())
        return RigInvalidParameter;
    waiting->hz = hz;
    if (waiting->isWaiting())
        return RigOk;
    auto tuning = std::make_unique<PacedTune>(scanner, waiting, tunePaceMs);
    // Set first: a line that is free starts the tune inside submit().
    waiting->operation = tuning.get();
    session.submit(std::move(tuning));
    return RigOk;
}

} // namespace scanwright
