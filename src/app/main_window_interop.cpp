/*
 * Adds the CSV buttons to the Frequencies page and the rig control setting to the SetUp page, each
 * called by the method that builds the page, which becomes the controls' parent.
 */
#include "app/caption_button.h"
#include "app/control_factory.h"
#include "app/main_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace scanwright {

// Below the channel list's hint: the channel list to and from the CSV memory format.
void MainWindow::addCsvButtons(QWidget* frequenciesPage) {
    exportCsvButton = makeButton(QStringLiteral("CommandExportCsv"), QStringLiteral("Export CSV…"),
                                 QRect(514, 172, 100, 24), frequenciesPage);
    exportCsvButton->setToolTip(
        QStringLiteral("Write the channel list as a CSV file for other radio software"));
    // Import changes the channel list and so has the EditsLists role, which Export, only reading
    // the list, goes without.
    importCsvButton = makeButton(QStringLiteral("CommandImportCsv"), QStringLiteral("Import CSV…"),
                                 QRect(620, 172, 100, 24), frequenciesPage, ControlRole::EditsLists);
    importCsvButton->setToolTip(QStringLiteral("Read channels from a CSV file of other radio software"));
}

// Under the trunk type note: whether rig-control programs may tune the radio.
void MainWindow::addRigControlSetting(QWidget* setUpPage) {
    rigControlBox = new QCheckBox(QStringLiteral("Allow rig control on port"), setUpPage);
    rigControlBox->setObjectName(QStringLiteral("CheckRigControl"));
    rigControlBox->setAccessibleName(rigControlBox->text());
    rigControlBox->setToolTip(QStringLiteral(
        "Let logging and satellite programs on this computer tune the radio (127.0.0.1 only)"));
    // The check box ends at 6 + 160 = 166, where the port field starts, so text and number read as
    // one line.
    rigControlBox->setGeometry(6, 173, 160, 20);
    rigControlPortBox = new QSpinBox(setUpPage);
    rigControlPortBox->setObjectName(QStringLiteral("TextRigControlPort"));
    rigControlPortBox->setAccessibleName(QStringLiteral("Rig control port"));
    // The range must come before the value: a spin box starts with 0 to 99 and would cut 4532 down
    // to 99.
    rigControlPortBox->setRange(1, 65535);
    rigControlPortBox->setValue(4532);
    // Without this, typing 4532 would report 4, 45 and 453 as values on the way.
    rigControlPortBox->setKeyboardTracking(false);
    rigControlPortBox->setGeometry(166, 172, 62, 22);
    rigControlState = makeNote(QString(), QRect(6, 194, 244, 13), setUpPage, 9);
    rigControlState->setObjectName(QStringLiteral("LabelRigControlState"));
    rigControlState->setAccessibleName(QStringLiteral("Rig control state"));
}

} // namespace scanwright
