#pragma once

#include "radio/operation.h"
#include "transfer/transfer_stop.h"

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

    // What Cancel now lets the transfer finish before it stops, named as its progress counts them:
    // "channel 3", "ID 2", "the channel in hand"; "" for a transfer that has nothing to finish first.
    virtual QString inHand() const { return {}; }
    // How far a transfer that a lost line or a silent radio stopped got and what that left, worded for
    // the session's reader (stoppedTransferText); "" for any other end, and for a transfer that leaves
    // nothing to account for.
    QString stoppedText(const Outcome& outcome) const;

signals:
    // The transfer pressed a key that puts the radio's display in this mode ("MANUAL").
    void radioModeSet(const QString& mode);

protected:
    RadioSession& radioSession() { return session_; }
    bool stopAsked() const { return stopRequested; }
    // Where the transfer stands now, for stoppedText; nothing for one whose stop needs no account.
    virtual std::optional<TransferStop> stopPoint() const { return std::nullopt; }

private:
    RadioSession& session_;
    QString device; // the line as the transfer was asked for, which a stop names
    bool stopRequested = false;
};

// A transfer ready to be handed to the session, or the reason it was refused before anything was
// sent. Connect to the operation's signals, then submit it to the session.
struct TransferRequest {
    std::unique_ptr<TransferOperation> operation;
    QString refusal;
};

} // namespace scanwright
