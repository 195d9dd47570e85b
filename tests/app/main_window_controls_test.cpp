/*
 * Checks a shown main window, with no controller attached, against fixed expectations for names,
 * captions, positions, start values and menus. The tests work from two directions: a table lists
 * known controls and what each must look like, while a sweep starts from the widgets found in the
 * window and so also meets controls that no table lists. The fixture shows the window before each
 * test body runs, because positions and visibility mean nothing earlier. Layout tests turn window
 * coordinates into coordinates of the central area first, so the height of the menu bar does not
 * enter the numbers. Checks mostly use EXPECT and carry on after a failure; ASSERT guards the
 * places where the next lines would follow a null pointer or a wrong index.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/device_choice_list.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_window.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

namespace scanwright {
namespace {

// Where a control sits in the window's twip layout: relative to the area below the menu bar.
QRect placeInLayout(const QWidget* control, const MainWindow& window) {
    // The central widget's corner in window coordinates is the offset to take off. If it lies at
    // (0, 21), a control at (10, 50) in the window comes out at (10, 29).
    const QPoint origin = window.centralWidget()->mapTo(&window, QPoint(0, 0));
    return {control->mapTo(&window, QPoint(0, 0)) - origin, control->size()};
}

// googletest builds a new fixture for each test, so text or messages set in one test do not reach
// the next.
class MainWindowControls : public testing::Test {
protected:
    void SetUp() override {
        // Visibility checks depend on this too: isVisible() stays false for a child until its
        // window has been shown.
        window.show(); // lays out the menu bar and the status bar
    }
    // Held by value, so the window and the widgets inside it live until the test ends, and the
    // plain pointers in the tables below stay valid that long.
    MainWindow window;
};

// One expected row of the control table. An empty string does not mean the same in each field; see
// the notes on caption and spoken.
struct Control {
    // Not owned. A null pointer here is reported by the test, not skipped.
    QWidget* widget;
    // Must match exactly, and must belong to one widget in the whole window.
    const char* objectName;
    // The meta-object's name, with its namespace, as in scanwright::FrontPanel. A base class is
    // enough: a row saying QPushButton also accepts a subclass of it.
    const char* className;
    // Compared just for buttons and group boxes. For those an empty string is a real expectation,
    // so the tool button SSCommand1 must show no text; for a line edit it is ignored.
    QString caption; // a button's text or a frame's title; empty where the control has none
    // Here an empty string switches the check off, as for the labels and the titled frames.
    QString spoken;  // accessible name
};

// Builds the table anew for the given window. The rows for the displays go through frontPanel, so
// that pointer must be set before the null check on the rows can run. A control that is renamed or
// given another caption needs its row changed here.
std::vector<Control> controlsOf(MainWindow& w) {
    return {
        {w.tuneFrequencyButton, "Command27", "QPushButton", "Tune Frequency", "Tune Frequency"},
        {w.tuneFrequencyField, "Text19", "QLineEdit", "", "Tune Frequency MHz"},
        {w.autoModeButton, "Command17", "QPushButton", "Auto Mode", "Auto Mode"},
        {w.autoModeIndicator, "Text25", "QLineEdit", "", "Auto mode indicator"},
        {w.gotoChannelButton, "Command26", "QPushButton", "Goto Channel", "Goto Channel"},
        {w.gotoChannelField, "Text6", "QLineEdit", "", "Goto Channel number"},
        {w.uploadChannelsButton, "Command14", "QPushButton", "Upload Channels", "Upload Channels"},
        {w.downloadChannelsButton, "Command13", "QPushButton", "Download Channels", "Download Channels"},
        {w.allBanksOnButton, "Command10", "QPushButton", "Turn On All Banks", "Turn On All Banks"},
        {w.unlockAllChannelsButton, "Command9", "QPushButton", "Unlock All Channels", "Unlock All Channels"},
        {w.frontPanel, "Frame3", "scanwright::FrontPanel", "", "Radio"},
        {w.frontPanel->channelDisplay, "Text7", "QLineEdit", "", "CH."},
        {w.frontPanel->frequencyDisplay, "Text8", "QLineEdit", "", "MHZ"},
        {w.frontPanel->descriptionLine, "Text10", "QLineEdit", "", "Description line"},
        {w.frontPanel->bankNameLine, "Text20", "QLineEdit", "", "Bank name line"},
        {w.pageTabs, "SSTab1", "QTabWidget", "", ""},
        // Frequencies
        {w.channelNumberField, "Text1", "QLineEdit", "", "Chan:"},
        {w.channelBankField, "Text2", "QLineEdit", "", "Bank:"},
        {w.channelFrequencyField, "Text3", "QLineEdit", "", "Frequency:"},
        {w.channelCallSignField, "Text4", "QLineEdit", "", "Callsign:"},
        {w.channelTypeList, "Combo1", "QComboBox", "", "Type:"},
        {w.channelDescriptionField, "Text5", "QLineEdit", "", "Description:"},
        {w.channelStepper, "HScroll1", "QScrollBar", "", "Channel record"},
        {w.updateChannelButton, "Command5", "QPushButton", "Update", "Update"},
        {w.deleteChannelButton, "Command3", "QPushButton", "Delete", "Delete"},
        {w.saveChannelFileButton, "Command2", "QPushButton", "Save File", "Save File"},
        {w.newChannelFileButton, "Command8", "QPushButton", "New File", "New File"},
        {w.printChannelsButton, "Command4", "QPushButton", "Print", "Print"},
        {w.gotoRecordButton, "Command7", "QPushButton", "Goto", "Goto"},
        {w.gotoRecordField, "Text17", "QLineEdit", "", "Goto record"},
        {w.channelListHint, "Label76", "QLabel", "", ""},
        {w.channelGrid, "Grid1", "QTableView", "", "Channel list"},
        // Trunk ID's
        {w.trunkIdRecordField, "Text18", "QLineEdit", "", "Rec:"},
        {w.trunkIdServiceField, "Text14", "QLineEdit", "", "Service:"},
        {w.trunkIdField, "Text16", "QLineEdit", "", "ID:"},
        {w.trunkIdStepper, "HScroll2", "QScrollBar", "", "Trunk ID record"},
        {w.updateTrunkIdButton, "Command24", "QPushButton", "Update", "Update"},
        {w.deleteTrunkIdButton, "Command23", "QPushButton", "Delete", "Delete"},
        {w.saveTrunkIdFileButton, "Command1", "QPushButton", "Save File", "Save File"},
        {w.trunkIdGrid, "Grid2", "QTableView", "", "Trunk ID list"},
        {w.transferIdsFrame, "Frame6", "QGroupBox", "Transfer ID's", ""},
        {w.transferStartRecordField, "Text24", "QLineEdit", "", "Starting at Record No."},
        {w.radioTrunkList, "Combo2", "QComboBox", "", "Select Trunk List"},
        {w.uploadTrunkIdsButton, "Command12", "QPushButton", "Upload", "Upload"},
        {w.downloadTrunkIdsButton, "Command16", "QPushButton", "Download", "Download"},
        {w.transferHint, "Label79", "QLabel", "", ""},
        // Search
        {w.manualSearchFrame, "Frame1", "QGroupBox", "Manual Search", ""},
        {w.upperLimitField, "Text12", "QLineEdit", "", "Upper Limit:"},
        {w.lowerLimitField, "Text11", "QLineEdit", "", "Lower Limit:"},
        {w.manualSearchButton, "Command11", "QPushButton", "Search", "Search"},
        {w.serviceSearchFrame, "Frame4", "QGroupBox", "Service Search", ""},
        {w.serviceBandList, "Combo3", "QComboBox", "", "Service band"},
        {w.serviceSearchButton, "Command25", "QPushButton", "Search", "Search"},
        {w.frequencySearchFrame, "Frame7", "QGroupBox", "Frequency Search", ""},
        {w.frequencyHitList, "List1", "QListView", "", "Frequency hits"},
        {w.saveFrequencyHitsButton, "Command19", "QPushButton", "Save List", "Save List"},
        {w.clearFrequencyHitsButton, "Command18", "QPushButton", "Clear List", "Clear List"},
        {w.stepUpButton, "SSCommand1", "QToolButton", "", "Step up"},
        {w.stepDownButton, "SSCommand2", "QToolButton", "", "Step down"},
        {w.frequencyLockOutButton, "Command6", "QPushButton", "Lock Out", "Lock Out"},
        {w.frequencyHoldButton, "Command33", "QPushButton", "Hold", "Hold"},
        {w.idSearchFrame, "Frame2", "QGroupBox", "ID Search", ""},
        {w.idHitList, "List2", "QListView", "", "ID hits"},
        {w.idSearchButton, "Command28", "QPushButton", "Search", "Search"},
        {w.clearIdHitsButton, "Command29", "QPushButton", "Clear List", "Clear List"},
        {w.saveIdHitsButton, "Command30", "QPushButton", "Save List", "Save List"},
        {w.idResumeButton, "Command31", "QPushButton", "Resume", "Resume"},
        {w.idHoldButton, "Command32", "QPushButton", "Hold", "Hold"},
        {w.idTrunkButton, "Command15", "QPushButton", "TRUNK", "TRUNK"},
        {w.exportHitLogButton, "exportHitLogButton", "QPushButton", "Export Hit Log...", "Export Hit Log..."},
        // SetUp
        {w.portList, "Combo5", "QComboBox", "", "Com Port"},
        {w.speedList, "Combo6", "QComboBox", "", "Com Speed"},
        {w.applyPortButton, "Command21", "QPushButton", "Apply", "Apply port settings"},
        {w.portDeviceList, "ComboDevice", "scanwright::DeviceChoiceList", "", "Device"},
        {w.priorityChannelField, "Text13", "QLineEdit", "", "Set Priority on Channel:"},
        {w.priorityBankField, "Text15", "QLineEdit", "", "On Bank No.:"},
        {w.applyPriorityButton, "Command22", "QPushButton", "Apply", "Apply priority channel"},
        {w.trunkTypeNote, "Label77", "QLabel", "", ""},
        {w.bankDataFrame, "Frame5", "QGroupBox", "Bank Data", ""},
        {w.bankNumberField, "Text22", "QLineEdit", "", "Bank"},
        {w.bankNameField, "Text23", "QLineEdit", "", "Bank Name"},
        {w.bankNameHeading, "Label40", "QLabel", "", ""},
        {w.bankTypeList, "Combo4", "QComboBox", "", "Type"},
        {w.updateBankButton, "Command36", "QPushButton", "Update", "Update"},
        {w.bankGrid, "Grid3", "QTableView", "", "Bank list"},
        // Bottom line
        {w.clockStatusBar, "StatusBar1", "QStatusBar", "", ""},
        {w.delayLockoutPanel, "SSPanel25", "QLineEdit", "", "Delay and lockout"},
        {w.modePanel, "SSPanel26", "QLineEdit", "", "Mode"},
        {w.radioPanel, "SSPanelRadio", "QLineEdit", "", "Radio"},
    };
}

// Walks the table once per row; which checks apply depends on the widget's real class, found by
// cast, not on the class name in the row.
TEST_F(MainWindowControls, EveryControlHasItsProgramNameClassCaptionAndSpokenName) {
    for (const Control& c : controlsOf(window)) {
        // Adds the row's object name to each failure below, which would otherwise not tell which
        // control it concerns.
        SCOPED_TRACE(c.objectName);
        // Fatal, because the following lines dereference the pointer; the rows after a null one
        // are then not checked.
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->objectName(), QString::fromLatin1(c.objectName));
        // The search goes through all levels of children, so a second widget with the same name on
        // any page makes the size 2, and a widget that was never put into the window makes it 0.
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromLatin1(c.objectName)).size(), 1);
        // On failure the actual class is printed, since inherits() itself only answers yes or no.
        EXPECT_TRUE(c.widget->inherits(c.className)) << c.widget->metaObject()->className();
        if (const auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
            EXPECT_EQ(button->text(), c.caption);
        }
        if (const auto* frame = qobject_cast<QGroupBox*>(c.widget)) {
            EXPECT_EQ(frame->title(), c.caption);
        }
        if (!c.spoken.isEmpty()) {
            EXPECT_EQ(c.widget->accessibleName(), c.spoken);
        }
    }
}

// Works from the label side: a field does not know its label, so the test looks through the labels
// for those whose buddy is the field.
TEST_F(MainWindowControls, FieldsAreTiedToTheCaptionShownWithThem) {
    // The captions repeat on purpose. "Type:" and "Type" belong to different lists on different
    // pages, and the colon is part of the expected text.
    const std::pair<QWidget*, QString> tied[] = {
        {window.channelNumberField, "Chan:"},
        {window.channelBankField, "Bank:"},
        {window.channelFrequencyField, "Frequency:"},
        {window.channelCallSignField, "Callsign:"},
        {window.channelTypeList, "Type:"},
        {window.channelDescriptionField, "Description:"},
        {window.trunkIdRecordField, "Rec:"},
        {window.trunkIdServiceField, "Service:"},
        {window.trunkIdField, "ID:"},
        {window.transferStartRecordField, "Starting at Record No."},
        {window.radioTrunkList, "Select Trunk List"},
        {window.upperLimitField, "Upper Limit:"},
        {window.lowerLimitField, "Lower Limit:"},
        {window.portList, "Com Port"},
        {window.speedList, "Com Speed"},
        {window.priorityChannelField, "Set Priority on Channel:"},
        {window.priorityBankField, "On Bank No.:"},
        {window.bankNumberField, "Bank"},
        {window.bankNameField, "Bank Name"},
        {window.bankTypeList, "Type"},
    };
    for (const auto& [field, caption] : tied) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Starts at zero for each field, so labels found for one do not count for the next.
        int buddies = 0;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // Compares pointers, so two fields with equal captions are still told apart.
            if (label->buddy() == field) {
                ++buddies;
                EXPECT_EQ(label->text(), caption);
            }
        }
        // Zero means the field has lost its caption; two means two labels claim it, even if both
        // carry the right text.
        EXPECT_EQ(buddies, 1);
    }
    // The loop allowed bankNameField a single label reading "Bank Name"; this pins down that the
    // label is the named heading.
    EXPECT_EQ(window.bankNameHeading->buddy(), window.bankNameField);
}

// Inner parts of compound widgets (a combo box's line edit, a table's scroll bars and header,
// the tab bar's scroll buttons) are named by their owners, not by the program.
bool isPartOfAnotherControl(const QWidget* widget) {
    // Starts at the parent, so a widget is not taken for a part of itself: a combo box on a page
    // gives false, the line edit inside it gives true. The walk ends above the window, where the
    // parent is null.
    for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        // The scroll area case covers item views with their headers and scroll bars. It also
        // covers anything else placed in a scroll area, so a control put there would drop out of
        // the sweep below and lower its count.
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
            qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w)) {
            return true;
        }
    }
    // Reached when no ancestor is one of these containers, as for a scroll bar that stands on a
    // page by itself.
    return false;
}

// Complements the table test: it needs no row to notice a control without a name, and its total
// notices controls that were added or lost.
TEST_F(MainWindowControls, EveryOperableControlHasAProgramNameAndASpokenName) {
    int checked = 0;
    // Holds the names met so far, so that a duplicate shows up at its second use.
    QSet<QString> names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Defines what counts as operable. Line edits count even when read-only, so the displays
        // are included; labels, group boxes and the tab widget are not.
        const bool operable = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                              qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                              qobject_cast<QAbstractSlider*>(widget) ||
                              qobject_cast<QAbstractSpinBox*>(widget);
        if (!operable || isPartOfAnotherControl(widget)) {
            continue;
        }
        // Traces the class, not the object name, because an empty object name is one of the faults
        // looked for here.
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_FALSE(widget->objectName().isEmpty());
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        // Has to come before the insert; the other way round each name would be found as its own
        // duplicate.
        EXPECT_FALSE(names.contains(widget->objectName())) << widget->objectName().toStdString();
        names.insert(widget->objectName());
        // Reached even when the checks above fail, so a missing name does not upset the total as
        // well. Adding or removing an operable control means changing the total and the sum that
        // explains it.
        ++checked;
    }
    // The 24 keys, the 20 bank indicators, 8 display fields and panels, 77 controls around them and
    // the 10 of the Activity page.
    EXPECT_EQ(checked, 139);
}

TEST_F(MainWindowControls, TabPagesAreNamedByTheirTitles) {
    // The order matters: the position in this list is the tab's index, which the ancestor checks
    // below use as bare numbers.
    const QStringList titles{"Frequencies", "Trunk ID's", "Search", "SetUp", "Activity"};
    // Fatal, because with fewer tabs than titles widget(i) would return null and be dereferenced
    // in the loop.
    ASSERT_EQ(window.pageTabs->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(window.pageTabs->tabText(i), titles[i]);
        // The title belongs to the tab, not to the page widget, so the page has to be given the
        // same text as its accessible name separately.
        EXPECT_EQ(window.pageTabs->widget(i)->accessibleName(), titles[i]);
    }
    // isAncestorOf() accepts any depth, so a control may sit in a frame on the page. Index 0 is
    // Frequencies, 1 Trunk ID's, 2 Search and 3 SetUp.
    EXPECT_TRUE(window.pageTabs->widget(0)->isAncestorOf(window.channelGrid));
    EXPECT_TRUE(window.pageTabs->widget(1)->isAncestorOf(window.trunkIdGrid));
    EXPECT_TRUE(window.pageTabs->widget(1)->isAncestorOf(window.transferIdsFrame));
    EXPECT_TRUE(window.pageTabs->widget(2)->isAncestorOf(window.frequencyHitList));
    EXPECT_TRUE(window.pageTabs->widget(2)->isAncestorOf(window.exportHitLogButton));
    EXPECT_TRUE(window.pageTabs->widget(3)->isAncestorOf(window.bankGrid));
    // Narrower than the page checks: the heading must be inside the Bank Data frame itself.
    EXPECT_TRUE(window.bankDataFrame->isAncestorOf(window.bankNameHeading));
}

// The radio's faceplate at the top between two columns of controls, each column read from top to
// bottom in the order given, and the pages below all of them; everything inside the window.
TEST_F(MainWindowControls, TheColumnsFlankTheFaceplateAndThePagesLieBelow) {
    const QRect panel = placeInLayout(window.frontPanel, window);
    const QRect pages = placeInLayout(window.pageTabs, window);
    // rect() starts at (0, 0), the same origin that placeInLayout() gives, so the two can be
    // compared directly.
    const QRect area = window.centralWidget()->rect();
    const struct {
        const char* name;
        std::vector<QWidget*> controls; // top to bottom; two on one line go left to right
        // Chooses which side of the faceplate the column's controls are tested against.
        bool left;
    } columns[] = {
        {"left",
         {window.tuneFrequencyButton, window.tuneFrequencyField, window.autoModeButton,
          window.autoModeIndicator, window.gotoChannelButton, window.gotoChannelField},
         true},
        {"right",
         {window.uploadChannelsButton, window.downloadChannelsButton, window.allBanksOnButton,
          window.unlockAllChannelsButton},
         false},
    };
    for (const auto& column : columns) {
        SCOPED_TRACE(column.name);
        // A default QRect is invalid, which marks the first control of each column as having
        // nothing before it.
        QRect previous;
        for (QWidget* control : column.controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect place = placeInLayout(control, window);
            // Catches a control of no width or height, which could pass the side and order checks
            // without being seen.
            EXPECT_FALSE(place.isEmpty());
            EXPECT_TRUE(area.contains(place));
            // QRect's right() is the last column inside, left + width - 1. A control 10 wide at x
            // = 0 has right() 9, so a faceplate starting at 10 passes and one starting at 9
            // overlaps and fails.
            EXPECT_TRUE(column.left ? place.right() < panel.left() : place.left() > panel.right())
                << "not beside the faceplate";
            EXPECT_LT(place.bottom(), pages.top());
            if (previous.isValid()) {
                // Either wholly below the previous control or on the same line to its right. If
                // the previous one covers rows 20 to 39, the next passes at top 40, or at top 20
                // when it starts to its right. Tops that differ by one pixel on the same line
                // fail.
                EXPECT_TRUE(place.top() > previous.bottom() ||
                            (place.top() == previous.top() && place.left() > previous.right()))
                    << "not below or beside the control before it";
            }
            previous = place;
        }
    }
    // Zero is the first row under the menu bar, as the offset of the central widget is already
    // taken off.
    EXPECT_EQ(panel.top(), 0);
    EXPECT_LT(panel.bottom(), pages.top());
    EXPECT_TRUE(area.contains(panel));
    EXPECT_TRUE(area.contains(pages));
}

TEST_F(MainWindowControls, WindowHasItsCaptionAndStartsAtTheSizeOfItsLayout) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Scanwright For Windows");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Measures the central area alone, without menu bar and status bar, so a change in the height
    // of either does not alter the expected size as long as the window makes room for it.
    EXPECT_EQ(window.centralWidget()->size(), QSize(746, 465));
    EXPECT_EQ(window.delayLockoutPanel->height(), 16);
    EXPECT_EQ(window.modePanel->height(), 16);
}

// Runs the same checks twice, with a message and after clearing it, so it covers both the clock
// giving way and the clock coming back.
TEST_F(MainWindowControls, TheStatusPanelsStayWhileAMessageShowsAndTheClockStepsAside) {
    // Both panels get text first; otherwise the test could not tell a panel that keeps its text
    // from one that was empty all along.
    window.modePanel->setText("SCANNING");
    window.delayLockoutPanel->setText("LO");
    ClockStatusBar& bar = *window.clockStatusBar;
    const QString message = "There is no channel 1001. Type a whole number from 1 to 1000.";
    // The order counts: the message comes first, so the empty string in the second pass really
    // clears something.
    for (const QString& shown : {message, QString()}) {
        SCOPED_TRACE(shown.toStdString());
        // The empty string stands for clearing the bar and is also the expected current message
        // and tool tip afterwards.
        if (shown.isEmpty())
            bar.clearMessage();
        else
            bar.showMessage(shown);
        EXPECT_EQ(bar.currentMessage(), shown);
        EXPECT_TRUE(window.modePanel->isVisible());
        EXPECT_EQ(window.modePanel->text(), "SCANNING");
        EXPECT_TRUE(window.delayLockoutPanel->isVisible());
        EXPECT_EQ(window.delayLockoutPanel->text(), "LO");
        // Date and time are visible exactly when no message shows, hence the comparison with
        // isEmpty() in place of a fixed value.
        EXPECT_EQ(bar.datePanel()->isVisible(), shown.isEmpty());
        EXPECT_EQ(bar.timePanel()->isVisible(), shown.isEmpty());
        // The tool tip carries the full message and must be emptied with it, or an old text would
        // linger over the bar.
        EXPECT_EQ(bar.toolTip(), shown);
        // The room runs from the left edge up to the delay panel and is the same in both passes.
        // With the panel at x = 500 and a bar 20 high it is 500 by 20, columns 0 to 499, so it
        // touches the panel without covering it.
        EXPECT_EQ(bar.messageRoom(), QRect(0, 0, window.delayLockoutPanel->x(), bar.height()));
    }
}

// With no controller and no data files involved, these are the values the window sets by itself.
TEST_F(MainWindowControls, StartsWithEmptyDisplaysAndPresetPriorityFields) {
    // The casts bring the pointers to one type; a braced list of different pointer types would
    // give the loop no element type.
    for (const QLineEdit* field :
         {static_cast<QLineEdit*>(window.frontPanel->channelDisplay),
          static_cast<QLineEdit*>(window.frontPanel->frequencyDisplay),
          static_cast<QLineEdit*>(window.frontPanel->descriptionLine),
          static_cast<QLineEdit*>(window.frontPanel->bankNameLine),
          static_cast<QLineEdit*>(window.delayLockoutPanel), static_cast<QLineEdit*>(window.modePanel),
          window.channelNumberField, window.gotoChannelField, window.tuneFrequencyField}) {
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    }
    EXPECT_EQ(window.priorityChannelField->text(), "1");
    EXPECT_EQ(window.priorityBankField->text(), "1");
    // The bank is shown but cannot be typed, while the channel number next to it accepts input.
    EXPECT_TRUE(window.channelBankField->isReadOnly());
    EXPECT_FALSE(window.channelNumberField->isReadOnly());
    EXPECT_EQ(window.bankNameHeading->text(), "Bank Name");
    EXPECT_EQ(window.channelListHint->text(),
              "Single Click to load a channel in editor.      Double click to set scanner on channel.");
}

TEST_F(MainWindowControls, MenusCarryTheirNamesAndTheLegend) {
    EXPECT_EQ(window.exitAction->objectName(), "mnuExt");
    EXPECT_EQ(window.exitAction->text(), "E&xit");
    EXPECT_EQ(window.readHelpAction->objectName(), "Readhelpmnu");
    EXPECT_EQ(window.readHelpAction->text(), "&Read Help");
    EXPECT_EQ(window.legendMenu->title(), "&Legend");

    QStringList topLevel;
    // Filled in step with topLevel, so the same index in both lists means the same menu entry.
    QList<QKeySequence> mnemonics;
    for (const QAction* action : window.menuBar()->actions()) {
        topLevel << action->text();
        // Gives the Alt key marked by the ampersand: "E&xit" yields Alt+X. An entry without a mark
        // yields an empty sequence and fails the comparison below.
        mnemonics << QKeySequence::mnemonic(action->text());
    }
    // Compares the whole list, so an added, missing or moved entry fails as well as a changed
    // text.
    EXPECT_EQ(topLevel, (QStringList{"E&xit", "&Edit", "&Legend", "&View", "&Radio", "&Help"}));
    // Each Alt key reaches one entry: Alt+E the Edit menu, Alt+X Exit.
    EXPECT_EQ(mnemonics,
              (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::ALT | Qt::Key_E),
                                   QKeySequence(Qt::ALT | Qt::Key_L), QKeySequence(Qt::ALT | Qt::Key_V),
                                   QKeySequence(Qt::ALT | Qt::Key_R), QKeySequence(Qt::ALT | Qt::Key_H)}));
    EXPECT_EQ(window.exitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(window.messagesAction->objectName(), "mnuMessages");
    EXPECT_EQ(window.messagesAction->text(), "Messages");
    EXPECT_EQ(window.helpMenu->objectName(), "mnuHelp");
    EXPECT_EQ(window.aboutAction->objectName(), "mnuAbout");

    QStringList legend;
    for (const QAction* action : window.legendMenu->actions()) {
        // A separator is written as a dash, so its place between the trunking and the delay
        // entries is checked along with the texts.
        legend << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(legend,
              (QStringList{"TN - Trunking On", "TF - Trunking Off", "-", "DN - Delay On", "DF - Delay Off"}));
}

} // namespace
} // namespace scanwright
