// What the editors share: refused input said in the status bar, and the question about unsaved changes before
// the window closes.
#include "editors_fixture.h"
#include "window_controls.h"

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

// Each case types into a fresh program, clicks one button and then compares the message, the typed
// fields and both grids with what they were. A refusal that stored part of the input would show up
// as a changed grid cell.
TEST(Editors, RefusedInputIsSaidAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void(MainWindow&)> type;
        // A function that finds the button, not the button itself: the table is built before any
        // window exists, and each case makes its own.
        CaptionButton* (*button)(const QObject& window);
        // nullptr marks the case where only a part of the message is checked, namely that it names
        // the character as U+20AC.
        const char* message;
    } cases[] = {
        {"Update, letters in the channel field", [](MainWindow& w) { channelNumberField(w)->setText("abc"); },
         &updateChannelButton, "\"abc\" is not a channel number. Type a whole number from 1 to 1000."},
        {"Update, channel 1001", [](MainWindow& w) { channelNumberField(w)->setText("1001"); },
         &updateChannelButton, "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"Update, a double quote in the description",
         [](MainWindow& w) {
             // The channel number is valid here, so the quote in the description is the only thing
             // left to refuse.
             channelNumberField(w)->setText("5");
             channelDescriptionField(w)->setText("Say \"hi\"");
         },
         &updateChannelButton,
         "The description holds a double quote (\"), which the data files cannot store. Use an apostrophe "
         "(') "
         "instead."},
        {"Delete, channel 0000", [](MainWindow& w) { channelNumberField(w)->setText("0000"); },
         &deleteChannelButton, "There is no channel 0000. Type a whole number from 1 to 1000."},
        {"Goto 1001", [](MainWindow& w) { gotoRecordField(w)->setText("1001"); }, &gotoRecordButton,
         "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"trunk ID Update, record 1001",
         [](MainWindow& w) {
             // The tables have 1000 slots, so 1001 is the first number past the end.
             trunkIdRecordField(w)->setText("1001");
             trunkIdServiceField(w)->setText("Fire");
         },
         &updateTrunkIdButton, "There is no record 1001. Type a whole number from 1 to 1000."},
        {"trunk ID Update, a character beyond Latin-1",
         [](MainWindow& w) {
             // Record 4 exists, so the refusal can only come from the text. The euro sign is
             // U+20AC, while Latin-1 ends at U+00FF.
             trunkIdRecordField(w)->setText("4");
             trunkIdServiceField(w)->setText("Fire \u20ac");
         },
         &updateTrunkIdButton, nullptr},
        {"trunk ID Delete, letters", [](MainWindow& w) { trunkIdRecordField(w)->setText("x1"); },
         &deleteTrunkIdButton, "\"x1\" is not a record number. Type a whole number from 1 to 1000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        MainWindow& w = program.window();
        // Both grids are copied before anything is typed, so that a change made by typing alone
        // would be noticed too.
        const Texts channelsBefore = gridCells(program.data().channelGrid);
        const Texts trunkIdGrid = gridCells(program.data().trunkIdGrid);
        c.type(w);
        // Taken after the typing and before the click: the refused text has to stay in the fields,
        // where the user can correct it.
        const Texts fields = channelFields(w);
        click(c.button(w));
        if (c.message)
            EXPECT_EQ(program.message(), c.message);
        else
            EXPECT_NE(program.message().find("U+20AC"), std::string::npos) << program.message();
        EXPECT_EQ(channelFields(w), fields);
        EXPECT_EQ(gridCells(program.data().channelGrid), channelsBefore);
        EXPECT_EQ(gridCells(program.data().trunkIdGrid), trunkIdGrid);
        EXPECT_EQ(channelGrid(w)->model()->headerData(5, Qt::Horizontal).toString(), "Type");
        // Nothing changed, so nothing is asked on closing.
        EXPECT_TRUE(w.close());
        // The fixture answers Cancel unless told otherwise, so an unexpected question would also
        // have kept the window open and made the close above return false.
        EXPECT_EQ(program.questions, Texts());
    }
}

