/*
 * Works out what a full upload of the channel list would change in the radio, and what would still
 * differ afterwards. sourcesOf() walks the slots once and picks the slot that decides each radio
 * channel, differenceOf() sets that slot's record against the radio's, and compareChannels() keeps
 * the channels with something to send or to note. The describing functions at the end turn such an
 * entry into text and count on it having at least one of the two.
 */
#include "transfer/channel_compare.h"

#include "db/channel_number.h"
#include "db/tables.h"
#include "link/radio_frequency.h"

#include <algorithm>
#include <map>

namespace scanwright {

namespace {

// What an upload writes for a frequency: "PMccc " with nothing after the blank empties the channel.
QString writtenFrequency(const FieldValue& frequency) {
    const QString text = frequency.toText();
    return text.isEmpty() ? NoFrequency : text;
}

bool isTrunked(const FieldValue& flag) {
    return flag.toText() == QLatin1String("TN");
}

// The delay flag as the list or the radio says it: "DN" or "DF", anything else none.
std::optional<bool> delayOf(const FieldValue& flag) {
    const QString text = flag.toText();
    if (text == QLatin1String("DN"))
        return true;
    if (text == QLatin1String("DF"))
        return false;
    // Without a clear flag on both sides differenceOf() makes no delay note.
    return std::nullopt;
}

// The slot that decides what a channel becomes: the last one naming it, as the upload goes in slot
// order; and what the upload sends for it.
struct Source {
    int slot = 0;
    std::optional<UploadChannel> upload;
    QString leftOut; // why the upload leaves out a slot that names a channel it writes
};

// The map is keyed by radio channel, which gives compareChannels() its channel order whatever the
// order of the slots. A slot that can be uploaded replaces an earlier entry, while one that is
// left out is entered only if the channel has none yet. With channel 17 in slots 3 and 8, both
// uploadable, slot 8 decides; if slot 8 is left out, slot 3 stays.
std::map<int, Source> sourcesOf(const ChannelTable& program, const BankTable& banks) {
    std::map<int, Source> sources;
    for (int slot = 1; slot <= ChannelCount; ++slot) {
        const ChannelRecord& record = program[slot];
        std::optional<UploadChannel> upload = planSlotUpload(record, banks);
        if (upload) {
            const int channel = upload->channel;
            sources[channel] = {slot, std::move(upload), {}};
        } else if (const std::optional<int> channel = uploadedChannel(record)) {
            // The upload passes over it, so the channel keeps what an earlier slot writes, if any.
            sources.try_emplace(*channel,
                                Source{slot, std::nullopt,
                                       QStringLiteral("the list's frequency is not one the radio "
                                                      "takes, so an upload leaves the channel out")});
        } else if (radioChannelOf(record.channel) == ChannelCount) {
            // No upload and no reason together mark channel 1000, which differenceOf() recognises
            // by exactly that pair.
            sources[ChannelCount] = {slot, std::nullopt, {}};
        }
    }
    return sources;
}

// Called only for a channel that the list has as trunked but whose upload carries no trunk setup.
// It tells the two causes apart, a bank out of range or a bank without a trunk type, so that the
// user knows which entry to correct.
QString trunkSetupMissing(const ChannelRecord& record, Audience audience) {
    const std::optional<int> bank = bankOf(record.bank);
    if (!bank)
        return QStringLiteral("trunked in the list, but its bank is not 1 to 20, so an upload writes it as "
                              "a conventional channel");
    return QStringLiteral("trunked in the list, but bank %1 has no trunk type 1 to 6 (%2), so an upload "
                          "writes it as a conventional channel")
        .arg(*bank)
        .arg(named(audience, QStringLiteral("SetUp page, Bank Data"), QStringLiteral("Bank.dat")));
}

ChannelDifference differenceOf(int channel, const Source& source, const ChannelRecord& record,
                               const ChannelRecord& held, Audience audience) {
    ChannelDifference difference;
    difference.channel = channel;
    difference.slot = source.slot;
    // Both sides pass through writtenFrequency(), so an empty frequency in the list equals
    // "00000000" in the radio and is not reported.
    difference.program = {writtenFrequency(record.frequency), isTrunked(record.trunk)};
    difference.radio = {writtenFrequency(held.frequency), isTrunked(held.trunk)};
    if (source.upload) {
        const bool setsTrunk = carriesTrunkSetup(*source.upload);
        // Either reason is enough. List 04625625 against radio 04625500 is sent for its frequency;
        // with equal frequencies the channel is sent only if the upload carries trunk setup and
        // the radio's flag is still off.
        difference.send = difference.program.frequency != difference.radio.frequency ||
                          (setsTrunk && !difference.radio.trunked);
        if (difference.send)
            difference.upload = *source.upload;
        // If the radio's flag is already on, both sides say trunked and there is nothing to note.
        if (difference.program.trunked && !setsTrunk && !difference.radio.trunked)
            difference.unchanged << trunkSetupMissing(record, audience);
    } else if (!source.leftOut.isEmpty()) {
        difference.unchanged << source.leftOut;
    } else if (difference.program != difference.radio) {
        difference.unchanged << QStringLiteral("an upload does not write channel 1000");
    }
    // This is independent of `send`: a conventional channel can get its new frequency and still
    // keep the radio's trunk flag, so one entry may carry both an upload and this note.
    if (!difference.program.trunked && difference.radio.trunked)
        difference.unchanged << QStringLiteral("the radio's trunk flag is on, and an upload does not clear "
                                               "it");
    const std::optional<bool> listDelay = delayOf(record.delay);
    const std::optional<bool> radioDelay = delayOf(held.delay);
    if (listDelay && radioDelay && *listDelay != *radioDelay)
        difference.unchanged << (*radioDelay ? QStringLiteral("the radio's delay is on (its DELAY key), the "
                                                              "list's off")
                                             : QStringLiteral("the radio's delay is off (its DELAY key), the "
                                                              "list's on"));
    return difference;
}

} // namespace

QList<ChannelDifference> compareChannels(const ChannelTable& program, const BankTable& banks,
                                         const ChannelTable& radio, Audience audience) {
    QList<ChannelDifference> differences;
    // The two tables are indexed differently: the list by the deciding slot, the radio by the
    // channel itself. Channel 17 named in slot 8 compares program[8] with radio[17].
    for (const auto& [channel, source] : sourcesOf(program, banks)) {
        ChannelDifference difference =
            differenceOf(channel, source, program[source.slot], radio[channel], audience);
        if (difference.send || !difference.unchanged.isEmpty())
            differences.append(std::move(difference));
    }
    return differences;
}

int countToSend(const QList<ChannelDifference>& differences) {
    return static_cast<int>(std::count_if(differences.begin(), differences.end(),
                                          [](const ChannelDifference& each) { return each.send; }));
}

QString describeChannel(const ChannelState& state) {
    QString text;
    if (state.frequency == NoFrequency)
        text = QStringLiteral("no frequency");
    else if (const QString typed = toTypedFrequency(state.frequency); !typed.isEmpty())
        text = typed + QStringLiteral(" MHz");
    else
        text = QLatin1Char('"') + state.frequency + QLatin1Char('"');
    return state.trunked ? text + QStringLiteral(", trunked") : text;
}

QString describeUpload(const ChannelDifference& difference) {
    QString action;
    if (difference.send) {
        const bool frequency = difference.program.frequency != difference.radio.frequency;
        // The same two tests as in differenceOf(). Since `send` is set only when one of them
        // holds, the last choice below is reached only for the trunk flag alone.
        const bool trunk = carriesTrunkSetup(difference.upload) && !difference.radio.trunked;
        action = frequency && trunk ? QStringLiteral("writes the frequency as a trunked channel")
                 : frequency        ? QStringLiteral("writes the frequency")
                                    : QStringLiteral("writes it as a trunked channel");
        if (!difference.unchanged.isEmpty())
            action += QStringLiteral("; unchanged: ");
    } else {
        // The colon needs a reason after it; compareChannels() drops entries that have neither an
        // upload nor a note.
        action = QStringLiteral("nothing: ");
    }
    return action + difference.unchanged.join(QStringLiteral("; "));
}

QString differenceLine(const ChannelDifference& difference) {
    // The three texts go into one arg() call, which fills their places together, so a percent sign
    // in a quoted frequency is not taken for a place marker.
    return QStringLiteral("%1: the program holds %2, the radio %3; an upload %4")
        .arg(difference.channel)
        .arg(describeChannel(difference.program), describeChannel(difference.radio),
             difference.send ? describeUpload(difference)
                             : QStringLiteral("changes ") + describeUpload(difference));
}

} // namespace scanwright
