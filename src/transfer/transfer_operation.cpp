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
    return stop ? stoppedTransferText(*stop, outcome, session_.audience(), device) : QString();
}

} // namespace scanwright
