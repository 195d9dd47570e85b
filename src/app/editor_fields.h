#pragma once

#include "db/bank_editor.h"
#include "db/channel_editor.h"
#include "db/trunk_id_editor.h"

class QScrollBar;

namespace scanwright {

struct BankEditorArea;
struct ChannelEditorArea;
struct TrunkIdEditorArea;

// The texts of the three editors' fields as the window holds them, and back.

ChannelEditorFields channelEditorFields(const ChannelEditorArea& editor);
void showChannelEditorFields(const ChannelEditorArea& editor, const ChannelEditorFields& fields);
// Save File and New File leave the channel editor (Text1 to Text5, Combo1) empty, and the
// trunk-list selector of the "Transfer ID's" frame (Combo2) with it.
void clearChannelEditor(const ChannelEditorArea& editor);

BankEditorFields bankEditorFields(const BankEditorArea& editor);
void showBankEditorFields(const BankEditorArea& editor, const BankEditorFields& fields);

TrunkIdEditorFields trunkIdEditorFields(const TrunkIdEditorArea& editor);
void showTrunkIdEditorFields(const TrunkIdEditorArea& editor, const TrunkIdEditorFields& fields);

void applyStepperRange(QScrollBar& stepper, const StepperRange& range);

} // namespace scanwright
