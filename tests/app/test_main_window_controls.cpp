/*
 * Checks the main window as it is built, with no radio and no controller behind it: names,
 * classes, captions, accessible names, label ties, tab pages, positions and starting contents.
 * Each test gets a new window that is shown first, because positions hold only after the layout
 * has run. The controls are looked at from two sides: a table states what is expected of each
 * listed control, and a walk over the window's widgets finds operable ones by class and counts
 * them, so that one missing from the table is still noticed. Positions are written in twips and
 * compared in pixels below the menu bar.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_window.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Fifteen twips make one pixel at 96 dots per inch (1440 / 96). The division drops any remainder,
// so values should be multiples of 15: a width of 1095 gives 73 and a height of 495 gives 33.
QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

// Where a control sits in the window's twip layout: relative to the area below the menu bar.
QRect placeInLayout(const QWidget* control, const MainWindow& window) {
    // Both points are mapped to the window before they are subtracted, so the menu bar's height
    // cancels out. This also places controls that are not inside the central widget, but the
    // control must be a descendant of the window, as mapTo requires.
    const QPoint origin = window.centralWidget()->mapTo(&window, QPoint(0, 0));
    return {control->mapTo(&window, QPoint(0, 0)) - origin, control->size()};
}

// The window is a plain member, so each test builds its own and no text or selection carries over
// from another test.
class MainWindowControls : public testing::Test {
protected:
    void SetUp() override {
        window.show(); // lays out the menu bar and the status bar
    }
    MainWindow window;
};

// One row of expectations. An empty spoken name means that the accessible name is not checked, but
// an empty caption is still compared for buttons and group boxes: the step buttons, for example,
// must have no text.
struct Control {
    QWidget* widget;
    const char* objectName;
    // Compared through inherits(), so a subclass of the named class passes too. A class in a
    // namespace needs its full name here, as in "scanwright::FrontPanel", because that is how Qt's
    // meta-object names it.
    const char* className;
    QString caption; // a button's text or a frame's title; empty where the control has none
    QString spoken;  // accessible name
};

// The pointers belong to the window and are valid only as long as it lives. Where two buttons
// share a caption, the spoken name can tell them apart: command21 and command22 both show "Apply"
// but are read out as "Apply port settings" and "Apply priority channel".
std::vector<Control> controlsOf(MainWindow& w) {
    return {
        {w.command27, "Command27", "QPushButton", "Tune Frequency", "Tune Frequency"},
        {w.text19, "Text19", "QLineEdit", "", "Tune Frequency MHz"},
        {w.command17, "Command17", "QPushButton", "Auto Mode", "Auto Mode"},
        {w.text25, "Text25", "QLineEdit", "", "Auto mode indicator"},
        {w.command26, "Command26", "QPushButton", "Goto Channel", "Goto Channel"},
        {w.text6, "Text6", "QLineEdit", "", "Goto Channel number"},
        {w.command14, "Command14", "QPushButton", "Upload Channels", "Upload Channels"},
        {w.command13, "Command13", "QPushButton", "Download Channels", "Download Channels"},
        {w.command10, "Command10", "QPushButton", "Turn On All Banks", "Turn On All Banks"},
        {w.command9, "Command9", "QPushButton", "Unlock All Channels", "Unlock All Channels"},
        {w.frame3, "Frame3", "scanwright::FrontPanel", "", "Radio"},
        {w.text7, "Text7", "QLineEdit", "", "CH."},
        {w.text8, "Text8", "QLineEdit", "", "MHZ"},
        {w.text10, "Text10", "QLineEdit", "", "Description line"},
        {w.text20, "Text20", "QLineEdit", "", "Bank name line"},
        {w.ssTab1, "SSTab1", "QTabWidget", "", ""},
        // Frequencies
        {w.text1, "Text1", "QLineEdit", "", "Chan:"},
        {w.text2, "Text2", "QLineEdit", "", "Bank:"},
        {w.text3, "Text3", "QLineEdit", "", "Frequency:"},
        {w.text4, "Text4", "QLineEdit", "", "Callsign:"},
        {w.combo1, "Combo1", "QComboBox", "", "Type:"},
        {w.text5, "Text5", "QLineEdit", "", "Description:"},
        {w.hScroll1, "HScroll1", "QScrollBar", "", "Channel record"},
        {w.command5, "Command5", "QPushButton", "Update", "Update"},
        {w.command3, "Command3", "QPushButton", "Delete", "Delete"},
        {w.command2, "Command2", "QPushButton", "Save File", "Save File"},
        {w.command8, "Command8", "QPushButton", "New File", "New File"},
        {w.command4, "Command4", "QPushButton", "Print", "Print"},
        {w.command7, "Command7", "QPushButton", "Goto", "Goto"},
        {w.text17, "Text17", "QLineEdit", "", "Goto record"},
        {w.label76, "Label76", "QLabel", "", ""},
        {w.grid1, "Grid1", "QTableView", "", "Channel list"},
        // Trunk ID's
        {w.text18, "Text18", "QLineEdit", "", "Rec:"},
        {w.text14, "Text14", "QLineEdit", "", "Service:"},
        {w.text16, "Text16", "QLineEdit", "", "ID:"},
        {w.hScroll2, "HScroll2", "QScrollBar", "", "Trunk ID record"},
        {w.command24, "Command24", "QPushButton", "Update", "Update"},
        {w.command23, "Command23", "QPushButton", "Delete", "Delete"},
        {w.command1, "Command1", "QPushButton", "Save File", "Save File"},
        {w.grid2, "Grid2", "QTableView", "", "Trunk ID list"},
        {w.frame6, "Frame6", "QGroupBox", "Transfer ID's", ""},
        {w.text24, "Text24", "QLineEdit", "", "Starting at Record No."},
        {w.combo2, "Combo2", "QComboBox", "", "Select Trunk List"},
        {w.command12, "Command12", "QPushButton", "Upload", "Upload"},
        {w.command16, "Command16", "QPushButton", "Download", "Download"},
        {w.label79, "Label79", "QLabel", "", ""},
        // Search
        {w.frame1, "Frame1", "QGroupBox", "Manual Search", ""},
        {w.text12, "Text12", "QLineEdit", "", "Upper Limit:"},
        {w.text11, "Text11", "QLineEdit", "", "Lower Limit:"},
        {w.command11, "Command11", "QPushButton", "Search", "Search"},
        {w.frame4, "Frame4", "QGroupBox", "Service Search", ""},
        {w.combo3, "Combo3", "QComboBox", "", "Service band"},
        {w.command25, "Command25", "QPushButton", "Search", "Search"},
        {w.frame7, "Frame7", "QGroupBox", "Frequency Search", ""},
        {w.list1, "List1", "QListWidget", "", "Frequency hits"},
        {w.command19, "Command19", "QPushButton", "Save List", "Save List"},
        {w.command18, "Command18", "QPushButton", "Clear List", "Clear List"},
        {w.ssCommand1, "SSCommand1", "QToolButton", "", "Step up"},
        {w.ssCommand2, "SSCommand2", "QToolButton", "", "Step down"},
        {w.command6, "Command6", "QPushButton", "Lock Out", "Lock Out"},
        {w.command33, "Command33", "QPushButton", "Hold", "Hold"},
        {w.frame2, "Frame2", "QGroupBox", "ID Search", ""},
        {w.list2, "List2", "QListWidget", "", "ID hits"},
        {w.command28, "Command28", "QPushButton", "Search", "Search"},
        {w.command29, "Command29", "QPushButton", "Clear List", "Clear List"},
        {w.command30, "Command30", "QPushButton", "Save List", "Save List"},
        {w.command31, "Command31", "QPushButton", "Resume", "Resume"},
        {w.command32, "Command32", "QPushButton", "Hold", "Hold"},
        {w.command15, "Command15", "QPushButton", "TRUNK", "TRUNK"},
        {w.text21, "Text21", "QLineEdit", "", "Search working text"},
        // SetUp
        {w.combo5, "Combo5", "QComboBox", "", "Com Port"},
        {w.combo6, "Combo6", "QComboBox", "", "Com Speed"},
        {w.command21, "Command21", "QPushButton", "Apply", "Apply port settings"},
        {w.text13, "Text13", "QLineEdit", "", "Set Priority on Channel:"},
        {w.text15, "Text15", "QLineEdit", "", "On Bank No.:"},
        {w.command22, "Command22", "QPushButton", "Apply", "Apply priority channel"},
        {w.label77, "Label77", "QLabel", "", ""},
        {w.frame5, "Frame5", "QGroupBox", "Bank Data", ""},
        {w.text22, "Text22", "QLineEdit", "", "Bank"},
        {w.text23, "Text23", "QLineEdit", "", "Bank Name"},
        {w.label40, "Label40", "QLabel", "", ""},
        {w.combo4, "Combo4", "QComboBox", "", "Type"},
        {w.command36, "Command36", "QPushButton", "Update", "Update"},
        {w.grid3, "Grid3", "QTableView", "", "Bank list"},
        // Bottom line
        {w.statusBar1, "StatusBar1", "QStatusBar", "", ""},
        {w.ssPanel25, "SSPanel25", "QLineEdit", "", "Delay and lockout"},
        {w.ssPanel26, "SSPanel26", "QLineEdit", "", "Mode"},
        {w.text9, "Text9", "QLineEdit", "", "Last search read"},
    };
}

TEST_F(MainWindowControls, EveryControlHasItsProgramNameClassCaptionAndSpokenName) {
    for (const Control& c : controlsOf(window)) {
        SCOPED_TRACE(c.objectName);
        // A fatal check, because the lines below use the pointer. It ends the whole test, so the
        // rows after a null control are not looked at.
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->objectName(), QString::fromLatin1(c.objectName));
        // Exactly one widget may carry the name; with a second one, a lookup by name could return
        // the wrong widget.
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromLatin1(c.objectName)).size(), 1);
        EXPECT_TRUE(c.widget->inherits(c.className)) << c.widget->metaObject()->className();
        // The cast gives null for anything that is not a button, so other controls skip the
        // caption check. Group boxes are handled the same way below, with their title.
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

// A label's buddy is the field it describes, so the tie has to be right as well as the text.
// Captions such as "Bank" and "Bank Name" are close enough to be swapped by mistake.
TEST_F(MainWindowControls, FieldsAreTiedToTheCaptionShownWithThem) {
    const std::pair<QWidget*, QString> tied[] = {
        {window.text1, "Chan:"},
        {window.text2, "Bank:"},
        {window.text3, "Frequency:"},
        {window.text4, "Callsign:"},
        {window.combo1, "Type:"},
        {window.text5, "Description:"},
        {window.text18, "Rec:"},
        {window.text14, "Service:"},
        {window.text16, "ID:"},
        {window.text24, "Starting at Record No."},
        {window.combo2, "Select Trunk List"},
        {window.text12, "Upper Limit:"},
        {window.text11, "Lower Limit:"},
        {window.combo5, "Com Port"},
        {window.combo6, "Com Speed"},
        {window.text13, "Set Priority on Channel:"},
        {window.text15, "On Bank No.:"},
        {window.text22, "Bank"},
        {window.text23, "Bank Name"},
        {window.combo4, "Type"},
    };
    for (const auto& [field, caption] : tied) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Labels are counted instead of stopping at the first match: 0 means the field has no
        // caption tied to it, and 2 means that two labels claim it.
        int buddies = 0;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->buddy() == field) {
                ++buddies;
                EXPECT_EQ(label->text(), caption);
            }
        }
        EXPECT_EQ(buddies, 1);
    }
    // The loop accepts any label with the right text, so this pins down that label40 is the one
    // tied to text23.
    EXPECT_EQ(window.label40->buddy(), window.text23);
}

// Inner parts of compound widgets (a combo box's line edit, a table's scroll bars and header,
// the tab bar's scroll buttons) are named by their owners, not by the program.
bool isPartOfAnotherControl(const QWidget* widget) {
    // The walk starts at the parent, so a combo box or table is not taken for a part of itself,
    // while the line edit inside the combo box is. It ends without a match at the top-level
    // window, whose parent is null.
    for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
            qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w)) {
            return true;
        }
    }
    return false;
}

TEST_F(MainWindowControls, EveryOperableControlHasAProgramNameAndASpokenName) {
    // The total guards the filter below. If a control were dropped, or hidden from the walk by a
    // new container, the loop alone would still pass. Adding or removing an operable control means
    // changing the expected number.
    int checked = 0;
    QSet<QString> names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Operable is decided by base class, so scroll bars count as sliders, and tables and lists
        // as item views. Labels, group boxes and the tab widget are left out.
        const bool operable = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                              qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                              qobject_cast<QAbstractSlider*>(widget);
        if (!operable || isPartOfAnotherControl(widget)) {
            continue;
        }
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_FALSE(widget->objectName().isEmpty());
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
        // Names are compared with those seen so far, so the failure is reported at the second
        // widget that uses a name.
        EXPECT_FALSE(names.contains(widget->objectName())) << widget->objectName().toStdString();
        names.insert(widget->objectName());
        ++checked;
    }
    // The 24 keys, the 20 bank indicators, 7 display fields and panels, and 68 controls around them.
    EXPECT_EQ(checked, 119);
}

// The number of pages is asserted first, because the loop and the lines after it ask for pages by
// index. The order of the titles is therefore part of what is checked.
TEST_F(MainWindowControls, TabPagesAreNamedByTheirTitles) {
    const QStringList titles{"Frequencies", "Trunk ID's", "Search", "SetUp"};
    ASSERT_EQ(window.ssTab1->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(window.ssTab1->tabText(i), titles[i]);
        EXPECT_EQ(window.ssTab1->widget(i)->accessibleName(), titles[i]);
    }
    // A control's page is checked by ancestry, which holds at any depth and also for pages that
    // are not in front or controls that are hidden, such as text21.
    EXPECT_TRUE(window.ssTab1->widget(0)->isAncestorOf(window.grid1));
    EXPECT_TRUE(window.ssTab1->widget(1)->isAncestorOf(window.grid2));
    EXPECT_TRUE(window.ssTab1->widget(1)->isAncestorOf(window.frame6));
    EXPECT_TRUE(window.ssTab1->widget(2)->isAncestorOf(window.list1));
    EXPECT_TRUE(window.ssTab1->widget(2)->isAncestorOf(window.text21));
    EXPECT_TRUE(window.ssTab1->widget(3)->isAncestorOf(window.grid3));
    EXPECT_TRUE(window.frame5->isAncestorOf(window.label40));
}

// Positions count from the top left of the area below the menu bar. For command27, twips(120, 120,
// 1095, 495) is a place of 8, 8 with a size of 73 by 33 pixels. The two bottom panels start at
// 6975 / 15 = 465, which is just below the central area.
TEST_F(MainWindowControls, ControlsSitWhereTheLayoutPutsThem) {
    const std::pair<QWidget*, QRect> places[] = {
        {window.command27, twips(120, 120, 1095, 495)},   {window.text19, twips(120, 720, 1095, 285)},
        {window.command17, twips(120, 1200, 975, 735)},   {window.text25, twips(1200, 1200, 180, 735)},
        {window.command26, twips(120, 2160, 1095, 495)},  {window.text6, twips(120, 2760, 1095, 285)},
        {window.command14, twips(9840, 120, 1095, 495)},  {window.command13, twips(9840, 720, 1095, 495)},
        {window.command10, twips(9840, 1920, 1095, 495)}, {window.command9, twips(9840, 2520, 1095, 495)},
        {window.frame3, twips(1440, 0, 8175, 3015)},      {window.ssTab1, twips(120, 3240, 10935, 3615)},
        {window.ssPanel25, twips(2955, 6975, 1095, 240)}, {window.ssPanel26, twips(4095, 6975, 6615, 240)},
    };
    for (const auto& [control, place] : places) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(placeInLayout(control, window), place);
    }
}

TEST_F(MainWindowControls, WindowHasItsCaptionAndAFixedSizeWithoutMaximizeButton) {
    EXPECT_EQ(window.objectName(), "Form1");
    EXPECT_EQ(window.windowTitle(), "Scanwright For Windows");
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window; taking
    // away the maximize button alone would not.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    // The height of 465 matches the 6975 twips at which the bottom panels start, and the status
    // bar's 16 matches their height of 240 twips. Changing one of these means changing the others.
    EXPECT_EQ(window.centralWidget()->size(), QSize(746, 465));
    EXPECT_EQ(window.statusBar1->height(), 16);
}

TEST_F(MainWindowControls, StartsWithEmptyDisplaysAndPresetPriorityFields) {
    // The casts give the braced list a single element type. Without them the display fields' own
    // pointer type would be mixed with QLineEdit pointers, and the list type could not be deduced.
    for (const QLineEdit* field :
         {static_cast<QLineEdit*>(window.text7), static_cast<QLineEdit*>(window.text8),
          static_cast<QLineEdit*>(window.text10), static_cast<QLineEdit*>(window.text20),
          static_cast<QLineEdit*>(window.ssPanel25), static_cast<QLineEdit*>(window.ssPanel26), window.text1,
          window.text6, window.text19}) {
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    }
    EXPECT_EQ(window.text13->text(), "1");
    EXPECT_EQ(window.text15->text(), "1");
    // The bank field cannot be typed into, while the channel field next to it can.
    EXPECT_TRUE(window.text2->isReadOnly());
    EXPECT_FALSE(window.text1->isReadOnly());
    // isHidden() asks whether the widget itself was hidden. isVisible() would be false for text21
    // in any case, since its tab page is not in front when the window opens.
    EXPECT_TRUE(window.text9->isHidden());
    EXPECT_TRUE(window.text21->isHidden());
    EXPECT_EQ(window.list1->count(), 0);
    EXPECT_EQ(window.list2->count(), 0);
    EXPECT_EQ(window.label40->text(), "Bank Name");
    EXPECT_EQ(window.label76->text(),
              "Single Click to load a channel in editor.      Double click to set scanner on channel.");
}

// The & in a text marks the letter for keyboard access and stays part of what text() and title()
// return, so it belongs in the expected strings.
TEST_F(MainWindowControls, MenusCarryTheirNamesAndTheLegend) {
    EXPECT_EQ(window.mnuExt->objectName(), "mnuExt");
    EXPECT_EQ(window.mnuExt->text(), "&Exit");
    EXPECT_EQ(window.readhelpmnu->objectName(), "Readhelpmnu");
    EXPECT_EQ(window.readhelpmnu->text(), "&Read Help");
    EXPECT_EQ(window.legendMenu->title(), "&Legend");

    // Exit and Read Help are actions directly on the bar, while Legend is a menu. Its own action
    // carries the menu's title, so all three can be read in the same way and their order compared.
    QStringList topLevel;
    for (const QAction* action : window.menuBar()->actions()) {
        topLevel << action->text();
    }
    EXPECT_EQ(topLevel, (QStringList{"&Exit", "&Legend", "&Read Help"}));

    QStringList legend;
    for (const QAction* action : window.legendMenu->actions()) {
        // A separator is written as "-", so the comparison also fixes its place between the
        // trunking pair and the delay pair.
        legend << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(legend,
              (QStringList{"TN - Trunking On", "TF - Trunking Off", "-", "DN - Delay On", "DF - Delay Off"}));
}

} // namespace
} // namespace scanwright
