#pragma once

#include "db/bank_editor.h"
#include "db/channel_editor.h"
#include "db/trunk_id_editor.h"

class QScrollBar;

namespace scanwright {

class MainWindow;

// The texts of the three editors' fields as the window holds them, and back.

ChannelEditorFields channelEditorFields(const MainWindow& window);
void showChannelEditorFields(MainWindow& window, const ChannelEditorFields& fields);
// Save File and New File leave the channel editor (Text1 to Text5, Combo1) empty, and the
// trunk-list selector of the "Transfer ID's" frame (Combo2) with it.
void clearChannelEditor(MainWindow& window);

BankEditorFields bankEditorFields(const MainWindow& window);
void showBankEditorFields(MainWindow& window, const BankEditorFields& fields);

TrunkIdEditorFields trunkIdEditorFields(const MainWindow& window);
void showTrunkIdEditorFields(MainWindow& window, const TrunkIdEditorFields& fields);

void applyStepperRange(QScrollBar& stepper, const StepperRange& range);

} // namespace scanwright
