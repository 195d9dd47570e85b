/*
 * Copies text between the main window's widgets and plain structs for channels, banks and trunk
 * IDs: one function reads the widgets into a struct, its counterpart writes a struct back. Nothing
 * is checked or converted on the way, and no state is kept here. Clearing the channel editor is
 * just showing an empty struct.
 */
#include "app/editor_fields.h"

#include "app/main_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace scanwright {

ChannelEditorFields channelEditorFields(const MainWindow& window) {
    // The values go to the struct's members by position and all are QString, so swapping two would
    // still compile and fill the wrong fields.
    return {window.channelNumberField->text(),     window.channelBankField->text(),
            window.channelFrequencyField->text(),  window.channelCallSignField->text(),
            window.channelTypeList->currentText(), window.channelDescriptionField->text()};
}

void showChannelEditorFields(MainWindow& window, const ChannelEditorFields& fields) {
    window.channelNumberField->setText(fields.channel);
    window.channelBankField->setText(fields.bank);
    window.channelFrequencyField->setText(fields.frequency);
    window.channelCallSignField->setText(fields.callSign);
    // setEditText replaces the text without selecting a list entry, so a value missing from the
    // list is shown as it is.
    window.channelTypeList->setEditText(fields.trunk);
    window.channelDescriptionField->setText(fields.description);
}

void clearChannelEditor(MainWindow& window) {
    showChannelEditorFields(window, {});
    window.radioTrunkList->setEditText({});
}

BankEditorFields bankEditorFields(const MainWindow& window) {
    return {window.bankNumberField->text(), window.bankNameField->text(), window.bankTypeList->currentText()};
}

void showBankEditorFields(MainWindow& window, const BankEditorFields& fields) {
    window.bankNumberField->setText(fields.bank);
    window.bankNameField->setText(fields.name);
    window.bankTypeList->setEditText(fields.type);
}

TrunkIdEditorFields trunkIdEditorFields(const MainWindow& window) {
    return {window.trunkIdRecordField->text(), window.trunkIdServiceField->text(),
            window.trunkIdField->text()};
}

void showTrunkIdEditorFields(MainWindow& window, const TrunkIdEditorFields& fields) {
    window.trunkIdRecordField->setText(fields.record);
    window.trunkIdServiceField->setText(fields.service);
    window.trunkIdField->setText(fields.id);
}

void applyStepperRange(QScrollBar& stepper, const StepperRange& range) {
    stepper.setRange(range.minimum, range.maximum);
    stepper.setSingleStep(range.singleStep);
    stepper.setPageStep(range.pageStep);
}

} // namespace scanwright
