#pragma once

#include "db/data_files.h"
#include "db/data_store.h"
#include "db/editor_result.h"

#include <QString>

#include <optional>

namespace scanwright {

// The texts of the "Bank Data" frame's fields on the "SetUp" page.
struct BankEditorFields {
    QString bank; // Text22, "Bank": names the slot that Update works on
    QString name; // Text23, "Bank Name"
    QString type; // Combo4, "Type": the trunking type, normally one digit "0" to "6"
    bool operator==(const BankEditorFields&) const = default;
};

struct BankUpdateResult {
    EditResult edit; // whether the bank and its row of Grid3 changed, or why not
    // Bank.dat is written in every case; tell the user when this failed (the old file stays whole).
    SaveResult save;
};

// The texts of bank 'bank' for the fields; nothing when the table has no such bank. A row picked on
// Grid3 passes its row, which is the bank.
std::optional<BankEditorFields> showBankRecord(const Database& db, int bank);

// Update (Command36): stores the name and type as texts into the bank that the bank field names (1
// to 20) and into its row of Grid3, then writes Bank.dat with all 20 banks. A bank field that is
// empty or names no bank, or a text that Bank.dat cannot hold, changes no bank, and Bank.dat is
// written from the table as it is all the same. The fields keep their texts.
BankUpdateResult updateBankRecord(Database& db, const BankEditorFields& fields);

} // namespace scanwright
