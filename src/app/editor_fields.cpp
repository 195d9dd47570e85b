/*
 * Copies texts between the window's channel, bank and trunk ID editors and plain field structs.
 * Each reader takes the texts as they stand, unparsed and untrimmed, and its matching writer puts
 * them back; nothing is kept here between calls.
 */
#include "app/editor_fields.h"

#include "app/window_areas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace scanwright {

ChannelEditorFields channelEditorFields(const ChannelEditorArea& editor) {
    // The braces fill the struct by position, so this order must match its declaration; two texts
    // swapped would still compile.
    return {editor.channelNumberField->text(),     editor.channelBankField->text(),
            editor.channelFrequencyField->text(),  editor.channelCallSignField->text(),
            editor.channelTypeList->currentText(), editor.channelDescriptionField->text()};
}

void showChannelEditorFields(const ChannelEditorArea& editor, const ChannelEditorFields& fields) {
    editor.channelNumberField->setText(fields.channel);
    editor.channelBankField->setText(fields.bank);
    editor.channelFrequencyField->setText(fields.frequency);
    editor.channelCallSignField->setText(fields.callSign);
    // Works only while the combo box is editable; the text need not be in its list, and the
    // current index stays as it was.
    editor.channelTypeList->setEditText(fields.trunk);
    editor.channelDescriptionField->setText(fields.description);
}

void clearChannelEditor(const ChannelEditorArea& editor) {
    showChannelEditorFields(editor, {});
    editor.clearRadioTrunkList();
}

BankEditorFields bankEditorFields(const BankEditorArea& editor) {
    return {editor.bankNumberField->text(), editor.bankNameField->text(), editor.bankTypeList->currentText()};
}

void showBankEditorFields(const BankEditorArea& editor, const BankEditorFields& fields) {
    editor.bankNumberField->setText(fields.bank);
    editor.bankNameField->setText(fields.name);
    editor.bankTypeList->setEditText(fields.type);
}

TrunkIdEditorFields trunkIdEditorFields(const TrunkIdEditorArea& editor) {
    return {editor.trunkIdRecordField->text(), editor.trunkIdServiceField->text(),
            editor.trunkIdField->text()};
}

void showTrunkIdEditorFields(const TrunkIdEditorArea& editor, const TrunkIdEditorFields& fields) {
    editor.trunkIdRecordField->setText(fields.record);
    editor.trunkIdServiceField->setText(fields.service);
    editor.trunkIdField->setText(fields.id);
}

void applyStepperRange(QScrollBar& stepper, const StepperRange& range) {
    // Qt pulls the current value into the new range: at 40, a range of 1 to 30 moves it to 30 and
    // emits valueChanged.
    stepper.setRange(range.minimum, range.maximum);
    stepper.setSingleStep(range.singleStep);
    stepper.setPageStep(range.pageStep);
}

} // namespace scanwright
