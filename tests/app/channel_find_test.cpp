/*
 * Checks the channel search first as findChannel on a small hand-filled grid, then through the
 * find bar of a loaded main window. The direct test gives a text and the row to start after, and
 * gets back the row found and whether the search passed the end of the list. The window tests load
 * a file of three channels, open the bar, and follow the search by the list's current row and the
 * status bar's message.
 */
#include "app/caption_button.h"
#include "app/channel_find.h"
#include "app/clock_status_bar.h"
#include "app/find_bar.h"
#include "app/main_window.h"
#include "db/grid_model.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Rows 1 to 5 of a channel list: record, channel, bank, frequency, call sign, type, delay, description.
void fillSmallList(GridModel& list) {
    // Six rows for five channels: row 0 is left unfilled, so channel rows count from 1 and the
    // array below is read at row - 1.
    list.setSize(6, 8);
    const QStringList rows[] = {
        {"1", "1", "1", "04625625", "KAB123", "TF", "DF", "Fire Dispatch"},
        {"2", "2", "1", "01551234", "WQX77", "TF", "DF", "County Roads"},
        {"3", "3", "1", "155.1234", "", "TF", "DF", "Hand-written"},
        {"4", "4", "1", "", "", "", "", ""},
        {"5", "5", "1", "04625625", "kab999", "TF", "DF", "Fire Ground"},
    };
    for (int row = 1; row <= 5; ++row)
        for (int column = 0; column < 8; ++column)
            list.setCell(row, column, rows[row - 1][column]);
}

TEST(ChannelFind, MatchesFrequencyCallSignAndDescription) {
    GridModel list;
    fillSmallList(list);
    const struct {
        const char* typed;
        // The search begins on the row below this one, so 0 starts at the top and the row itself
        // is tried last.
        int after;
        // The row found and whether the search went past the last row. WQX after row 2 tries rows
        // 3, 4, 5 and 1 and comes back to row 2, so it gives {2, true}. No match leaves the
        // default value.
        FindResult found;
    } cases[] = {
        // The frequency as typed in megahertz or as the radio's eight digits.
        {"462.5625", 0, {1, false}},
        {"462.56250", 1, {5, false}},
        {"04625625", 1, {5, false}},
        {"155.1234", 0, {2, false}},
        {"01551234", 0, {2, false}},
        // A frequency stored as typed by hand is found by its text.
        {"155.1234", 2, {3, false}},
        // Call sign and description, in capitals or not, anywhere in them.
        {"kab", 1, {5, false}},
        {"WQX", 0, {2, false}},
        {"fire", 0, {1, false}},
        {"ROADS", 0, {2, false}},
        {" ground ", 0, {5, false}},
        // Past the last row Find goes on from the top, and the current row comes last.
        {"fire", 5, {1, true}},
        {"fire", 1, {5, false}},
        {"WQX", 2, {2, true}},
        // Nothing.
        {"Police", 0, {}},
        {"462.5626", 0, {}},
        {"", 0, {}},
        {"   ", 3, {}},
    };
    for (const auto& c : cases) {
        // Several texts appear more than once with different starting rows, so the trace needs
        // both to name a case.
        SCOPED_TRACE(std::string(c.typed) + " after row " + std::to_string(c.after));
        EXPECT_EQ(findChannel(list, QString::fromLatin1(c.typed), c.after), c.found);
    }
    // The message quotes the text without the spaces around it.
    EXPECT_EQ(noChannelMatches(" Police "), "No channel matches \"Police\".");
}