// Each case changes the tables in its own way, then closes the window and compares the questions
// asked and whether the window is gone. What counts is the difference between table and file, not
// whether an editor was used: a channel set from outside the editors asks as well, and a saved
// change does not.
TEST(UnsavedChanges, ClosingAsksOnlyWhenATableDiffersFromItsFile) {
    const struct {
        const char* name;
        std::function<void(Program&)> act;
        // Cases that expect no question still answer Cancel, so a question asked by mistake would
        // also leave the window open and fail the second check.
        SaveChoice answer;
        const char* question; // nullptr: nothing is asked
        bool closes;
    } cases[] = {
        {"nothing changed", [](Program&) {}, SaveChoice::Cancel, nullptr, true},
        {"channel Update, then Cancel",
         [](Program& p) {
             channelNumberField(p.window())->setText("3");
             click(updateChannelButton(p.window()));
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         false},
        {"channel Update and Save File",
         [](Program& p) {
             channelNumberField(p.window())->setText("3");
             click(updateChannelButton(p.window()));
             // Saving brings the file level with the table again, so closing has nothing to ask
             // about.
             click(saveChannelFileButton(p.window()));
         },
         SaveChoice::Cancel, nullptr, true},
        {"New File, then Discard", [](Program& p) { click(newChannelFileButton(p.window())); },
         SaveChoice::Discard,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         true},
        {"a download",
         [](Program& p) {
             // std::as_const selects the read-only operator[]; the change is made on a local
             // record and reaches the table through setChannel alone. The fixture's file gives
             // channel 7 the frequency 04000007, so 01462500 is a real difference.
             ChannelRecord read = std::as_const(p.data().channels)[7];
             read.frequency = FieldValue::text("01462500");
             p.data().setChannel(7, read);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         false},
        {"both tables, then Cancel",
         [](Program& p) {
             // With both tables changed there is still one question, which names the channel list
             // first and the trunk ID list second.
             channelNumberField(p.window())->setText("3");
             click(deleteChannelButton(p.window()));
             trunkIdRecordField(p.window())->setText("3");
             click(deleteTrunkIdButton(p.window()));
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) and the trunk ID list (Pro2052.tkb) have not been "
         "saved.\nSave them before closing?",
         false},
        {"trunk ID Delete, then Save",
         [](Program& p) {
             trunkIdRecordField(p.window())->setText("3");
             click(deleteTrunkIdButton(p.window()));
         },
         SaveChoice::Save,
         "The changes to the trunk ID list (Pro2052.tkb) have not been saved.\nSave them before closing?",
         true},
        {"trunk ID Update and Save File",
         [](Program& p) {
             trunkIdRecordField(p.window())->setText("3");
             click(updateTrunkIdButton(p.window()));
             click(saveTrunkIdFileButton(p.window()));
         },
         SaveChoice::Cancel, nullptr, true},
    };
    for (const auto& c : cases) {
        // The window's own close and the Exit action must behave alike. Each way gets a new
        // program, since the first run may have saved or discarded the changes.
        for (const bool exitMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (exitMenu ? ", Exit" : ", the window's close"));
            Program program;
            c.act(program);
            // Set after the act, as the fixture reads it only when a question comes. A question
            // during the act itself would get Cancel and would be counted below.
            program.answer = c.answer;
            if (exitMenu)
                exitAction(program.window())->trigger();
            else
                program.window().close();
            // The whole list is compared, so asking twice on the way out fails just as asking
            // wrongly does.
            EXPECT_EQ(program.questions, c.question ? Texts{c.question} : Texts());
            EXPECT_EQ(program.window().isVisible(), !c.closes);
        }
    }
}

// The case table above checks that Save lets the window close; this test checks the bytes that
// reach the disk.
TEST(UnsavedChanges, SaveWritesTheChangedTablesBeforeTheWindowCloses) {
    Program program;
    MainWindow& w = program.window();
    trunkIdRecordField(w)->setText("3");
    click(deleteTrunkIdButton(w));
    program.answer = SaveChoice::Save;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 3, R"("","")"));
    // Nothing changed in the channel table, so its file must hold the same bytes as at the start.
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), channelFile);
}

} // namespace
