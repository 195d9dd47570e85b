/*
 * Words the end of a transfer that a lost line or a silent radio stopped. stoppedTransferText lets
 * those two outcomes through and joins the helpers' parts: title, where and cause make the first
 * sentence, kept says what the stop left behind, and silence adds a hint. The helpers keep no
 * state. They work from the outcome's done count and from the TransferStop, so both have to
 * describe the same moment of the same transfer.
 */
#include "transfer/transfer_stop.h"

#include "transfer/channel_reading.h"
#include "transfer/trunk_id_transfer.h"
#include "transfer/upload_changes.h"

namespace scanwright {

namespace {

// DownloadIds leaves the switch for the return below it, so each path returns a title; it has one
// wording for both audiences.
QString title(TransferKind kind, Audience audience) {
    const bool window = audience == Audience::Window;
    switch (kind) {
    case TransferKind::DownloadChannels:
        return window ? QStringLiteral("Download Channels") : QStringLiteral("download");
    case TransferKind::UploadChannels:
        return window ? QStringLiteral("Upload Channels") : QStringLiteral("upload");
    case TransferKind::CompareWithRadio:
        return window ? QStringLiteral("Compare with Radio") : QStringLiteral("compare");
    case TransferKind::UploadChanges:
        return window ? QStringLiteral("Upload Changes") : QStringLiteral("upload --changed");
    case TransferKind::DownloadIds:
        break;
    }
    return QStringLiteral("Download IDs");
}

// How far it got, the item named as the transfer counts them. A lost line stops it at the last item
// done; a silent radio at the one it was asked for next.
QString where(const TransferStop& stop, const Outcome& outcome) {
    // Once sending has begun, done also counts written and checked channels and can pass 1000, so
    // it no longer names a channel.
    if (stop.pastReading)
        return QStringLiteral("after reading the radio's channels");
    const TransferKind kind = stop.kind;
    const bool ids = kind == TransferKind::DownloadIds;
    const int total = kind == TransferKind::UploadChannels ? outcome.total
                      : ids                                ? TrunkIdDownload::Positions
                                                           : ChannelSync::Channels;
    // With 264 done, a silent radio gives 265, the item that got no answer; a lost line gives 264,
    // the last one finished. Only a lost line can therefore give 0, and it needs its own wording.
    const int at = outcome.done + (outcome.kind == Outcome::Kind::TimedOut ? 1 : 0);
    if (at == 0)
        return ids ? QStringLiteral("before the first ID") : QStringLiteral("before the first channel");
    // qMax keeps the total from falling below the position: an outcome with total 0 that times out
    // on the first channel reads "1 of 1", not "1 of 0".
    return QStringLiteral("at %1 %2 of %3")
        .arg(ids ? QStringLiteral("ID") : QStringLiteral("channel"))
        .arg(at)
        .arg(qMax(total, at));
}

QString cause(const TransferStop& stop, const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::LineLost)
        return QStringLiteral("the radio's line was lost");
    // After reading, where() names no item, so the "it" of the last sentence would refer to
    // nothing.
    if (stop.pastReading)
        return QStringLiteral("the radio did not answer");
    return QStringLiteral("the radio did not answer it (asked %1 times)").arg(ChannelReading::Questions);
}

// An empty result means there is nothing to add, and the caller then leaves out the joining space
// too.
QString kept(const TransferStop& stop, const Outcome& outcome, Audience audience) {
    const bool window = audience == Audience::Window;
    const int done = outcome.done;
    switch (stop.kind) {
    case TransferKind::DownloadChannels:
        if (!window)
            return {};
        if (done == 0)
            return QStringLiteral("The channel list is as it was.");
        return QStringLiteral(
                   "Channels 1 to %1 of the list are the radio's, the rest as before; Edit \u25B8 Undo "
                   "puts the list back.")
            .arg(done);
    case TransferKind::UploadChannels:
        if (done == 0)
            return QStringLiteral("Nothing was written into the radio.");
        return QStringLiteral("The radio keeps the first %1 channels of the upload as written, the rest as "
                              "before; %2 sends the rest.")
            .arg(done)
            .arg(window ? QStringLiteral("Upload Changes") : QStringLiteral("upload --changed"));
    case TransferKind::CompareWithRadio:
        return QStringLiteral("Nothing was compared.");
    case TransferKind::UploadChanges:
        // The stage decides here, not done: before sending, done only counts channels read, which
        // says nothing about the radio's contents.
        if (!stop.pastReading)
            return QStringLiteral("Nothing was compared and nothing was sent.");
        return QStringLiteral(
                   "Some of the channels that differ may have been sent; %1 again compares and sends "
                   "what still differs.")
            .arg(window ? QStringLiteral("Upload Changes") : QStringLiteral("upload --changed"));
    case TransferKind::DownloadIds:
        break;
    }
    // Without this case the range below would run backwards, as "Records 41 to 40" for a first
    // record of 41. Three stored IDs give "Records 41 to 43".
    if (done == 0)
        return QStringLiteral("The trunk ID list is as it was.");
    return QStringLiteral("Records %1 to %2 of the list are the radio's, the rest as before.")
        .arg(stop.firstRecord)
        .arg(stop.firstRecord + done - 1);
}

} // namespace

QString stoppedTransferText(const TransferStop& stop, const Outcome& outcome, Audience audience,
                            const QString& device) {
    if (outcome.kind != Outcome::Kind::LineLost && outcome.kind != Outcome::Kind::TimedOut)
        return {};
    QString text = QStringLiteral("%1 stopped %2: %3.")
                       .arg(title(stop.kind, audience), where(stop, outcome), cause(stop, outcome));
    if (const QString rest = kept(stop, outcome, audience); !rest.isEmpty())
        text += u' ' + rest;
    if (outcome.kind == Outcome::Kind::TimedOut)
        text += u' ' + silentRadioHint(device, audience);
    return text;
}

} // namespace scanwright
