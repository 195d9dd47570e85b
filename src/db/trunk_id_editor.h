#pragma once

#include "db/data_store.h"
#include "db/editor_result.h"

#include <QString>

#include <optional>

namespace scanwright {

// The texts of the trunk ID editor's fields on the "Trunk ID's" page.
struct TrunkIdEditorFields {
    QString record;  // Text18, "Rec:": names the slot that Update and Delete work on
    QString service; // Text14, "Service:"
    QString id;      // Text16, "ID:"
    bool operator==(const TrunkIdEditorFields&) const = default;
};

struct TrunkIdStepResult {
    StepperRange stepper; // give HScroll2 these settings
    // The fields to show; nothing (leave the fields) for a value outside slots 0 to 1000.
    std::optional<TrunkIdEditorFields> fields;
};

// The texts of slot 'slot' for the fields; nothing when the table has no such slot. A click on Grid2
// passes the row; the stepper's 0 shows slot 0.
std::optional<TrunkIdEditorFields> showTrunkIdRecord(const Database& db, int slot);

// What the editor shows of slot 'slot' after a step of editing the list wrote it: its texts, or nothing
// (an empty editor) when the step left the slot with neither service nor ID.
std::optional<TrunkIdEditorFields> followTrunkIdRecord(const Database& db, int slot);

// The record stepper (HScroll2) changed to 'value'.
TrunkIdStepResult stepTrunkIdRecord(const Database& db, int value);

// Update (Command24) works on the slot the record field names, which is then the slot the editor shows
// (Database::trunkIdSlot).
//
// Update (Command24): stores the service and ID as texts into the slot the record field names and
// writes that row of Grid2 (the record field's text, the service, the ID). An empty record field does
// nothing; one that is not a record number from 1 to 1000, or a text the data file cannot hold, is
// refused and nothing is changed. The fields keep their texts.
EditResult updateTrunkIdRecord(Database& db, const TrunkIdEditorFields& fields);

// Delete (Command23) with 'recordField' the text of Text18: empties the slot's service and ID and
// all three cells of its row of Grid2. Refuses as Update does.
EditResult deleteTrunkIdRecord(Database& db, const QString& recordField);

} // namespace scanwright
