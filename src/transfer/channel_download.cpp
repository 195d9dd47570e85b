/*
 * Reads the radio's channels one after another into the channel list. run() turns the reports off
 * and hands readChannels() the channel numbers with its callbacks: store() files each reply, and
 * the others word the outcome. `stored` links them, as kept() tells from it how far the reading
 * got.
 */
#include "transfer/channel_download.h"

#include "db/data_store.h"
#include "link/commands.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"

#include <numeric>

namespace scanwright {

ChannelDownload::ChannelDownload(RadioSession& session, Database& database)
    : ChannelReading(session, true)
    , database(database) {}

void ChannelDownload::run() {
    send(reportsOffCommand());
    // The operation may already be over after the first command, and then no reading may start.
    if (hasFinished())
        return;
    QList<int> channels(Channels);
    // The order matters: kept() speaks of "Channels 1 to n", which holds only when channels are
    // read upwards from 1.
    std::iota(channels.begin(), channels.end(), 1);
    readChannels(
        {.channels = channels,
         .store = [this](int channel, const QByteArray& reply) { store(channel, reply); },
         .allRead =
             [this] {
                 finish({Outcome::Kind::Done, QStringLiteral("Read all %1 channels from the radio. Save File "
                                                             "keeps them in the channel file.")
                                                  .arg(Channels)});
             },
         .stopped =
             [this](int) {
                 finish({Outcome::Kind::Cancelled, QStringLiteral("Download stopped. %1").arg(kept())});
             },
         .unanswered =
             [this](int channel) {
                 return unansweredChannel(channel, radioSession().devicePath()) + u' ' + kept();
             }});
}

void ChannelDownload::store(int channel, const QByteArray& reply) {
    // Works on a copy of the slot's present record, so what the reply does not supply is kept.
    ChannelRecord record = std::as_const(database.channels)[channel];
    storeChannelReply(record, channel, reply);
    const QString shown = channel == Channels ? QString::number(Channels) : record.channel.toText();
    database.setChannel(channel, record, shown, shown);
    // Set only after the record is in the database, so kept() never counts a channel that was not
    // stored.
    stored = channel;
    emit lowerLimit(record.frequency.toText());

    emit progress(channel, Channels, QStringLiteral("Reading channel %1 of %2").arg(channel).arg(Channels));
}

QString ChannelDownload::kept() const {
    if (stored == 0)
        return QStringLiteral("No channel was read; the channel list is as it was.");
    return QStringLiteral("Channels 1 to %1 were read and are kept in the channel list.").arg(stored);
}

TransferRequest downloadChannels(RadioSession& session, Database& database) {
    return {std::make_unique<ChannelDownload>(session, database), QString()};
}

} // namespace scanwright
