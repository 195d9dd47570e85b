#pragma once

#include "radio/operation.h"

#include <QString>

#include <memory>
#include <optional>

namespace scanwright {

class RadioSession;

// A transfer between the radio and the tables, run as an operation of the radio session. However it
// ends, finished() carries a message in plain words: what was done, or why it stopped and what to
// check; the fields of the window that the transfer rewrites come back through its own signals. A long
// transfer has the polls stopped while it runs and the status poll started again after it by whoever
// follows the session (the scanner); the transfer itself only talks on the line.
class TransferOperation : public Operation {
    Q_OBJECT
public:
    TransferOperation(RadioSession& session, bool isLong);

    // Cancel for the user: the channel or ID in hand is finished first (its commands sent, its answer
    // stored), then the transfer ends as it normally does, with Cancelled. One that has not started
    // yet ends at once without sending anything.
    void stopAfterCurrent();

signals:
    // The transfer pressed a key that puts the radio's display in this mode ("MANUAL").
    void radioModeSet(const QString& mode);

protected:
    RadioSession& radioSession() { return session_; }
    bool stopAsked() const { return stopRequested; }

private:
    RadioSession& session_;
    bool stopRequested = false;
};

// A transfer ready to be handed to the session, or the reason it was refused before anything was
// sent. Connect to the operation's signals, then submit it to the session.
struct TransferRequest {
    std::unique_ptr<TransferOperation> operation;
    QString refusal;
};

// The whole number a text spells from first to last character (digits only, leading zeros allowed);
// nothing for an empty text, a fraction, a sign, blanks or letters.
std::optional<int> wholeNumber(const QString& text);

} // namespace scanwright
