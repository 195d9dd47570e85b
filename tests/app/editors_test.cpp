// What the editors share: refused input said in the status bar, and the question about unsaved changes before
// the window closes.
#include "editors_fixture.h"

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

// Every case runs on its own Program: something is typed, one button is clicked, and the status
// message is compared along with the fields, both grids and the questions asked on closing. A
// refusal that changed a table before giving its message would fail on the grids.
TEST(Editors, RefusedInputIsSaidAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void(MainWindow&)> type;
        // A pointer to member, because the window does not exist yet when the table is built. The
        // loop binds it to each new window with w.*c.button.
        CaptionButton* MainWindow::*button;
        // With nullptr the exact wording is left open, and the message only has to contain
        // "U+20AC", the code point of the refused character.
        const char* message;
    } cases[] = {
        {"Update, letters in the channel field", [](MainWindow& w) { w.channelNumberField->setText("abc"); },
         &MainWindow::updateChannelButton,
         "\"abc\" is not a channel number. Type a whole number from 1 to 1000."},
        {"Update, channel 1001", [](MainWindow& w) { w.channelNumberField->setText("1001"); },
         &MainWindow::updateChannelButton, "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"Update, a double quote in the description",
         [](MainWindow& w) {
             // The channel number is a valid one, so the refusal can only come from the
             // description.
             w.channelNumberField->setText("5");
             w.channelDescriptionField->setText("Say \"hi\"");
         },
         &MainWindow::updateChannelButton,
         "The description holds a double quote (\"), which the data files cannot store. Use an apostrophe "
         "(') "
         "instead."},
        {"Delete, channel 0000", [](MainWindow& w) { w.channelNumberField->setText("0000"); },
         &MainWindow::deleteChannelButton, "There is no channel 0000. Type a whole number from 1 to 1000."},
        {"Goto 1001", [](MainWindow& w) { w.gotoRecordField->setText("1001"); },
         &MainWindow::gotoRecordButton, "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"trunk ID Update, record 1001",
         [](MainWindow& w) {
             w.trunkIdRecordField->setText("1001");
             w.trunkIdServiceField->setText("Fire");
         },
         &MainWindow::updateTrunkIdButton, "There is no record 1001. Type a whole number from 1 to 1000."},
        {"trunk ID Update, a character beyond Latin-1",
         [](MainWindow& w) {
             w.trunkIdRecordField->setText("4");
             w.trunkIdServiceField->setText("Fire \u20ac");
         },
         &MainWindow::updateTrunkIdButton, nullptr},
        {"trunk ID Delete, letters", [](MainWindow& w) { w.trunkIdRecordField->setText("x1"); },
         &MainWindow::deleteTrunkIdButton,
         "\"x1\" is not a record number. Type a whole number from 1 to 1000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        MainWindow& w = program.window();
        // Both grids are copied before anything is typed, whichever editor the case uses, so a
        // click that changes the other table is caught too.
        const Texts channelGrid = gridCells(program.data().channelGrid);
        const Texts trunkIdGrid = gridCells(program.data().trunkIdGrid);
        c.type(w);
        // Taken after typing and before the click: the refused text has to stay in the fields,
        // where the user can correct it.
        const Texts fields = channelFields(w);
        click(w.*c.button);
        if (c.message)
            EXPECT_EQ(program.message(), c.message);
        else
            EXPECT_NE(program.message().find("U+20AC"), std::string::npos) << program.message();
        EXPECT_EQ(channelFields(w), fields);
        EXPECT_EQ(gridCells(program.data().channelGrid), channelGrid);
        EXPECT_EQ(gridCells(program.data().trunkIdGrid), trunkIdGrid);
        // Header sections count from 0, so this is the title of the sixth column.
        EXPECT_EQ(w.channelGrid->model()->headerData(5, Qt::Horizontal).toString(), "Type");
        // Nothing changed, so nothing is asked on closing.
        EXPECT_TRUE(w.close());
        // Read after close(), because closing is what would ask the question.
        EXPECT_EQ(program.questions, Texts());
    }
}

