/*
 * Carries a bank between the table and the editor's texts. An update stores first and saves
 * second, so that an accepted change is already in the table when Bank.dat is written.
 */
#include "db/bank_editor.h"

#include "db/text_check.h"

namespace scanwright {

namespace {

EditResult storeBank(Database& db, const BankEditorFields& fields) {
    const SlotChoice choice = typedSlot(fields.bank, QStringLiteral("bank"), BankTable::Slots);
    if (!choice.slot)
        return {false, choice.refusal};
    if (auto problem = unstorableText(fields.name, QStringLiteral("bank name")))
        return {false, *problem};
    if (auto problem = unstorableText(fields.type, QStringLiteral("type")))
        return {false, *problem};

    // Reached only when the bank, name and type have all passed; a refused type therefore cannot
    // leave the new name beside the old type.
    db.setBank(*choice.slot, {FieldValue::text(fields.name), FieldValue::text(fields.type)});
    return {true, {}};
}

} // namespace

std::optional<BankEditorFields> showBankRecord(const Database& db, int bank) {
    const BankRecord* record = db.banks.find(bank);
    if (!record)
        return std::nullopt;
    return BankEditorFields{QString::number(bank), record->name.toText(), record->type.toText()};
}

BankUpdateResult updateBankRecord(Database& db, const BankEditorFields& fields) {
    const EditResult edit = storeBank(db, fields);
    return {edit, db.saveBankFile()};
}

} // namespace scanwright
