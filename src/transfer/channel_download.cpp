#include "transfer/channel_download.h"

#include "db/data_store.h"
#include "link/commands.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

namespace scanwright {

namespace {

QString latin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

} // namespace

ChannelDownload::ChannelDownload(Scanner& scanner, Database& database)
    : TransferOperation(scanner, true)
    , database(database) {}

void ChannelDownload::run() {
    PollMode& polls = scanner().polls();
    PollMode::setOn(polls.status, false);
    PollMode::setOn(polls.search, false);
    PollMode::setOn(polls.idSearch, false);
    scanner().stopAutoMode();
    send(reportsOffCommand());
    if (!hasFinished())
        ask();
}

void ChannelDownload::end(const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::LineLost)
        return;
    line().sendCommand(reportsOnCommand());
    PollMode::setOn(scanner().polls().status, true);
    line().sendCommand(keyCommand(Key::Scan));
}

void ChannelDownload::ask() {
    exchange(
        {.command = selectChannelCommand(channelOnWire(channel)),
         .form = ChannelAnswers,
         .judge = [this](const QByteArray& answer) { return judge(answer); },
         .limitMs = scanner().session().timings().replyLimitMs,
         .tries = Questions,
         .timedOutText =
             [this] {
                 return QStringLiteral(
                            "The radio did not answer with channel %1 (asked %2 times). Check that the "
                            "radio is in remote mode (hold its Remote button for 2 seconds), that the "
                            "cable is plugged in, and that the port (%3) and speed on the SetUp page are "
                            "the radio's. %4")
                     .arg(channel)
                     .arg(Questions)
                     .arg(scanner().session().devicePath(), kept());
             }},
        [this](const QByteArray& reply) { store(reply); });
}

Verdict ChannelDownload::judge(const QByteArray& answer) const {
    if (endsWithReadyMarker(answer) && answer.size() == 2)
        return Verdict::PassOver;
    const std::optional<ChannelReply> reply = channelReply(answer);
    const int named = reply ? channelFromWire(reply->channel) : 0;
    if (named == channel)
        return answer.size() >= ChannelAnswers.leastLength ? Verdict::Take : Verdict::AskAgain;
    // A late answer to an earlier question: the one to this question is still to come.
    if (named != 0 && named < channel)
        return Verdict::PassOver;
    return Verdict::AskAgain;
}

void ChannelDownload::store(const QByteArray& reply) {
    const QString frequency = latin1(reply.mid(6, 8));
    const QString digits = latin1(reply.mid(1, 3));
    const QString trunk = latin1(reply.mid(15, 2));
    const QString delay = latin1(reply.mid(18, 2));
    const int bank = bankOfChannel(channel);

    ChannelRecord& slot = database.channels[channel];
    slot.frequency = FieldValue::text(frequency);
    slot.channel = FieldValue::text(digits);
    slot.trunk = FieldValue::text(trunk);
    slot.delay = FieldValue::text(delay);
    slot.bank = FieldValue::number(bank);
    emit lowerLimit(frequency);

    GridModel& grid = database.grid1;
    const QString shown = channel == Channels ? QString::number(Channels) : digits;
    grid.setCell(channel, 0, shown);
    grid.setCell(channel, 1, shown);
    grid.setCell(channel, 2, QString::number(bank));
    grid.setCell(channel, 3, frequency);
    grid.setCell(channel, 5, trunk);
    grid.setCell(channel, 6, delay);

    emit progress(channel, Channels, QStringLiteral("Reading channel %1 of %2").arg(channel).arg(Channels));
    if (hasFinished())
        return; // the line went while the progress was shown
    if (channel == Channels) {
        finish({Outcome::Kind::Done, QStringLiteral("Read all %1 channels from the radio. Save File keeps "
                                                    "them in the channel file.")
                                         .arg(Channels)});
        return;
    }
    ++channel;
    if (stopAsked()) {
        finish({Outcome::Kind::Cancelled, QStringLiteral("Download stopped. %1").arg(kept())});
        return;
    }
    // The next question goes out from the event loop, so that answers already waiting cannot nest
    // one channel inside another's call.
    pause(0, [this] { ask(); });
}

QString ChannelDownload::kept() const {
    const int stored = channel - 1;
    if (stored == 0)
        return QStringLiteral("No channel was read; the channel list is as it was.");
    return QStringLiteral("Channels 1 to %1 were read and are kept in the channel list.").arg(stored);
}

TransferRequest downloadChannels(Scanner& scanner, Database& database) {
    return {std::make_unique<ChannelDownload>(scanner, database), QString()};
}

} // namespace scanwright
