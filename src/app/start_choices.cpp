/*
 * Runs the program's start as a loop and puts its questions to the user as modal dialogs.
 * startProgram asks the controller to load the main window and, when the line would not open,
 * turns the answer from the prompts into the next attempt. It reaches the dialogs only through
 * StartPrompts, so the loop itself needs no widgets. Each dialog lives on the stack for one
 * question and hands back a plain value; what carries over between attempts is the line mode here
 * and whatever the controller keeps.
 */
#include "app/start_choices.h"

#include "app/main_controller.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanwright {

StartChoice StartDialogs::askAfterFailedOpen(const QString& problem) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Scanwright"), problem);
    box.setObjectName(QStringLiteral("StartChoices"));
    box.setInformativeText(QStringLiteral("The lists, files and editing work without the radio; what sends "
                                          "to it waits until its line is open."));
    // The order counts: names below is matched to this array by index, and the default and escape
    // buttons are picked as entries 0 and 3. A choice added in the middle shifts all of these.
    const std::pair<StartChoice, QPushButton*> buttons[] = {
        {StartChoice::Retry, box.addButton(QStringLiteral("&Retry"), QMessageBox::AcceptRole)},
        {StartChoice::ChooseDevice,
         box.addButton(QStringLiteral("&Choose Device\u2026"), QMessageBox::ActionRole)},
        {StartChoice::WithoutRadio,
         box.addButton(QStringLiteral("&Open without the radio"), QMessageBox::ActionRole)},
        {StartChoice::Quit, box.addButton(QStringLiteral("&Quit"), QMessageBox::RejectRole)},
    };
    const QString names[] = {QStringLiteral("CommandRetry"), QStringLiteral("CommandChooseDevice"),
                             QStringLiteral("CommandWithoutRadio"), QStringLiteral("CommandQuit")};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        buttons[i].second->setObjectName(names[i]);
        // The & marks the shortcut letter and is no part of the name: "&Retry" becomes "Retry".
        buttons[i].second->setAccessibleName(QString(buttons[i].second->text()).remove(u'&'));
    }
    box.setDefaultButton(buttons[0].second);
    // Escape or closing the box counts as a click on Quit, so dismissing the question ends the
    // start.
    box.setEscapeButton(buttons[3].second);
    box.exec();
    for (const auto& [choice, button] : buttons)
        if (box.clickedButton() == button)
            return choice;
    return StartChoice::Quit;
}

bool askToOpenReadOnly(const QString& holder) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Scanwright"),
                    holder + QStringLiteral("\n\nOpen the program read-only? It then shows and edits the "
                                            "lists but saves nothing in that folder."));
    box.setObjectName(QStringLiteral("ReadOnlyChoice"));
    QPushButton* readOnly = box.addButton(QStringLiteral("Open Read-Only"), QMessageBox::AcceptRole);
    readOnly->setObjectName(QStringLiteral("CommandReadOnly"));
    // As the one button with the reject role, this is also what Escape presses, so closing the box
    // returns false.
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    quit->setObjectName(QStringLiteral("CommandQuit"));
    for (QPushButton* button : {readOnly, quit})
        button->setAccessibleName(button->text());
    box.setDefaultButton(readOnly);
    box.exec();
    return box.clickedButton() == readOnly;
}

std::optional<QString> StartDialogs::chooseDevice(int port, const QList<SerialDevice>& devices,
                                                  const QString& hint) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("ChooseDevice"));
    dialog.setWindowTitle(QStringLiteral("Choose the Radio's Device"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("ComboDevice"));
    list->setAccessibleName(QStringLiteral("Device"));
    auto* caption = new QLabel(
        QStringLiteral("The serial device of port %1 (the SetUp page keeps it):").arg(port), &dialog);
    caption->setBuddy(list);
    layout->addWidget(caption);
    // The user sees the label, while the kept name travels as the item's data and is what the
    // function returns.
    for (const SerialDevice& device : devices)
        list->addItem(device.label(), device.keptName());
    layout->addWidget(list);
    if (devices.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("The system has no serial device now: plug the radio's "
                                                    "cable in and choose again, or retry."),
                                     &dialog));
    if (!hint.isEmpty()) {
        auto* note = new QLabel(hint, &dialog);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Use this device"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CommandUseDevice"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CommandCancelDevice"));
    // Runs after the OK button got its new text, so its accessible name is "Use this device" and
    // not the standard one.
    for (QAbstractButton* button : buttons->buttons())
        button->setAccessibleName(QString(button->text()).remove(u'&'));
    // With no device listed only Cancel is left, and the caller gets nothing back.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!devices.isEmpty());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentIndex() < 0)
        return std::nullopt;
    return list->currentData().toString();
}

StartEnd startProgram(MainController& controller, bool withoutRadio, StartPrompts& prompts) {
    using Line = MainController::LineAtStart;
    Line line = withoutRadio ? Line::Without : Line::Open;
    // Each pass is a whole new attempt with the current line mode. A failure that isn't the line's
    // ends the loop without a question, since none of the choices would mend it.
    while (!controller.loadMainWindow(line)) {
        if (!controller.lineWouldNotOpen())
            return StartEnd::Failed;
        switch (prompts.askAfterFailedOpen(controller.errorText())) {
        case StartChoice::Retry:
            break;
        case StartChoice::ChooseDevice:
            // Cancelling the device list changes nothing: the start is tried again with the same
            // device and, if that fails too, the question returns.
            if (const std::optional<QString> device =
                    prompts.chooseDevice(controller.startPort(), controller.serialDevices().devices(),
                                         controller.connection().hint()))
                controller.chooseDevice(controller.startPort(), *device);
            break;
        case StartChoice::WithoutRadio:
            // Holds for all later passes, as nothing sets the mode back to Open.
            line = Line::Without;
            break;
        case StartChoice::Quit:
            return StartEnd::Quit;
        }
    }
    return StartEnd::Started;
}

} // namespace scanwright
