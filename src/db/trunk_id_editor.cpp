/*
 * Moves trunk ID records between the slots of the trunk ID table and the texts of the editor's
 * fields. Reading turns stored values into texts, and a slot the table lacks gives nothing. Update
 * and Delete first turn the typed record number into a slot, and each check comes before the first
 * write, so a refusal leaves the database as it was.
 */
#include "db/trunk_id_editor.h"

#include "db/text_check.h"

namespace scanwright {

namespace {

const QString recordNoun = QStringLiteral("record");

} // namespace

std::optional<TrunkIdEditorFields> showTrunkIdRecord(const Database& db, int slot) {
    const TrunkIdRecord* record = db.trunkIds.find(slot);
    if (!record)
        return std::nullopt;
    return TrunkIdEditorFields{QString::number(slot), record->service.toText(), record->id.toText()};
}

std::optional<TrunkIdEditorFields> followTrunkIdRecord(const Database& db, int slot) {
    const TrunkIdRecord* record = db.trunkIds.find(slot);
    // The null test must come first, since the texts are read through the pointer. A slot with
    // only one of the two texts still counts as filled.
    if (!record || (record->service.toText().isEmpty() && record->id.toText().isEmpty()))
        return std::nullopt;
    return showTrunkIdRecord(db, slot);
}

TrunkIdStepResult stepTrunkIdRecord(const Database& db, int value) {
    return {StepperRange{}, showTrunkIdRecord(db, value)};
}

EditResult updateTrunkIdRecord(Database& db, const TrunkIdEditorFields& fields) {
    const SlotChoice choice = typedSlot(fields.record, recordNoun, TrunkIdTable::Slots);
    if (!choice.slot)
        return {false, choice.refusal};
    if (auto problem = unstorableText(fields.service, QStringLiteral("service")))
        return {false, *problem};
    if (auto problem = unstorableText(fields.id, QStringLiteral("ID")))
        return {false, *problem};

    // The fields keep their texts: the editor's own write is not shown back to it.
    db.trunkIdSlot.clear();
    db.setTrunkId(*choice.slot, {FieldValue::text(fields.service), FieldValue::text(fields.id)},
                  fields.record);
    // Chosen again only after the write, because the slot was cleared for its duration.
    db.trunkIdSlot.choose(*choice.slot);
    return {true, {}};
}

EditResult deleteTrunkIdRecord(Database& db, const QString& recordField) {
    const SlotChoice choice = typedSlot(recordField, recordNoun, TrunkIdTable::Slots);
    if (!choice.slot)
        return {false, choice.refusal};

    // The row goes blank, its number too.
    db.setTrunkId(*choice.slot, {FieldValue::text({}), FieldValue::text({})}, QString());
    return {true, {}};
}

} // namespace scanwright
