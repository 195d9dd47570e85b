/*
 * Groups the main window's widgets into one bundle per part of the window, so that the code
 * working on a part is handed just what it needs. The lists are filled by position: entries must
 * stand in the order their area type declares them, and two neighbours of the same type exchanged
 * would still compile. The window's widgets have to be made before a bundle is asked for. Some
 * widgets go into several bundles, such as channelGrid and gotoChannelField, so a change made
 * through one bundle shows in the others.
 */
#include "app/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace scanwright {

FrontPanelArea MainWindow::frontPanelArea() {
    return {this,
            frontPanel,
            tuneFrequencyButton,
            tuneFrequencyField,
            gotoChannelButton,
            gotoChannelField,
            allBanksOnButton,
            unlockAllChannelsButton,
            autoModeIndicator,
            delayLockoutPanel,
            modePanel,
            bankNameHeading,
            channelGrid};
}

EditorsArea MainWindow::editorsArea() {
    // The channel editor gets no hold of radioTrunkList, only a callback that empties its edit
    // text and leaves its items alone. The capture copies the pointer at this moment, so the list
    // must exist by now.
    ChannelEditorArea channels{
        channelNumberField,   channelBankField,    channelFrequencyField,
        channelCallSignField, channelTypeList,     channelDescriptionField,
        channelStepper,       channelGrid,         channelFindBar,
        updateChannelButton,  deleteChannelButton, saveChannelFileButton,
        newChannelFileButton, printChannelsButton, gotoRecordButton,
        gotoRecordField,      gotoChannelField,    [list = radioTrunkList] { list->setEditText({}); }};
    TrunkIdEditorArea trunkIds{trunkIdRecordField,  trunkIdServiceField,  trunkIdField,
                               trunkIdStepper,      trunkIdGrid,          updateTrunkIdButton,
                               deleteTrunkIdButton, saveTrunkIdFileButton};
    BankEditorArea banks{bankNumberField, bankNameField, bankTypeList, updateBankButton, bankGrid};
    return {this, exitAction, std::move(channels), trunkIds, banks};
}

// The last entry lets a transfer put a frequency into lowerLimitField, the field searchesArea()
// hands out, without knowing the search controls.
TransfersArea MainWindow::transfersArea() {
    return {this,
            uploadChannelsButton,
            downloadChannelsButton,
            compareWithRadioButton,
            uploadChangesButton,
            transferStartRecordField,
            radioTrunkList,
            uploadTrunkIdsButton,
            downloadTrunkIdsButton,
            priorityChannelField,
            priorityBankField,
            applyPriorityButton,
            [field = lowerLimitField](const QString& typedFrequency) { field->setText(typedFrequency); }};
}

SearchesArea MainWindow::searchesArea() {
    return {this,
            autoModeButton,
            upperLimitField,
            lowerLimitField,
            manualSearchButton,
            serviceBandList,
            serviceSearchButton,
            frequencyHitList,
            saveFrequencyHitsButton,
            clearFrequencyHitsButton,
            stepUpButton,
            stepDownButton,
            frequencyLockOutButton,
            frequencyHoldButton,
            idHitList,
            idSearchButton,
            clearIdHitsButton,
            saveIdHitsButton,
            idResumeButton,
            idHoldButton,
            idTrunkButton,
            exportHitLogButton};
}

CsvArea MainWindow::csvArea() {
    return {this, exportCsvButton, importCsvButton};
}

RigControlArea MainWindow::rigControlArea() {
    return {rigControlBox, rigControlPortBox, rigControlState};
}

SetUpArea MainWindow::setUpArea() {
    return {this, pageTabs, portList, speedList, applyPortButton, portDeviceList, connectAction, radioPanel};
}

WelcomeArea MainWindow::welcomeArea() {
    return {this, welcomeAction};
}

ListEditingArea MainWindow::listEditingArea() {
    return {pageTabs, channelGrid, trunkIdGrid, editMenu};
}

// Works on the same action that setUpArea() hands out. A disabled action is greyed wherever it is
// shown, and its shortcut stops working too.
void MainWindow::offerConnect(bool offered) {
    connectAction->setEnabled(offered);
}

} // namespace scanwright
