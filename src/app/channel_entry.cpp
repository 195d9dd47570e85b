/*
 * Stores the channel editor's fields under the typed number or, when that is blank, in the slot
 * shown, and marks stored frequencies that cannot be read. updateChannelEntry settles the slot,
 * storeChannelEntry puts the frequency into the radio's form and hands the fields to
 * updateChannelRecord, and a new channel's flags follow only after a store that changed something.
 * The refusals worded here return before the database is touched.
 */
#include "app/channel_entry.h"

#include "db/data_files.h"
#include "db/text_check.h"
#include "link/radio_frequency.h"
#include "link/wire_forms.h"

#include <QColor>

namespace scanwright {

namespace {

bool holdsNoFrequency(const ChannelRecord& record) {
    const QString frequency = record.frequency.toText();
    return frequency.isEmpty() || frequency == NoFrequency;
}

// The slot that an Update with Chan: empty fills, or nothing when it fills none.
std::optional<int> slotToNumber(const Database& db, std::optional<int> shownSlot) {
    // A slot below 1 is not looked up; it ends as a null record, like no slot at all.
    const ChannelRecord* held = shownSlot && *shownSlot >= 1 ? db.channels.find(*shownSlot) : nullptr;
    if (!held || !held->channel.toText().trimmed().isEmpty())
        return std::nullopt;
    return shownSlot;
}

// The slot takes what a paste gives a slot it fills: its bank, not trunked and no delay.
void giveNewChannelItsFlags(Database& db, int slot, const QString& shownChannel) {
    // A copy is changed and written back whole through setChannel. The trunk field is left alone,
    // as updateChannelEntry settled it before the store and a type the user chose must survive.
    ChannelRecord record = std::as_const(db.channels)[slot];
    record.bank = FieldValue::number(bankOfChannel(slot));
    record.delay = FieldValue::text(QStringLiteral("DF"));
    db.setChannel(slot, record, shownChannel);
}

// The fields stored as they are, the frequency read as people type it.
ChannelEntryResult storeChannelEntry(Database& db, ChannelEditorFields fields) {
    const SlotChoice choice = typedChannelSlot(fields.channel);
    // These go on unread: updateChannelRecord answers for a bad channel number before any word
    // about the frequency, and a blank frequency is a valid entry.
    if (!choice.slot || fields.frequency.trimmed().isEmpty())
        return {updateChannelRecord(db, fields), {}};
    const FrequencyEntry entry = readFrequencyEntry(fields.frequency);
    if (!entry.problem.isEmpty())
        return {{false, QStringLiteral("Frequency: %1. Type megahertz like 462.5625 or the radio's eight "
                                       "digits like 04625625.")
                            .arg(entry.problem)},
                {}};
    fields.frequency = entry.radioForm;
    const EditResult edit = updateChannelRecord(db, fields);
    return {edit, edit.changed && !entry.rounding.isEmpty() ? entry.rounding + QLatin1Char('.') : QString()};
}

} // namespace

ChannelEntryResult updateChannelEntry(Database& db, ChannelEditorFields fields,
                                      std::optional<int> shownSlot) {
    std::optional<int> numbered;
    bool newChannel = false;
    if (fields.channel.trimmed().isEmpty()) {
        numbered = slotToNumber(db, shownSlot);
        if (!numbered)
            return {{false, QStringLiteral("Chan: is empty. Type the channel's number (1 to 1000), or click "
                                           "the row of an empty channel, then press Update.")},
                    {}};
        // Asked before the store, which may give the slot a frequency and so make it look like an
        // old channel.
        newChannel = holdsNoFrequency(std::as_const(db.channels)[*numbered]);
        fields.channel = QString::number(*numbered);
        if (newChannel && fields.trunk.trimmed().isEmpty())
            fields.trunk = QStringLiteral("TF");
    }
    ChannelEntryResult result = storeChannelEntry(db, fields);
    // A refused or unchanged store gets no flags, and a typed number leaves numberedSlot empty.
    if (!result.edit.changed || !numbered)
        return result;
    if (newChannel)
        giveNewChannelItsFlags(db, *numbered, fields.channel);
    result.numberedSlot = numbered;
    return result;
}

QVariant markUnreadableFrequency(int column, const QString& text, int role) {
    if (column != static_cast<int>(ChannelColumn::Frequency) ||
        (role != Qt::ToolTipRole && role != Qt::ForegroundRole))
        return {};
    const QString problem = storedFrequencyProblem(text);
    if (problem.isEmpty())
        return {};
    // Only the foreground and tooltip roles get this far.
    if (role == Qt::ForegroundRole)
        return QColor(Qt::red);
    return QStringLiteral("Not a frequency the radio takes: %1. The upload leaves this channel out until "
                          "the channel editor gives it one.")
        .arg(problem);
}

} // namespace scanwright
