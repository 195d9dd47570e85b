/*
 * Gives the window tests one typed accessor per control, so a test can write channelGrid(window)
 * and the object name is spelled in a single place. Every accessor passes its name and Qt class to
 * control(), which searches the window's object tree and hands back the single match or aborts the
 * process. Nothing is cached: each call searches again, so the result reflects the tree as it is
 * at that moment. The window has to be built before an accessor is called, but it need not be
 * shown. A control renamed in the window needs its string changed here, while the tests that use
 * the accessor stay as they are.
 */
#pragma once

#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/device_choice_list.h"
#include "app/display_field.h"
#include "app/find_bar.h"
#include "app/front_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

namespace scanwright {

// The main window's controls as a user or a screen reader finds them: by the program name each control
// keeps as its object name. A name that finds no control of that kind, or more than one, ends the test run
// there, naming it, so a control renamed or lost shows at once.
template <typename Control> Control* control(const QObject& window, const char* name) {
    // findChildren goes down through all levels by default, so a field inside a frame on a tab
    // page is found from the window itself. The name must match in full and in case: "Text1" does
    // not pick up "Text11" or "Text19". The class matches by inheritance, so asking for a Qt base
    // class also accepts a control derived from it.
    const QList<Control*> found = window.findChildren<Control*>(QString::fromLatin1(name));
    // Two matches are refused just like none, because taking the first would let a test pass while
    // working on the wrong control. A control with the right name but another class is not
    // counted: if "Text19" were a QLabel, asking for a QLineEdit would report 0.
    if (found.size() != 1) {
        // The list's size can be wider than int, and %d reads an int, hence the cast. stderr is
        // not buffered, so the text is out before abort(), which need not flush open streams.
        std::fprintf(stderr, "The window has %d controls named %s of the kind asked for, not one.\n",
                     static_cast<int>(found.size()), name);
        // Callers use the result at once, as in channelGrid(window)->height(), so returning null
        // would crash them without naming the control. A GoogleTest ASSERT cannot stand here,
        // since it needs a function returning void. The whole test process ends, so the tests
        // after this one do not run.
        std::abort();
    }
    // The control still belongs to the window's object tree: callers must not delete it or keep it
    // beyond the window. It is not const although the window was passed as const, so tests can
    // click, type and resize through it.
    return found.front();
}

// Disconnect this action from qApp before triggering it in a test, or choosing it ends the test
// program.
inline QAction* exitAction(const QObject& window) {
    return control<QAction>(window, "mnuExt");
}
inline QMenu* editMenu(const QObject& window) {
    return control<QMenu>(window, "mnuEdit");
}
inline QAction* findAction(const QObject& window) {
    return control<QAction>(window, "mnuFind");
}
inline QMenu* legendMenu(const QObject& window) {
    return control<QMenu>(window, "mnuLegend");
}
inline QMenu* viewMenu(const QObject& window) {
    return control<QMenu>(window, "mnuView");
}
inline QAction* messagesAction(const QObject& window) {
    return control<QAction>(window, "mnuMessages");
}
inline QMenu* radioMenu(const QObject& window) {
    return control<QMenu>(window, "mnuRadio");
}
inline QAction* connectAction(const QObject& window) {
    return control<QAction>(window, "mnuConnect");
}
inline QMenu* helpMenu(const QObject& window) {
    return control<QMenu>(window, "mnuHelp");
}
// This name does not follow the "mnu" prefix of its neighbours. The lookup is exact, so it has to
// be spelled this way.
inline QAction* readHelpAction(const QObject& window) {
    return control<QAction>(window, "Readhelpmnu");
}
inline QAction* welcomeAction(const QObject& window) {
    return control<QAction>(window, "mnuWelcome");
}
inline QAction* aboutAction(const QObject& window) {
    return control<QAction>(window, "mnuAbout");
}
inline QAction* saveChannelsAction(const QObject& window) {
    return control<QAction>(window, "actionSaveChannels");
}
// The Tab order test starts its walk here and stops when the focus chain comes back to this
// button, so it is expected to be the first stop.
inline CaptionButton* tuneFrequencyButton(const QObject& window) {
    return control<CaptionButton>(window, "Command27");
}
// The numbers in the names do not pair controls: Return in Text19 is expected to click Command27.
inline QLineEdit* tuneFrequencyField(const QObject& window) {
    return control<QLineEdit>(window, "Text19");
}
inline CaptionButton* autoModeButton(const QObject& window) {
    return control<CaptionButton>(window, "Command17");
}
inline DisplayField* autoModeIndicator(const QObject& window) {
    return control<DisplayField>(window, "Text25");
}
inline CaptionButton* gotoChannelButton(const QObject& window) {
    return control<CaptionButton>(window, "Command26");
}
inline QLineEdit* gotoChannelField(const QObject& window) {
    return control<QLineEdit>(window, "Text6");
}
inline CaptionButton* uploadChannelsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command14");
}
// Upload and download are both CaptionButtons, so swapping their two names would still find one
// control each and control() would not notice.
inline CaptionButton* downloadChannelsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command13");
}
inline CaptionButton* allBanksOnButton(const QObject& window) {
    return control<CaptionButton>(window, "Command10");
}
// Expected to be the last Tab stop of the side columns, just before the tab bar.
inline CaptionButton* unlockAllChannelsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command9");
}
// Asked for as a FrontPanel because the tests need its scale(), faceplateRect() and scanKey. Its
// height must follow its width at 201 to 545 within a pixel: a panel 1090 wide has to be about 402
// high.
inline FrontPanel* frontPanel(const QObject& window) {
    return control<FrontPanel>(window, "Frame3");
}
// Controls on a page that is not current are found too, since the search ignores visibility. Their
// positions are another matter: make the page current and process events before checking geometry.
inline QTabWidget* pageTabs(const QObject& window) {
    return control<QTabWidget>(window, "SSTab1");
}
inline QLineEdit* channelNumberField(const QObject& window) {
    return control<QLineEdit>(window, "Text1");
}
inline QLineEdit* channelBankField(const QObject& window) {
    return control<QLineEdit>(window, "Text2");
}
inline QLineEdit* channelFrequencyField(const QObject& window) {
    return control<QLineEdit>(window, "Text3");
}
inline QLineEdit* channelCallSignField(const QObject& window) {
    return control<QLineEdit>(window, "Text4");
}
inline QComboBox* channelTypeList(const QObject& window) {
    return control<QComboBox>(window, "Combo1");
}
// The shortcut test keeps the focus here, which shows that Ctrl+S and Ctrl+Q work while the user
// is typing in a text field.
inline QLineEdit* channelDescriptionField(const QObject& window) {
    return control<QLineEdit>(window, "Text5");
}
inline QScrollBar* channelStepper(const QObject& window) {
    return control<QScrollBar>(window, "HScroll1");
}
inline CaptionButton* updateChannelButton(const QObject& window) {
    return control<CaptionButton>(window, "Command5");
}
inline CaptionButton* deleteChannelButton(const QObject& window) {
    return control<CaptionButton>(window, "Command3");
}
// Ctrl+S is expected to click this button, so disabling it must also stop the shortcut from
// saving.
inline CaptionButton* saveChannelFileButton(const QObject& window) {
    return control<CaptionButton>(window, "Command2");
}
inline CaptionButton* newChannelFileButton(const QObject& window) {
    return control<CaptionButton>(window, "Command8");
}
inline CaptionButton* printChannelsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command4");
}
inline CaptionButton* gotoRecordButton(const QObject& window) {
    return control<CaptionButton>(window, "Command7");
}
inline QLineEdit* gotoRecordField(const QObject& window) {
    return control<QLineEdit>(window, "Text17");
}
inline QLabel* channelListHint(const QObject& window) {
    return control<QLabel>(window, "Label76");
}
// At the larger window sizes the grid has to be more than twice its smallest height: from 150
// pixels it must pass 300. The test counts rows as viewport height divided by the default row
// height, rounded down.
inline QTableView* channelGrid(const QObject& window) {
    return control<QTableView>(window, "Grid1");
}
inline FindBar* channelFindBar(const QObject& window) {
    return control<FindBar>(window, "fraFind");
}
inline CaptionButton* exportCsvButton(const QObject& window) {
    return control<CaptionButton>(window, "CommandExportCsv");
}
inline CaptionButton* importCsvButton(const QObject& window) {
    return control<CaptionButton>(window, "CommandImportCsv");
}
inline CaptionButton* compareWithRadioButton(const QObject& window) {
    return control<CaptionButton>(window, "CommandCompareRadio");
}
inline CaptionButton* uploadChangesButton(const QObject& window) {
    return control<CaptionButton>(window, "CommandUploadChanges");
}
inline QLineEdit* trunkIdRecordField(const QObject& window) {
    return control<QLineEdit>(window, "Text18");
}
inline QLineEdit* trunkIdServiceField(const QObject& window) {
    return control<QLineEdit>(window, "Text14");
}
inline QLineEdit* trunkIdField(const QObject& window) {
    return control<QLineEdit>(window, "Text16");
}
inline QScrollBar* trunkIdStepper(const QObject& window) {
    return control<QScrollBar>(window, "HScroll2");
}
inline CaptionButton* updateTrunkIdButton(const QObject& window) {
    return control<CaptionButton>(window, "Command24");
}
inline CaptionButton* deleteTrunkIdButton(const QObject& window) {
    return control<CaptionButton>(window, "Command23");
}
inline CaptionButton* saveTrunkIdFileButton(const QObject& window) {
    return control<CaptionButton>(window, "Command1");
}
inline QTableView* trunkIdGrid(const QObject& window) {
    return control<QTableView>(window, "Grid2");
}
inline QGroupBox* transferIdsFrame(const QObject& window) {
    return control<QGroupBox>(window, "Frame6");
}
inline QLineEdit* transferStartRecordField(const QObject& window) {
    return control<QLineEdit>(window, "Text24");
}
inline QComboBox* radioTrunkList(const QObject& window) {
    return control<QComboBox>(window, "Combo2");
}
inline CaptionButton* uploadTrunkIdsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command12");
}
inline CaptionButton* downloadTrunkIdsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command16");
}
inline QLabel* transferHint(const QObject& window) {
    return control<QLabel>(window, "Label79");
}
inline QGroupBox* manualSearchFrame(const QObject& window) {
    return control<QGroupBox>(window, "Frame1");
}
inline QLineEdit* upperLimitField(const QObject& window) {
    return control<QLineEdit>(window, "Text12");
}
inline QLineEdit* lowerLimitField(const QObject& window) {
    return control<QLineEdit>(window, "Text11");
}
inline CaptionButton* manualSearchButton(const QObject& window) {
    return control<CaptionButton>(window, "Command11");
}
inline QGroupBox* serviceSearchFrame(const QObject& window) {
    return control<QGroupBox>(window, "Frame4");
}
inline QComboBox* serviceBandList(const QObject& window) {
    return control<QComboBox>(window, "Combo3");
}
inline CaptionButton* serviceSearchButton(const QObject& window) {
    return control<CaptionButton>(window, "Command25");
}
inline QGroupBox* frequencySearchFrame(const QObject& window) {
    return control<QGroupBox>(window, "Frame7");
}
inline QListView* frequencyHitList(const QObject& window) {
    return control<QListView>(window, "List1");
}
inline CaptionButton* saveFrequencyHitsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command19");
}
inline CaptionButton* clearFrequencyHitsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command18");
}
// "SSCommand1" and "Command1" are different controls, and the full-name match keeps them apart.
inline QToolButton* stepUpButton(const QObject& window) {
    return control<QToolButton>(window, "SSCommand1");
}
inline QToolButton* stepDownButton(const QObject& window) {
    return control<QToolButton>(window, "SSCommand2");
}
inline CaptionButton* frequencyLockOutButton(const QObject& window) {
    return control<CaptionButton>(window, "Command6");
}
inline CaptionButton* frequencyHoldButton(const QObject& window) {
    return control<CaptionButton>(window, "Command33");
}
inline QGroupBox* idSearchFrame(const QObject& window) {
    return control<QGroupBox>(window, "Frame2");
}
inline QListView* idHitList(const QObject& window) {
    return control<QListView>(window, "List2");
}
inline CaptionButton* idSearchButton(const QObject& window) {
    return control<CaptionButton>(window, "Command28");
}
inline CaptionButton* clearIdHitsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command29");
}
inline CaptionButton* saveIdHitsButton(const QObject& window) {
    return control<CaptionButton>(window, "Command30");
}
inline CaptionButton* idResumeButton(const QObject& window) {
    return control<CaptionButton>(window, "Command31");
}
inline CaptionButton* idHoldButton(const QObject& window) {
    return control<CaptionButton>(window, "Command32");
}
inline CaptionButton* idTrunkButton(const QObject& window) {
    return control<CaptionButton>(window, "Command15");
}
inline CaptionButton* exportHitLogButton(const QObject& window) {
    return control<CaptionButton>(window, "exportHitLogButton");
}
inline QComboBox* portList(const QObject& window) {
    return control<QComboBox>(window, "Combo5");
}
inline QComboBox* speedList(const QObject& window) {
    return control<QComboBox>(window, "Combo6");
}
inline CaptionButton* applyPortButton(const QObject& window) {
    return control<CaptionButton>(window, "Command21");
}
inline DeviceChoiceList* portDeviceList(const QObject& window) {
    return control<DeviceChoiceList>(window, "ComboDevice");
}
inline QLineEdit* priorityChannelField(const QObject& window) {
    return control<QLineEdit>(window, "Text13");
}
inline QLineEdit* priorityBankField(const QObject& window) {
    return control<QLineEdit>(window, "Text15");
}
inline CaptionButton* applyPriorityButton(const QObject& window) {
    return control<CaptionButton>(window, "Command22");
}
inline QCheckBox* rigControlBox(const QObject& window) {
    return control<QCheckBox>(window, "CheckRigControl");
}
// A spin box despite the "Text" in its name: the class given to control() decides what is found,
// not the prefix.
inline QSpinBox* rigControlPortBox(const QObject& window) {
    return control<QSpinBox>(window, "TextRigControlPort");
}
inline QLabel* rigControlState(const QObject& window) {
    return control<QLabel>(window, "LabelRigControlState");
}
inline QLabel* trunkTypeNote(const QObject& window) {
    return control<QLabel>(window, "Label77");
}
inline QGroupBox* bankDataFrame(const QObject& window) {
    return control<QGroupBox>(window, "Frame5");
}
inline QLineEdit* bankNumberField(const QObject& window) {
    return control<QLineEdit>(window, "Text22");
}
inline QLineEdit* bankNameField(const QObject& window) {
    return control<QLineEdit>(window, "Text23");
}
inline QLabel* bankNameHeading(const QObject& window) {
    return control<QLabel>(window, "Label40");
}
inline QComboBox* bankTypeList(const QObject& window) {
    return control<QComboBox>(window, "Combo4");
}
inline CaptionButton* updateBankButton(const QObject& window) {
    return control<CaptionButton>(window, "Command36");
}
inline QTableView* bankGrid(const QObject& window) {
    return control<QTableView>(window, "Grid3");
}
// Its messageRoom() runs from the left edge to the first status panel, and a click in the middle
// of it opens the messages window.
inline ClockStatusBar* clockStatusBar(const QObject& window) {
    return control<ClockStatusBar>(window, "StatusBar1");
}
// The leftmost of the three status panels, so its x is where the room for messages ends. The mode
// panel and then the radio panel must follow without touching.
inline DisplayField* delayLockoutPanel(const QObject& window) {
    return control<DisplayField>(window, "SSPanel25");
}
// Must be at least as wide as "SEARCH MODE" in its own font plus 6 pixels.
inline DisplayField* modePanel(const QObject& window) {
    return control<DisplayField>(window, "SSPanel26");
}
// Stays at the bar's right end: in a bar 1280 wide, its right edge must be at 1272 or beyond.
inline DisplayField* radioPanel(const QObject& window) {
    return control<DisplayField>(window, "SSPanelRadio");
}

} // namespace scanwright