// The file is written in the constructor and the window loaded in SetUp, because loading reads the
// file. The member program is built before the constructor's body runs, so its folder is there to
// write to. A failed ASSERT in SetUp keeps the test's body from running.
struct FindInTheWindow : ::testing::Test {
    FindInTheWindow() {
        writeBytes(program.path("Pro2052.scb"),
                   "1,1,\"04625625\",\"KAB123\",\"TF\",\"DF\",\"Fire Dispatch\",0,0,0\r\n"
                   "2,1,\"01551234\",\"WQX77\",\"TF\",\"DF\",\"County Roads\",0,0,0\r\n"
                   "3,1,\"04625625\",\"kab999\",\"TF\",\"DF\",\"Fire Ground\",0,0,0\r\n");
    }
    void SetUp() override {
        ASSERT_TRUE(program.controller->loadMainWindow());
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    MainWindow& window() { return program.window(); }
    // Counts from 1 like the file's channels. Without a current row the index gives -1, so this
    // returns 0.
    int currentRow() { return channelGrid(window())->currentIndex().row() + 1; }
    QString said() { return clockStatusBar(window())->currentMessage(); }
    // The field is cleared first because the key clicks add to the text already there.
    void type(const QString& text) {
        channelFindBar(window())->field->clear();
        QTest::keyClicks(channelFindBar(window())->field, text);
    }

    ProgramOnFakeLine program;
};

TEST_F(FindInTheWindow, TheEditMenuOpensTheBarWithNamedControls) {
    MainWindow& w = window();
    EXPECT_EQ(editMenu(w)->objectName(), "mnuEdit");
    EXPECT_EQ(editMenu(w)->actions().last(), findAction(w)) << "Find ends the menu, after the list actions";
    EXPECT_EQ(findAction(w)->objectName(), "mnuFind");
    EXPECT_EQ(findAction(w)->text(), "&Find");
    EXPECT_EQ(findAction(w)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    FindBar& bar = *channelFindBar(w);
    EXPECT_FALSE(bar.isVisible());

    // Starts from another page, so that Ctrl+F has to bring back page 0, which holds the list, as
    // well as open the bar.
    w.setCurrentPage(2);
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);

    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.field->hasFocus());
    EXPECT_EQ(bar.geometry().bottom(), channelGrid(w)->geometry().bottom());
    const struct {
        QWidget* control;
        const char* name;
        const char* accessible;
    } controls[] = {
        {&bar, "fraFind", "Find in the channel list"},
        {bar.field, "txtFind", "Find:"},
        {bar.nextButton, "cmdFindNext", "Next"},
        {bar.closeButton, "cmdFindClose", "Close"},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->objectName(), c.name);
        EXPECT_EQ(c.control->accessibleName(), c.accessible) << c.name;
    }

    // Escape must also hand the focus to the list, so that the keyboard goes on working there.
    QTest::keyClick(bar.field, Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(channelGrid(w)->hasFocus());
}

TEST_F(FindInTheWindow, ReturnAndF3GoToTheNextMatchAndWrap) {
    MainWindow& w = window();
    findAction(w)->trigger();
    type("fire");
    QTest::keyClick(channelFindBar(w)->field, Qt::Key_Return);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(said(), "");
    // Fire is in the descriptions of rows 1 and 3, so the search from row 1 skips row 2.
    QTest::keyClick(channelFindBar(w)->field, Qt::Key_F3);
    EXPECT_EQ(currentRow(), 3);
    // F3 in the list goes on as well, and past the end from the top.
    channelGrid(w)->setFocus();
    QTest::keyClick(channelGrid(w), Qt::Key_F3);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(said(), "Find reached the end of the list and went on from the top.");

    // A new text goes on from the current row and does not start over: from row 1 this finds row
    // 2, and 462.5625 then finds row 3 although row 1 matches too. The message about the wrap has
    // to be gone after a find without one.
    type("155.1234");
    channelFindBar(w)->nextButton->click();
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(said(), "");
    type("462.5625");
    QTest::keyClick(channelFindBar(w)->field, Qt::Key_Return);
    EXPECT_EQ(currentRow(), 3);
}

TEST_F(FindInTheWindow, NoMatchIsSaidAndTheListStays) {
    MainWindow& w = window();
    findAction(w)->trigger();
    // Moves to row 2 first, so that a failed search that jumped back to the top would be noticed.
    type("WQX");
    QTest::keyClick(channelFindBar(w)->field, Qt::Key_Return);
    ASSERT_EQ(currentRow(), 2);
    type("Police");
    QTest::keyClick(channelFindBar(w)->field, Qt::Key_Return);
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(said(), "No channel matches \"Police\".");
}

} // namespace
