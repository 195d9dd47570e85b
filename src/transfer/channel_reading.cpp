/*
 * Walks a list of channels with a chain of callbacks: ask() puts one question, fits() judges each
 * reply by the channel it names, and take() stores the accepted one and schedules the next ask().
 * They share the index `next`: the channels before it have been answered, the one at it is being
 * asked for. readChannels() has to come first, since it sets the list and resets the index.
 */
#include "transfer/channel_reading.h"

#include "db/tables.h"
#include "link/commands.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"

namespace scanwright {

QString unansweredChannel(int channel, const QString& device, Audience audience) {
    return QStringLiteral("The radio did not answer with channel %1 (asked %2 times). %3")
        .arg(channel)
        .arg(ChannelReading::Questions)
        .arg(silentRadioHint(device, audience));
}

// Only a whole channel reply is taken (the exchange's policy), so the reply's fields are there to read.
void storeChannelReply(ChannelRecord& record, int channel, const QByteArray& reply) {
    const ChannelReply fields = channelReply(reply).value_or(ChannelReply{});
    record.frequency = FieldValue::text(QString::fromLatin1(fields.frequency));
    record.channel = FieldValue::text(QString::fromLatin1(fields.channel));
    record.trunk = FieldValue::text(QString::fromLatin1(fields.trunkFlag));
    record.delay = FieldValue::text(QString::fromLatin1(fields.delayFlag));
    // Worked out from the channel number, not read from the reply: channel 601 belongs to bank 13,
    // which holds 601 to 650.
    record.bank = FieldValue::number(bankOfChannel(channel));
}

void storeChannelReply(ChannelTable& table, int channel, const QByteArray& reply) {
    // A channel without a slot, or one below 1, is dropped without a word.
    if (ChannelRecord* slot = table.find(channel); slot && channel >= 1)
        storeChannelReply(*slot, channel, reply);
}

void ChannelReading::readChannels(Reads given) {
    reads = std::move(given);
    next = 0;
    // An empty list counts as read at once; ask() would index past its end.
    if (reads.channels.isEmpty()) {
        reads.allRead();
        return;
    }
    ask();
}

void ChannelReading::ask() {
    const int channel = reads.channels.at(next);
    exchange({.command = selectChannelCommand(channelOnWire(channel)),
              .form = ChannelAnswers,
              .policy = {.answer = AnswerShape::ChannelReply,
                         .onRejection = OnRejection::AskAgain,
                         .fits = [this](const QByteArray& reply) { return fits(reply); }},
              .limitMs = radioSession().timings().replyLimitMs,
              .tries = Questions,
              .timedOutText = [this, channel] { return reads.unanswered(channel); }},
             [this](const QByteArray& reply) { take(reply); });
}

Fit ChannelReading::fits(const QByteArray& reply) const {
    const int named = channelFromWire(channelReply(reply).value_or(ChannelReply{}).channel);
    // Tested before the earlier channels, so a channel listed twice still answers its second
    // question.
    if (named == reads.channels.at(next))
        return Fit::ThisQuestion;
    // With channels 5, 6, 7 and `next` at 2, a late reply for 5 or 6 is passed over, while one for
    // 8 fits no question.
    if (named != 0 && reads.channels.first(next).contains(named))
        return Fit::EarlierQuestion;
    return Fit::NoQuestion;
}

void ChannelReading::take(const QByteArray& reply) {
    // The next channel is in hand from here on, also for whoever the stored channel's progress reaches.
    const int channel = reads.channels.at(next);
    ++next;
    reads.store(channel, reply);
    if (hasFinished())
        return; // the line went while the channel was stored
    // Looked at before the stop, so a cancel during the last channel still ends as a complete
    // reading.
    if (next == reads.channels.size()) {
        reads.allRead();
        return;
    }
    if (stopAsked()) {
        // `next` has already moved on, so it equals the number of channels stored.
        reads.stopped(static_cast<int>(next));
        return;
    }
    pause(0, [this] { ask(); });
}

QString ChannelReading::inHand() const {
    if (next < reads.channels.size())
        return QStringLiteral("channel %1").arg(reads.channels.at(next));
    // Before the first question the first channel is to come; once the last is stored, none.
    return reads.channels.isEmpty() ? QStringLiteral("channel 1") : QString();
}

void ChannelReading::end(const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::LineLost)
        return;
    line().sendCommand(reportsOnCommand());
    line().sendCommand(keyCommand(Key::Scan));
}

} // namespace scanwright
