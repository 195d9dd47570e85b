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

    const int slot = *choice.slot;
    db.trunkIds[slot].service = FieldValue::text(fields.service);
    db.trunkIds[slot].id = FieldValue::text(fields.id);
    db.grid2.setCell(slot, 0, fields.record);
    db.grid2.setCell(slot, 1, fields.service);
    db.grid2.setCell(slot, 2, fields.id);
    return {true, {}};
}

EditResult deleteTrunkIdRecord(Database& db, const QString& recordField) {
    const SlotChoice choice = typedSlot(recordField, recordNoun, TrunkIdTable::Slots);
    if (!choice.slot)
        return {false, choice.refusal};

    const int slot = *choice.slot;
    for (int column = 0; column < 3; ++column)
        db.grid2.setCell(slot, column, {});
    db.trunkIds[slot].service = FieldValue::text({});
    db.trunkIds[slot].id = FieldValue::text({});
    return {true, {}};
}

} // namespace scanwright
