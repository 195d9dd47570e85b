#pragma once

#include "db/data_store.h"
#include "db/editor_result.h"

#include <QString>

#include <optional>

namespace scanwright {

// The texts of the channel editor's fields on the "Frequencies" page, left to right.
struct ChannelEditorFields {
    QString channel;     // Text1, "Chan:": also names the slot that Update and Delete work on
    QString bank;        // Text2, "Bank:" (read-only)
    QString frequency;   // Text3, "Frequency:", the radio's 8-digit form
    QString callSign;    // Text4, "Callsign:"
    QString trunk;       // Combo1, "Type:" ("TN" or "TF")
    QString description; // Text5, "Description:"
    bool operator==(const ChannelEditorFields&) const = default;
};

struct ChannelStepResult {
    StepperRange stepper; // give HScroll1 these settings
    // The fields to show; nothing (leave the fields) for a value outside slots 0 to 1000.
    std::optional<ChannelEditorFields> fields;
};

struct ChannelGotoResult {
    std::optional<ChannelEditorFields> fields; // show these when set
    std::optional<GridCell> currentCell;       // make this Grid1's current cell when set
    QString refusal;                           // tell the user when set; nothing else is done
};

// The texts of slot 'slot' for the fields (delay and the three extra fields have none); nothing when
// the table has no such slot. A click on Grid1 passes the row, which is the slot whatever channel the
// row displays; the stepper's 0 shows slot 0.
std::optional<ChannelEditorFields> showChannelRecord(const Database& db, int slot);

// What the editor shows of slot 'slot' after a step of editing the list wrote it: its texts, or nothing
// (an empty editor) when the step left the slot holding nothing but its channel number and bank, as Cut,
// Delete and a move from an empty row leave it.
std::optional<ChannelEditorFields> followChannelRecord(const Database& db, int slot);

// The record stepper (HScroll1) changed to 'value'.
ChannelStepResult stepChannelRecord(const Database& db, int value);

// Goto (Command7) with 'recordField' the text of Text17: shows that slot and moves Grid1's current
// cell to its row, column 0. An empty field does nothing; a field that is not a channel number from
// 1 to 1000 is refused.
ChannelGotoResult gotoChannelRecord(const Database& db, const QString& recordField);

// Update (Command5) works on the slot the channel field names, which is then the slot the editor shows
// (Database::channelSlot).
//
// Update (Command5): stores the fields as texts into the slot the channel field names and writes
// that row of Grid1, after laying Grid1 out again with its start-up widths and titles. The slot keeps its own
// delay flag, for the editor has no field for it; the extra fields become empty. A channel field that is not
// a channel number from 1 to 1000, or a text the data file cannot hold, is refused and nothing is changed.
// The fields keep their texts.
EditResult updateChannelRecord(Database& db, const ChannelEditorFields& fields);

// Delete (Command3) with 'channelField' the text of Text1: empties the slot's bank, frequency, call
// sign, trunk, delay and description (channel and the extra fields stay) and that row of Grid1 but
// for its record number, with the channel field's text in column 1. Refuses as Update does.
EditResult deleteChannelRecord(Database& db, const QString& channelField);

} // namespace scanwright
