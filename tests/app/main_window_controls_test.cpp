/*
 * Checks the main window from the outside: names, captions, spoken names, label ties, layout,
 * status bar, start values and menus. The tests reach widgets through accessor functions that take
 * the window, such as channelGrid(window), and compare what they find with literal expected
 * values. One fixture builds and shows a window for each test, so text or messages set in one test
 * do not reach another. Two tests complement each other: one goes from a table of expected
 * controls to the window, the other walks the window's whole widget tree and asks that whatever
 * can be operated has a name.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/device_choice_list.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_window.h"
#include "window_controls.h"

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
    // Both points are mapped into window coordinates first and then subtracted, which cancels the
    // height of the menu bar. If the central widget starts at (0, 22) and a control at (10, 52),
    // the result starts at (10, 30). The control must be a descendant of the window, as mapTo()
    // requires of its target.
    const QPoint origin = window.centralWidget()->mapTo(&window, QPoint(0, 0));
    return {control->mapTo(&window, QPoint(0, 0)) - origin, control->size()};
}

// GoogleTest constructs a new fixture object for every TEST_F, so each test gets its own window
// and may change it freely.
class MainWindowControls : public testing::Test {
protected:
    void SetUp() override {
        // The geometry tests need this because a layout is not applied until its window is shown.
        // The status bar test needs it too: isVisible() stays false for a child as long as its
        // window is hidden.
        window.show(); // lays out the menu bar and the status bar
    }
    // Owns the whole widget tree. Pointers handed out by the accessors are valid only as long as
    // this fixture lives.
    MainWindow window;
};

// One row of expectations for one widget. The widget pointer is borrowed from the window, and
// nothing here deletes it.
struct Control {
    QWidget* widget;
    // Expected to be unique among all widgets of the window. It also labels failures, since
    // captions repeat: three buttons read "Search" and three read "Update".
    const char* objectName;
    // Compared through inherits(), so a subclass of the named class passes as well. Classes inside
    // a namespace need the qualified name, as in "scanwright::FrontPanel", because that is how the
    // meta-object records them.
    const char* className;
    QString caption; // a button's text or a frame's title; empty where the control has none
    // Empty means that the spoken name is not compared, not that it must be empty.
    QString spoken;  // accessible name
};

// The table is built anew from the window passed in, so its rows must not outlive that window. The
// spoken name may say more than the caption: two buttons both read "Apply", and only "Apply port
// settings" and "Apply priority channel" tell them apart for a screen reader. A new row is covered
// by the test below without further changes.
std::vector<Control> controlsOf(MainWindow& w) {
    return {
        {tuneFrequencyButton(w), "Command27", "QPushButton", "Tune Frequency", "Tune Frequency"},
        {tuneFrequencyField(w), "Text19", "QLineEdit", "", "Tune Frequency MHz"},
        {autoModeButton(w), "Command17", "QPushButton", "Auto Mode", "Auto Mode"},
        {autoModeIndicator(w), "Text25", "QLineEdit", "", "Auto mode indicator"},
        {gotoChannelButton(w), "Command26", "QPushButton", "Goto Channel", "Goto Channel"},
        {gotoChannelField(w), "Text6", "QLineEdit", "", "Goto Channel number"},
        {uploadChannelsButton(w), "Command14", "QPushButton", "Upload Channels", "Upload Channels"},
        {downloadChannelsButton(w), "Command13", "QPushButton", "Download Channels", "Download Channels"},
        {allBanksOnButton(w), "Command10", "QPushButton", "Turn On All Banks", "Turn On All Banks"},
        {unlockAllChannelsButton(w), "Command9", "QPushButton", "Unlock All Channels", "Unlock All Channels"},
        {frontPanel(w), "Frame3", "scanwright::FrontPanel", "", "Radio"},
        {frontPanel(w)->channelDisplay, "Text7", "QLineEdit", "", "CH."},
        {frontPanel(w)->frequencyDisplay, "Text8", "QLineEdit", "", "MHZ"},
        {frontPanel(w)->descriptionLine, "Text10", "QLineEdit", "", "Description line"},
        {frontPanel(w)->bankNameLine, "Text20", "QLineEdit", "", "Bank name line"},
        {pageTabs(w), "SSTab1", "QTabWidget", "", ""},
        // Frequencies
        {channelNumberField(w), "Text1", "QLineEdit", "", "Chan:"},
        {channelBankField(w), "Text2", "QLineEdit", "", "Bank:"},
        {channelFrequencyField(w), "Text3", "QLineEdit", "", "Frequency:"},
        {channelCallSignField(w), "Text4", "QLineEdit", "", "Callsign:"},
        {channelTypeList(w), "Combo1", "QComboBox", "", "Type:"},
        {channelDescriptionField(w), "Text5", "QLineEdit", "", "Description:"},
        {channelStepper(w), "HScroll1", "QScrollBar", "", "Channel record"},
        {updateChannelButton(w), "Command5", "QPushButton", "Update", "Update"},
        {deleteChannelButton(w), "Command3", "QPushButton", "Delete", "Delete"},
        {saveChannelFileButton(w), "Command2", "QPushButton", "Save File", "Save File"},
        {newChannelFileButton(w), "Command8", "QPushButton", "New File", "New File"},
        {printChannelsButton(w), "Command4", "QPushButton", "Print", "Print"},
        {gotoRecordButton(w), "Command7", "QPushButton", "Goto", "Goto"},
        {gotoRecordField(w), "Text17", "QLineEdit", "", "Goto record"},
        {channelListHint(w), "Label76", "QLabel", "", ""},
        {channelGrid(w), "Grid1", "QTableView", "", "Channel list"},
        // Trunk ID's
        {trunkIdRecordField(w), "Text18", "QLineEdit", "", "Rec:"},
        {trunkIdServiceField(w), "Text14", "QLineEdit", "", "Service:"},
        {trunkIdField(w), "Text16", "QLineEdit", "", "ID:"},
        {trunkIdStepper(w), "HScroll2", "QScrollBar", "", "Trunk ID record"},
        {updateTrunkIdButton(w), "Command24", "QPushButton", "Update", "Update"},
        {deleteTrunkIdButton(w), "Command23", "QPushButton", "Delete", "Delete"},
        {saveTrunkIdFileButton(w), "Command1", "QPushButton", "Save File", "Save File"},
        {trunkIdGrid(w), "Grid2", "QTableView", "", "Trunk ID list"},
        {transferIdsFrame(w), "Frame6", "QGroupBox", "Transfer ID's", ""},
        {transferStartRecordField(w), "Text24", "QLineEdit", "", "Starting at Record No."},
        {radioTrunkList(w), "Combo2", "QComboBox", "", "Select Trunk List"},
        {uploadTrunkIdsButton(w), "Command12", "QPushButton", "Upload", "Upload"},
        {downloadTrunkIdsButton(w), "Command16", "QPushButton", "Download", "Download"},
        {transferHint(w), "Label79", "QLabel", "", ""},
        // Search
        {manualSearchFrame(w), "Frame1", "QGroupBox", "Manual Search", ""},
        {upperLimitField(w), "Text12", "QLineEdit", "", "Upper Limit:"},
        {lowerLimitField(w), "Text11", "QLineEdit", "", "Lower Limit:"},
        {manualSearchButton(w), "Command11", "QPushButton", "Search", "Search"},
        {serviceSearchFrame(w), "Frame4", "QGroupBox", "Service Search", ""},
        {serviceBandList(w), "Combo3", "QComboBox", "", "Service band"},
        {serviceSearchButton(w), "Command25", "QPushButton", "Search", "Search"},
        {frequencySearchFrame(w), "Frame7", "QGroupBox", "Frequency Search", ""},
        {frequencyHitList(w), "List1", "QListView", "", "Frequency hits"},
        {saveFrequencyHitsButton(w), "Command19", "QPushButton", "Save List", "Save List"},
        {clearFrequencyHitsButton(w), "Command18", "QPushButton", "Clear List", "Clear List"},
        {stepUpButton(w), "SSCommand1", "QToolButton", "", "Step up"},
        {stepDownButton(w), "SSCommand2", "QToolButton", "", "Step down"},
        {frequencyLockOutButton(w), "Command6", "QPushButton", "Lock Out", "Lock Out"},
        {frequencyHoldButton(w), "Command33", "QPushButton", "Hold", "Hold"},
        {idSearchFrame(w), "Frame2", "QGroupBox", "ID Search", ""},
        {idHitList(w), "List2", "QListView", "", "ID hits"},
        {idSearchButton(w), "Command28", "QPushButton", "Search", "Search"},
        {clearIdHitsButton(w), "Command29", "QPushButton", "Clear List", "Clear List"},
        {saveIdHitsButton(w), "Command30", "QPushButton", "Save List", "Save List"},
        {idResumeButton(w), "Command31", "QPushButton", "Resume", "Resume"},
        {idHoldButton(w), "Command32", "QPushButton", "Hold", "Hold"},
        {idTrunkButton(w), "Command15", "QPushButton", "TRUNK", "TRUNK"},
        {exportHitLogButton(w), "exportHitLogButton", "QPushButton", "Export Hit Log...",
         "Export Hit Log..."},
        // SetUp
        {portList(w), "Combo5", "QComboBox", "", "Com Port"},
        {speedList(w), "Combo6", "QComboBox", "", "Com Speed"},
        {applyPortButton(w), "Command21", "QPushButton", "Apply", "Apply port settings"},
        {portDeviceList(w), "ComboDevice", "scanwright::DeviceChoiceList", "", "Device"},
        {priorityChannelField(w), "Text13", "QLineEdit", "", "Set Priority on Channel:"},
        {priorityBankField(w), "Text15", "QLineEdit", "", "On Bank No.:"},
        {applyPriorityButton(w), "Command22", "QPushButton", "Apply", "Apply priority channel"},
        {trunkTypeNote(w), "Label77", "QLabel", "", ""},
        {bankDataFrame(w), "Frame5", "QGroupBox", "Bank Data", ""},
        {bankNumberField(w), "Text22", "QLineEdit", "", "Bank"},
        {bankNameField(w), "Text23", "QLineEdit", "", "Bank Name"},
        {bankNameHeading(w), "Label40", "QLabel", "", ""},
        {bankTypeList(w), "Combo4", "QComboBox", "", "Type"},
        {updateBankButton(w), "Command36", "QPushButton", "Update", "Update"},
        {bankGrid(w), "Grid3", "QTableView", "", "Bank list"},
        // Bottom line
        {clockStatusBar(w), "StatusBar1", "QStatusBar", "", ""},
        {delayLockoutPanel(w), "SSPanel25", "QLineEdit", "", "Delay and lockout"},
        {modePanel(w), "SSPanel26", "QLineEdit", "", "Mode"},
        {radioPanel(w), "SSPanelRadio", "QLineEdit", "", "Radio"},
    };
}

TEST_F(MainWindowControls, EveryControlHasItsProgramNameClassCaptionAndSpokenName) {
    for (const Control& c : controlsOf(window)) {
        SCOPED_TRACE(c.objectName);
        // ASSERT rather than EXPECT: the checks after it dereference the pointer, so a null has to
        // end the test here. Rows after a null one are therefore not examined in that run.
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->objectName(), QString::fromLatin1(c.objectName));
        // findChildren() searches all levels, so this fails if a second widget anywhere in the
        // window carries the same name, even when the accessor returned the right one.
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromLatin1(c.objectName)).size(), 1);
        EXPECT_TRUE(c.widget->inherits(c.className)) << c.widget->metaObject()->className();
        // The caption is compared only for buttons and group boxes. For a button an empty caption
        // is an expectation too: the rows of "SSCommand1" and "SSCommand2" require that these tool
        // buttons show no text. For fields, lists and labels the column is ignored.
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

TEST_F(MainWindowControls, FieldsAreTiedToTheCaptionShownWithThem) {
    // Pairs each field with the exact text of its label, colon included: the channel's list
    // belongs to "Type:", the bank's to "Type".
    const std::pair<QWidget*, QString> tied[] = {
        {channelNumberField(window), "Chan:"},
        {channelBankField(window), "Bank:"},
        {channelFrequencyField(window), "Frequency:"},
        {channelCallSignField(window), "Callsign:"},
        {channelTypeList(window), "Type:"},
        {channelDescriptionField(window), "Description:"},
        {trunkIdRecordField(window), "Rec:"},
        {trunkIdServiceField(window), "Service:"},
        {trunkIdField(window), "ID:"},
        {transferStartRecordField(window), "Starting at Record No."},
        {radioTrunkList(window), "Select Trunk List"},
        {upperLimitField(window), "Upper Limit:"},
        {lowerLimitField(window), "Lower Limit:"},
        {portList(window), "Com Port"},
        {speedList(window), "Com Speed"},
        {priorityChannelField(window), "Set Priority on Channel:"},
        {priorityBankField(window), "On Bank No.:"},
        {bankNumberField(window), "Bank"},
        {bankNameField(window), "Bank Name"},
        {bankTypeList(window), "Type"},
    };
    for (const auto& [field, caption] : tied) {
        SCOPED_TRACE(field->objectName().toStdString());
        int buddies = 0;
        // The search runs from the labels to the field because the tie is stored in
        // QLabel::buddy(); a field has no link back to its label.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() == field) {
                ++buddies;
                EXPECT_EQ(label->text(), caption);
            }
        }
        // Zero would mean that no label leads to the field, two that more than one claims it.
        // Counting is what catches the first case, as the text comparison inside the loop never
        // runs then.
        EXPECT_EQ(buddies, 1);
    }
    // Together with the count of one for the same field above, this makes the heading the only
    // label tied to the bank name field.
    EXPECT_EQ(bankNameHeading(window)->buddy(), bankNameField(window));
}

// Inner parts of compound widgets (a combo box's line edit, a table's scroll bars and header,
// the tab bar's scroll buttons) are named by their owners, not by the program.
bool isPartOfAnotherControl(const QWidget* widget) {
    // The walk starts at the parent, so a combo box or table does not count as a part of itself
    // and is still checked, while its inner widgets are skipped. A table's header is an item view
    // in its own right and would otherwise be asked for a name. The scroll area test matches any
    // depth: controls placed inside a QScrollArea would be skipped as well and drop out of the
    // total below.
    for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
            qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w)) {
            return true;
        }
    }
    return false;
}

TEST_F(MainWindowControls, EveryOperableControlHasAProgramNameAndASpokenName) {
    int checked = 0;
    QSet<QString> names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // These base classes decide what counts as operable. Labels, group boxes, the tab widget
        // and the status bar match none of them, so they are left to the table of expected
        // controls.
        const bool operable = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                              qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                              qobject_cast<QAbstractSlider*>(widget) ||
                              qobject_cast<QAbstractSpinBox*>(widget);
        if (!operable || isPartOfAnotherControl(widget)) {
            continue;
        }
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_FALSE(widget->objectName().isEmpty());
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        // The lookup has to come before the insert, otherwise each name would be found as its own
        // duplicate. The second widget with a given name is the one reported.
        EXPECT_FALSE(names.contains(widget->objectName())) << widget->objectName().toStdString();
        names.insert(widget->objectName());
        ++checked;
    }
    // The 24 keys, the 20 bank indicators, 8 display fields and panels, 77 controls around them and
    // the 10 of the Activity page.
    EXPECT_EQ(checked, 139);
}

TEST_F(MainWindowControls, TabPagesAreNamedByTheirTitles) {
    const QStringList titles{"Frequencies", "Trunk ID's", "Search", "SetUp", "Activity"};
    // Has to stop the test on a mismatch, because widget(i) returns null for an index without a
    // page and the loop dereferences it.
    ASSERT_EQ(pageTabs(window)->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(pageTabs(window)->tabText(i), titles[i]);
        EXPECT_EQ(pageTabs(window)->widget(i)->accessibleName(), titles[i]);
    }
    // One or two landmark controls per page show that the title sits on the right content.
    // Checking the titles alone would not notice two pages with swapped contents.
    EXPECT_TRUE(pageTabs(window)->widget(0)->isAncestorOf(channelGrid(window)));
    EXPECT_TRUE(pageTabs(window)->widget(1)->isAncestorOf(trunkIdGrid(window)));
    EXPECT_TRUE(pageTabs(window)->widget(1)->isAncestorOf(transferIdsFrame(window)));
    EXPECT_TRUE(pageTabs(window)->widget(2)->isAncestorOf(frequencyHitList(window)));
    EXPECT_TRUE(pageTabs(window)->widget(2)->isAncestorOf(exportHitLogButton(window)));
    EXPECT_TRUE(pageTabs(window)->widget(3)->isAncestorOf(bankGrid(window)));
    EXPECT_TRUE(bankDataFrame(window)->isAncestorOf(bankNameHeading(window)));
}

// The radio's faceplate at the top between two columns of controls, each column read from top to
// bottom in the order given, and the pages below all of them; everything inside the window.
TEST_F(MainWindowControls, TheColumnsFlankTheFaceplateAndThePagesLieBelow) {
    const QRect panel = placeInLayout(frontPanel(window), window);
    const QRect pages = placeInLayout(pageTabs(window), window);
    const QRect area = window.centralWidget()->rect();
    const struct {
        const char* name;
        std::vector<QWidget*> controls; // top to bottom; two on one line go left to right
        bool left;
    } columns[] = {
        {"left",
         {tuneFrequencyButton(window), tuneFrequencyField(window), autoModeButton(window),
          autoModeIndicator(window), gotoChannelButton(window), gotoChannelField(window)},
         true},
        {"right",
         {uploadChannelsButton(window), downloadChannelsButton(window), allBanksOnButton(window),
          unlockAllChannelsButton(window)},
         false},
    };
    for (const auto& column : columns) {
        SCOPED_TRACE(column.name);
        // A default QRect is not valid, so the first control of each column is not compared with a
        // predecessor.
        QRect previous;
        for (QWidget* control : column.controls) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect place = placeInLayout(control, window);
            EXPECT_FALSE(place.isEmpty());
            EXPECT_TRUE(area.contains(place));
            // QRect::right() is the last column inside the rectangle, that is left + width - 1.
            // With the faceplate starting at x = 200, a control ending at 199 touches it without
            // overlapping and passes; one ending at 200 fails.
            EXPECT_TRUE(column.left ? place.right() < panel.left() : place.left() > panel.right())
                << "not beside the faceplate";
            EXPECT_LT(place.bottom(), pages.top());
            if (previous.isValid()) {
                // Either strictly below the previous control or on the same line to its right.
                // After a control with top 10 and height 20, whose bottom() is 29, the next may
                // start at 30 or lower; to count as beside it, its top must be exactly 10. A field
                // merely centred on its button's line with a different top would fail.
                EXPECT_TRUE(place.top() > previous.bottom() ||
                            (place.top() == previous.top() && place.left() > previous.right()))
                    << "not below or beside the control before it";
            }
            previous = place;
        }
    }
    EXPECT_EQ(panel.top(), 0);
    EXPECT_LT(panel.bottom(), pages.top());
    EXPECT_TRUE(area.contains(panel));
    EXPECT_TRUE(area.contains(pages));
}

TEST_F(MainWindowControls, WindowHasItsCaptionAndStartsAtTheSizeOfItsLayout) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Scanwright For Windows");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The size of the area below the menu bar and above the status bar, not of the whole window,
    // so the heights of those two bars do not enter into it.
    EXPECT_EQ(window.centralWidget()->size(), QSize(746, 465));
    EXPECT_EQ(delayLockoutPanel(window)->height(), 16);
    EXPECT_EQ(modePanel(window)->height(), 16);
}

TEST_F(MainWindowControls, TheStatusPanelsStayWhileAMessageShowsAndTheClockStepsAside) {
    modePanel(window)->setText("SCANNING");
    delayLockoutPanel(window)->setText("LO");
    ClockStatusBar& bar = *clockStatusBar(window);
    const QString message = "There is no channel 1001. Type a whole number from 1 to 1000.";
    // The order matters: the message comes first so that the empty second pass can prove that
    // clearing it brings the date and time back. The mode and lockout texts are set once before
    // the loop and must survive both passes.
    for (const QString& shown : {message, QString()}) {
        SCOPED_TRACE(shown.toStdString());
        if (shown.isEmpty())
            bar.clearMessage();
        else
            bar.showMessage(shown);
        EXPECT_EQ(bar.currentMessage(), shown);
        EXPECT_TRUE(modePanel(window)->isVisible());
        EXPECT_EQ(modePanel(window)->text(), "SCANNING");
        EXPECT_TRUE(delayLockoutPanel(window)->isVisible());
        EXPECT_EQ(delayLockoutPanel(window)->text(), "LO");
        // The date and time are visible exactly when no message shows, while the tooltip follows
        // the message and is empty again once it is cleared.
        EXPECT_EQ(bar.datePanel()->isVisible(), shown.isEmpty());
        EXPECT_EQ(bar.timePanel()->isVisible(), shown.isEmpty());
        EXPECT_EQ(bar.toolTip(), shown);
        // The room for a message runs from the left edge of the bar up to the lockout panel, over
        // its full height. With that panel at x = 500 and a bar 20 high it is QRect(0, 0, 500,
        // 20), so its last column is 499 and it never reaches under the panel.
        EXPECT_EQ(bar.messageRoom(), QRect(0, 0, delayLockoutPanel(window)->x(), bar.height()));
    }
}

TEST_F(MainWindowControls, StartsWithEmptyDisplaysAndPresetPriorityFields) {
    // The casts give the entries one common type, since a braced list in a range-based for needs
    // identical element types. The last three accessors need no cast.
    for (const QLineEdit* field :
         {static_cast<QLineEdit*>(frontPanel(window)->channelDisplay),
          static_cast<QLineEdit*>(frontPanel(window)->frequencyDisplay),
          static_cast<QLineEdit*>(frontPanel(window)->descriptionLine),
          static_cast<QLineEdit*>(frontPanel(window)->bankNameLine),
          static_cast<QLineEdit*>(delayLockoutPanel(window)), static_cast<QLineEdit*>(modePanel(window)),
          channelNumberField(window), gotoChannelField(window), tuneFrequencyField(window)}) {
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    }
    EXPECT_EQ(priorityChannelField(window)->text(), "1");
    EXPECT_EQ(priorityBankField(window)->text(), "1");
    // The bank is only displayed for a channel record, while the channel number beside it can be
    // typed.
    EXPECT_TRUE(channelBankField(window)->isReadOnly());
    EXPECT_FALSE(channelNumberField(window)->isReadOnly());
    EXPECT_EQ(bankNameHeading(window)->text(), "Bank Name");
    // Compared character by character, including the run of spaces between the two sentences.
    EXPECT_EQ(channelListHint(window)->text(),
              "Single Click to load a channel in editor.      Double click to set scanner on channel.");
}

TEST_F(MainWindowControls, MenusCarryTheirNamesAndTheLegend) {
    EXPECT_EQ(exitAction(window)->objectName(), "mnuExt");
    EXPECT_EQ(exitAction(window)->text(), "E&xit");
    EXPECT_EQ(readHelpAction(window)->objectName(), "Readhelpmnu");
    EXPECT_EQ(readHelpAction(window)->text(), "&Read Help");
    EXPECT_EQ(legendMenu(window)->title(), "&Legend");

    QStringList topLevel;
    QList<QKeySequence> mnemonics;
    for (const QAction* action : window.menuBar()->actions()) {
        topLevel << action->text();
        // mnemonic() turns the letter after the ampersand into an Alt shortcut: "E&xit" gives
        // Alt+X. Written as "&Exit" it would give Alt+E, the key of the Edit menu, and Qt treats a
        // key with two owners as ambiguous.
        mnemonics << QKeySequence::mnemonic(action->text());
    }
    // Both lists follow the order of the menu bar, so moving an entry means changing the titles
    // here and the keys below in step.
    EXPECT_EQ(topLevel, (QStringList{"E&xit", "&Edit", "&Legend", "&View", "&Radio", "&Help"}));
    // Each Alt key reaches one entry: Alt+E the Edit menu, Alt+X Exit.
    EXPECT_EQ(mnemonics,
              (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::ALT | Qt::Key_E),
                                   QKeySequence(Qt::ALT | Qt::Key_L), QKeySequence(Qt::ALT | Qt::Key_V),
                                   QKeySequence(Qt::ALT | Qt::Key_R), QKeySequence(Qt::ALT | Qt::Key_H)}));
    EXPECT_EQ(exitAction(window)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(messagesAction(window)->objectName(), "mnuMessages");
    EXPECT_EQ(messagesAction(window)->text(), "Messages");
    EXPECT_EQ(helpMenu(window)->objectName(), "mnuHelp");
    EXPECT_EQ(aboutAction(window)->objectName(), "mnuAbout");

    QStringList legend;
    for (const QAction* action : legendMenu(window)->actions()) {
        // A separator is recorded as "-" so that its position between the trunking and the delay
        // entries is compared along with the texts.
        legend << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(legend,
              (QStringList{"TN - Trunking On", "TF - Trunking Off", "-", "DN - Delay On", "DF - Delay Off"}));
}

} // namespace
} // namespace scanwright
