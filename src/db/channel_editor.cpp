#include "db/channel_editor.h"

#include "db/channel_number.h"
#include "db/text_check.h"

#include <utility>

namespace scanwright {

namespace {

std::optional<QString> firstUnstorable(const ChannelEditorFields& fields) {
    const std::pair<const QString*, QString> checked[] = {
        {&fields.bank, QStringLiteral("bank")},
        {&fields.frequency, QStringLiteral("frequency")},
        {&fields.callSign, QStringLiteral("call sign")},
        {&fields.trunk, QStringLiteral("type")},
        {&fields.description, QStringLiteral("description")},
    };
    for (const auto& [text, name] : checked)
        if (auto problem = unstorableText(*text, name))
            return problem;
    return std::nullopt;
}

} // namespace

std::optional<ChannelEditorFields> showChannelRecord(const Database& db, int slot) {
    const ChannelRecord* record = db.channels.find(slot);
    if (!record)
        return std::nullopt;
    return ChannelEditorFields{record->channel.toText(),   record->bank.toText(),
                               record->frequency.toText(), record->callSign.toText(),
                               record->trunk.toText(),     record->description.toText()};
}

std::optional<ChannelEditorFields> followChannelRecord(const Database& db, int slot) {
    const ChannelRecord* record = db.channels.find(slot);
    if (!record)
        return std::nullopt;
    // The bank stays with the row, as the channel number does: it says nothing of what the slot holds.
    for (const FieldValue* field :
         {&record->frequency, &record->callSign, &record->trunk, &record->delay, &record->description})
        if (!field->toText().isEmpty())
            return showChannelRecord(db, slot);
    return std::nullopt;
}

ChannelStepResult stepChannelRecord(const Database& db, int value) {
    return {StepperRange{}, showChannelRecord(db, value)};
}

ChannelGotoResult gotoChannelRecord(const Database& db, const QString& recordField) {
    const SlotChoice choice = typedChannelSlot(recordField);
    if (!choice.slot)
        return {std::nullopt, std::nullopt, choice.refusal};
    return {showChannelRecord(db, *choice.slot), GridCell{*choice.slot, 0}, {}};
}

EditResult updateChannelRecord(Database& db, const ChannelEditorFields& fields) {
    const SlotChoice choice = typedChannelSlot(fields.channel);
    if (!choice.slot)
        return {false, choice.refusal};
    if (auto problem = firstUnstorable(fields))
        return {false, *problem};

    const int slot = *choice.slot;
    ChannelRecord record = std::as_const(db.channels)[slot];
    // record.delay stays: it is the radio's delay flag, and the editor has no field that holds one.
    // A channel typed in a form only typed fields take ("0" for channel 1000) is kept as the table
    // writes its number, so that the file still names the channel when it is read back.
    const FieldValue typed = FieldValue::text(fields.channel);
    record.channel = radioChannelOf(typed) == slot ? typed : FieldValue::text(channelText(slot));
    record.bank = FieldValue::text(fields.bank);
    record.frequency = FieldValue::text(fields.frequency);
    record.callSign = FieldValue::text(fields.callSign);
    record.trunk = FieldValue::text(fields.trunk);
    record.description = FieldValue::text(fields.description);
    record.extra1 = record.extra2 = record.extra3 = FieldValue();

    // The list is laid out again under the titles it had at start-up, which name what columns 5 and
    // 6 show: the trunk flag and the delay flag.
    db.layoutChannelGrid();
    db.setChannelGridHeadings();
    // The fields keep their texts: the editor's own write is not shown back to it.
    db.channelSlot.clear();
    db.setChannel(slot, record, fields.channel);
    db.channelSlot.choose(slot);
    return {true, {}};
}

EditResult deleteChannelRecord(Database& db, const QString& channelField) {
    const SlotChoice choice = typedChannelSlot(channelField);
    if (!choice.slot)
        return {false, choice.refusal};

    const int slot = *choice.slot;
    ChannelRecord record = std::as_const(db.channels)[slot];
    for (FieldValue* field : {&record.bank, &record.frequency, &record.callSign, &record.trunk, &record.delay,
                              &record.description})
        *field = FieldValue::text({});
    db.setChannel(slot, record, std::nullopt, channelField);
    return {true, {}};
}

} // namespace scanwright
