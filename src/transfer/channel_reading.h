#pragma once

#include "radio/answer_watch.h"
#include "transfer/transfer_operation.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace scanwright {

class ChannelTable;
struct ChannelRecord;

// A transfer that reads channels out of the radio, one question at a time, in the order it is given:
//
//   "MA001" ... "MA999", "MA000" (channel 1000)
//
// A reply is taken whole, whatever its length past character 34 and however the line hands it over,
// and only when it names the channel asked for. "NG", noise, a reply cut short or one naming a channel
// not yet asked for makes the reading ask again at once; a reply naming a channel asked for before is a
// late answer to an earlier question and is passed over, as are the radio's own reports. A radio that
// stays silent for the session's reply limit is asked again; after three questions for one channel the
// transfer ends with TimedOut.
class ChannelReading : public TransferOperation {
public:
    static constexpr int Questions = 3;

protected:
    using TransferOperation::TransferOperation;

    struct Reads {
        QList<int> channels; // radio channels 1 to 1000
        // Each reply as it comes; the transfer may end in it.
        std::function<void(int channel, const QByteArray& reply)> store;
        // After the last channel was stored.
        std::function<void()> allRead;
        // Cancel was asked for: called after the channel in hand, with how many were stored.
        std::function<void(int stored)> stopped;
        // What the time-out says when the radio gave no answer to `channel`.
        std::function<QString(int channel)> unanswered;
    };
    // Reads the channels; the next question goes out from the event loop, so that answers already
    // waiting cannot nest one channel inside another's call.
    void readChannels(Reads reads);
    // However the reading ended, the radio's reports are on again and it scans, unless the line is gone.
    void end(const Outcome& outcome) override;
    // The channel asked for: a reply stored is followed by the next question at once. "" once the last
    // channel is stored.
    QString inHand() const override;

private:
    void ask();
    Fit fits(const QByteArray& reply) const;
    void take(const QByteArray& reply);

    Reads reads;
    qsizetype next = 0; // the index of the channel being asked for
};

// What a transfer says when the radio on `device` gave no answer to `channel`: how often it was asked
// and what to check.
QString unansweredChannel(int channel, const QString& device, Audience audience = Audience::Window);

// A channel reply stored into slot `channel` of the table as a download stores it: frequency from
// characters 7-14, channel 2-4 as the reply has it, trunk flag 16-17, delay flag 19-20, and the bank
// of 50 channels that holds the channel. Call sign, description and the extra fields stay.
void storeChannelReply(ChannelTable& table, int channel, const QByteArray& reply);
void storeChannelReply(ChannelRecord& record, int channel, const QByteArray& reply);

} // namespace scanwright