// Each case changes the tables in its own way, then closes the window. The list of questions and
// the window's visibility together show whether the program noticed a difference from the files
// and obeyed the answer.
TEST(UnsavedChanges, ClosingAsksOnlyWhenATableDiffersFromItsFile) {
    const struct {
        const char* name;
        std::function<void(Program&)> act;
        // The reply given if a question comes up. Most cases that expect none still carry Cancel,
        // so a question asked by mistake would also keep the window open and fail the second
        // check.
        SaveChoice answer;
        const char* question; // nullptr: nothing is asked
        bool closes;
    } cases[] = {
        {"nothing changed", [](Program&) {}, SaveChoice::Cancel, nullptr, true},
        {"channel Update, then Cancel",
         [](Program& p) {
             p.window().channelNumberField->setText("3");
             click(p.window().updateChannelButton);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         false},
        {"channel Update and Save File",
         [](Program& p) {
             // Update makes the table differ from its file and Save File makes them agree again,
             // so closing has nothing to ask.
             p.window().channelNumberField->setText("3");
             click(p.window().updateChannelButton);
             click(p.window().saveChannelFileButton);
         },
         SaveChoice::Cancel, nullptr, true},
        {"New File, then Discard", [](Program& p) { click(p.window().newChannelFileButton); },
         SaveChoice::Discard,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         true},
        {"a download",
         [](Program& p) {
             // as_const picks the read-only subscript, and the record is copied, changed and put
             // back through setChannel. No button is clicked, so the question has to come from the
             // table's state and not from an editor.
             ChannelRecord read = std::as_const(p.data().channels)[7];
             read.frequency = FieldValue::text("01462500");
             p.data().setChannel(7, read);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         false},
        {"both tables, then Cancel",
         [](Program& p) {
             // One change in each table must give one question that names both files, the channel
             // list first, not two questions in a row.
             p.window().channelNumberField->setText("3");
             click(p.window().deleteChannelButton);
             p.window().trunkIdRecordField->setText("3");
             click(p.window().deleteTrunkIdButton);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) and the trunk ID list (Pro2052.tkb) have not been "
         "saved.\nSave them before closing?",
         false},
        {"trunk ID Delete, then Save",
         [](Program& p) {
             p.window().trunkIdRecordField->setText("3");
             click(p.window().deleteTrunkIdButton);
         },
         SaveChoice::Save,
         "The changes to the trunk ID list (Pro2052.tkb) have not been saved.\nSave them before closing?",
         true},
        {"trunk ID Update and Save File",
         [](Program& p) {
             p.window().trunkIdRecordField->setText("3");
             click(p.window().updateTrunkIdButton);
             click(p.window().saveTrunkIdFileButton);
         },
         SaveChoice::Cancel, nullptr, true},
    };
    for (const auto& c : cases) {
        // The Exit menu item and the window's own close must behave alike. The Program is made
        // inside this loop, so the second way does not start from what the first one left behind.
        for (const bool exitMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (exitMenu ? ", Exit" : ", the window's close"));
            Program program;
            c.act(program);
            // Set before closing, since the question is asked and answered while the window
            // closes.
            program.answer = c.answer;
            if (exitMenu)
                program.window().exitAction->trigger();
            else
                program.window().close();
            // The whole list is compared, so asking the same question twice fails as well.
            EXPECT_EQ(program.questions, c.question ? Texts{c.question} : Texts());
            EXPECT_EQ(program.window().isVisible(), !c.closes);
        }
    }
}

// The case table above only checks that Save lets the window close; here the files themselves are
// read back afterwards.
TEST(UnsavedChanges, SaveWritesTheChangedTablesBeforeTheWindowCloses) {
    Program program;
    MainWindow& w = program.window();
    w.trunkIdRecordField->setText("3");
    click(w.deleteTrunkIdButton);
    program.answer = SaveChoice::Save;
    EXPECT_TRUE(w.close());
    // Deleting record 3 leaves a line with two empty strings in its place, so the records after it
    // keep their line numbers.
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 3, R"("","")"));
    // The channel list was not touched, so its file must still hold the sample text.
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), channelFile);
}

} // namespace
