#include "app/editor_fields.h"

#include "app/main_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace scanwright {

ChannelEditorFields channelEditorFields(const MainWindow& window) {
    return {window.text1->text(), window.text2->text(),         window.text3->text(),
            window.text4->text(), window.combo1->currentText(), window.text5->text()};
}

void showChannelEditorFields(MainWindow& window, const ChannelEditorFields& fields) {
    window.text1->setText(fields.channel);
    window.text2->setText(fields.bank);
    window.text3->setText(fields.frequency);
    window.text4->setText(fields.callSign);
    window.combo1->setEditText(fields.trunk);
    window.text5->setText(fields.description);
}

void clearChannelEditor(MainWindow& window) {
    showChannelEditorFields(window, {});
    window.combo2->setEditText({});
}

BankEditorFields bankEditorFields(const MainWindow& window) {
    return {window.text22->text(), window.text23->text(), window.combo4->currentText()};
}

void showBankEditorFields(MainWindow& window, const BankEditorFields& fields) {
    window.text22->setText(fields.bank);
    window.text23->setText(fields.name);
    window.combo4->setEditText(fields.type);
}

TrunkIdEditorFields trunkIdEditorFields(const MainWindow& window) {
    return {window.text18->text(), window.text14->text(), window.text16->text()};
}

void showTrunkIdEditorFields(MainWindow& window, const TrunkIdEditorFields& fields) {
    window.text18->setText(fields.record);
    window.text14->setText(fields.service);
    window.text16->setText(fields.id);
}

void applyStepperRange(QScrollBar& stepper, const StepperRange& range) {
    stepper.setRange(range.minimum, range.maximum);
    stepper.setSingleStep(range.singleStep);
    stepper.setPageStep(range.pageStep);
}

} // namespace scanwright
