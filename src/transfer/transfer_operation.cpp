#include "transfer/transfer_operation.h"

#include "radio/radio_session.h"

namespace scanwright {

TransferOperation::TransferOperation(RadioSession& session, bool isLong)
    : Operation(isLong)
    , session_(session)
    , device(session.devicePath()) {}

void TransferOperation::stopAfterCurrent() {
    if (!isRunning()) {
        cancel();
        return;
    }
    stopRequested = true;
}

QString TransferOperation::stoppedText(const Outcome& outcome) const {
    const std::optional<TransferStop> stop = stopPoint();
    // A transfer made before its line was opened (the command line checks the file first) names the
    // line it ran on.
    const QString line = device.isEmpty() ? session_.devicePath() : device;
    return stop ? stoppedTransferText(*stop, outcome, session_.audience(), line) : QString();
}

} // namespace scanwright
