/*
 * Exercises the channel editor on a table of 1000 slots: show fills the fields from a slot, update
 * and delete write back to one, and the stepper and goto move between them. A successful change
 * must reach both the record and its grid row, and the saved file shows which values are numbers
 * and which are texts. A refused one must leave the whole state as it was. Slot n is shown in grid
 * row n, because row 0 holds the titles.
 */
#include "db/channel_editor.h"

#include "editor_fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

using namespace Qt::StringLiterals;

inline void PrintTo(const ChannelEditorFields& f, std::ostream* out) {
    *out << '{' << f.channel.toStdString() << '|' << f.bank.toStdString() << '|' << f.frequency.toStdString()
         << '|' << f.callSign.toStdString() << '|' << f.trunk.toStdString() << '|'
         << f.description.toStdString() << '}';
}

FieldValue text(const char* value) {
    return FieldValue::text(QString::fromUtf8(value));
}
FieldValue number(double value) {
    return FieldValue::number(value);
}

// One width for each of the eight columns, from Record to Description.
const std::vector<int> startUpWidths{800, 500, 500, 1000, 800, 400, 400, 2600};

// Pro2052.scb as saved from a table whose slot n holds channel n, loaded at start-up.
struct ChannelEditorTest : EditorFixture, ::testing::Test {
    ChannelEditorTest() {
        QByteArray file;
        for (int n = 1; n <= 1000; ++n) {
            const QByteArray tag = QByteArray::number(n);
            // The frequency is the number padded to eight digits, which makes each slot
            // recognisable: channel 250 gets "00000250", "C250" and "D250".
            file += tag + ",1,\"0" + tag.rightJustified(7, '0') + "\",\"C" + tag + "\",\"TN\",\"DN\",\"D" +
                    tag + "\",0,0,0\r\n";
        }
        // Takes line numbers from 1. Splitting at the line feed leaves the carriage return on each
        // piece, so the new line needs one too; joining restores the line feeds, the final one
        // included.
        auto replaceLine = [&file](int n, const QByteArray& line) {
            QList<QByteArray> lines = file.split('\n');
            lines[n - 1] = line + '\r';
            file = lines.join('\n');
        };
        // These three lines differ where the tests need it: 5 has bank 3, 7 has the delay flag
        // "DF", and 12 has extras that mix numbers with a text.
        replaceLine(5, R"(5,3,"04625925","KAB123","TN","DN","Fire Dispatch",0,0,0)");
        replaceLine(7, R"(7,1,"01540000","","TF","DF","Old seven",0,0,0)");
        replaceLine(12, R"(12,1,"04531250","WQX1","TN","DN","County",7,"x",0)");
        writeBytes(db.channelFilePath(), file);
        EXPECT_TRUE(db.loadChannelFile());
    }
};

TEST_F(ChannelEditorTest, ShowThenUpdateWritesTheSlotBackAsTextsWithEmptyExtras) {
    const auto fields = showChannelRecord(db, 5);
    ASSERT_EQ(fields, (ChannelEditorFields{"5", "3", "04625925", "KAB123", "TN", "Fire Dispatch"}));

    // Even unchanged fields rewrite the record: the channel and bank loaded as the numbers 5 and 3
    // become texts, and the three extras are emptied. In the file that turns 5,3 into "5","3" and
    // the closing 0,0,0 into bare commas.
    EXPECT_EQ(updateChannelRecord(db, *fields), (EditResult{true, {}}));

    const ChannelRecord expected{text("5"),  text("3"),  text("04625925"),      text("KAB123"),
                                 text("TN"), text("DN"), text("Fire Dispatch"), {},
                                 {},         {}};
    EXPECT_EQ(db.channels[5], expected);
    EXPECT_EQ(gridRow(db.channelGrid, 5),
              (QStringList{"5", "5", "3", "04625925", "KAB123", "TN", "DN", "Fire Dispatch"}));
    ASSERT_TRUE(db.saveChannelFile().ok);
    EXPECT_EQ(fileLine(readBytes(db.channelFilePath()), 5),
              R"("5","3","04625925","KAB123","TN","DN","Fire Dispatch",,,)");
}

TEST_F(ChannelEditorTest, UpdateUnderAnotherNumberCopiesIntoThatSlotKeepingItsDelay) {
    ChannelEditorFields fields = *showChannelRecord(db, 5);
    fields.channel = "7";
    fields.callSign = "KAB124";
    // Taken after the fields are read but before the update, so that the later comparison also
    // proves slot 5 is copied from and not moved.
    EditorFixture::State before = state();

    EXPECT_EQ(updateChannelRecord(db, fields), (EditResult{true, {}}));

    // Slot 7 takes channel 5's bank (the bank field cannot be typed into) and keeps its own delay
    // flag "DF": the editor has no field for it.
    const ChannelRecord expected{text("7"),  text("3"),  text("04625925"),      text("KAB124"),
                                 text("TN"), text("DF"), text("Fire Dispatch"), {},
                                 {},         {}};
    EXPECT_EQ(db.channels[7], expected);
    EXPECT_EQ(gridRow(db.channelGrid, 7),
              (QStringList{"7", "7", "3", "04625925", "KAB124", "TN", "DF", "Fire Dispatch"}));
    // Nothing else changed but the titles of the list.
    before.channels[7] = expected;
    // Both rows are taken from the grid under test, so the comparison below says nothing about
    // them. Row 7 has been checked above, and the titles have a test of their own.
    before.channelGrid[7] = gridRow(db.channelGrid, 7);
    before.channelGrid[0] = gridRow(db.channelGrid, 0);
    EXPECT_EQ(state(), before);
}

TEST_F(ChannelEditorTest, UpdateLaysTheListOutAgainUnderItsStartUpTitles) {
    EXPECT_EQ(gridRow(db.channelGrid, 0), (QStringList{"Record", "Channel", "Bank", "Frequency", "Call Sign",
                                                       "Type", "DEL", "Description"}));
    db.resetChannelTable(); // New File widens some columns
    // If the reset left the widths alone, the width check after the update would pass without
    // proving anything.
    ASSERT_NE(gridWidths(db.channelGrid), startUpWidths);

    ASSERT_TRUE(updateChannelRecord(db, *showChannelRecord(db, 3)).changed);

    // 1000 slots and the title row.
    EXPECT_EQ(db.channelGrid.rows(), 1001);
    EXPECT_EQ(gridWidths(db.channelGrid), startUpWidths);
    EXPECT_EQ(gridRow(db.channelGrid, 0), (QStringList{"Record", "Channel", "Bank", "Frequency", "Call Sign",
                                                       "Type", "DEL", "Description"}));
}

TEST_F(ChannelEditorTest, DeleteKeepsChannelAndExtras) {
    EXPECT_EQ(deleteChannelRecord(db, "12"), (EditResult{true, {}}));

    // The channel stays the number 12 and is saved without quotes. The cleared fields become empty
    // texts, saved as "", unlike the unset extras after an update, which leave nothing between the
    // commas.
    const ChannelRecord expected{number(12), text(""), text(""),  text(""),  text(""),
                                 text(""),   text(""), number(7), text("x"), number(0)};
    EXPECT_EQ(db.channels[12], expected);
    EXPECT_EQ(gridRow(db.channelGrid, 12), (QStringList{"12", "12", "", "", "", "", "", ""}));
    ASSERT_TRUE(db.saveChannelFile().ok);
    EXPECT_EQ(fileLine(readBytes(db.channelFilePath()), 12), R"(12,"","","","","","",7,"x",0)");
}

TEST_F(ChannelEditorTest, ShowingTakesTheSlotOfTheChannel) {
    // Records for channels 1, 2 and 5: the third is stored in slot 5 and shown in row 5.
    writeBytes(db.channelFilePath(), "1,1,\"a\",\"\",\"TN\",\"DN\",\"one\",0,0,0\r\n"
                                     "2,1,\"b\",\"\",\"TN\",\"DN\",\"two\",0,0,0\r\n"
                                     "5,2,\"c\",\"K5\",\"TF\",\"DF\",\"five\",0,0,0\r\n");
    // A second database on the same folder is needed because the fixture's own table already has
    // all 1000 slots filled, and slot 3 has to be empty here.
    Database fresh(dir.path());
    fresh.layoutChannelGrid();
    ASSERT_TRUE(fresh.loadChannelFile());
    EXPECT_EQ(showChannelRecord(fresh, 5), (ChannelEditorFields{"5", "2", "c", "K5", "TF", "five"}));
    // A slot that exists but holds no record gives blank fields, not nullopt.
    EXPECT_EQ(showChannelRecord(fresh, 3), ChannelEditorFields{});
}

TEST_F(ChannelEditorTest, StepperKeepsItsRangeAndShowsSlotZero) {
    const StepperRange range{0, 1000, 1, 10};
    // Slot 0 is within the stepper's range although it is no channel, so it shows blank fields.
    // Values just outside, -1 and 1001, give no fields at all, and the range is returned unchanged
    // in each case.
    const ChannelStepResult zero = stepChannelRecord(db, 0);
    EXPECT_EQ(zero.stepper, range);
    EXPECT_EQ(zero.fields, ChannelEditorFields{});
    const ChannelStepResult last = stepChannelRecord(db, 1000);
    EXPECT_EQ(last.stepper, range);
    EXPECT_EQ(last.fields, (ChannelEditorFields{"1000", "1", "00001000", "C1000", "TN", "D1000"}));
    for (int value : {-1, 1001}) {
        const ChannelStepResult outside = stepChannelRecord(db, value);
        EXPECT_EQ(outside.stepper, range);
        EXPECT_EQ(outside.fields, std::nullopt) << value;
    }
}

TEST_F(ChannelEditorTest, GotoShowsTheSlotAndMovesTheCurrentCell) {
    const ChannelGotoResult result = gotoChannelRecord(db, "250");
    EXPECT_EQ(result.fields, (ChannelEditorFields{"250", "1", "00000250", "C250", "TN", "D250"}));
    // The row equals the slot number, so channel 250 puts the current cell in row 250.
    EXPECT_EQ(result.currentCell, (GridCell{250, 0}));
    EXPECT_EQ(result.refusal, "");
}

TEST_F(ChannelEditorTest, RefusedInputChangesNothing) {
    const ChannelEditorFields shown = *showChannelRecord(db, 5);
    // Changes the channel alone and keeps the valid texts of channel 5, so a refusal can come only
    // from the number.
    auto withChannel = [&shown](const QString& channel) {
        ChannelEditorFields fields = shown;
        fields.channel = channel;
        return fields;
    };
    const QString range = " Type a whole number from 1 to 1000.";
    // Blank input is refused without a message. Other input gets one of two: text that is not a
    // whole number from zero up "is not a channel number", while a whole number outside the table,
    // such as 1001 or 0000, means "there is no channel". The text cases use the valid channel 5 so
    // that the refusal comes from the text; U+0100 is the first character past U+00FF, the last
    // that fits in one byte.
    const struct {
        const char* name;
        QString channelField;
        ChannelEditorFields updateFields;
        QString refusal;
        bool textOnly; // only Update reads the texts
    } cases[] = {
        {"empty", "", withChannel(""), "", false},
        {"spaces", "  ", withChannel("  "), "", false},
        {"letters", "abc", withChannel("abc"), "\"abc\" is not a channel number." + range, false},
        {"digits then letters", "12abc", withChannel("12abc"), "\"12abc\" is not a channel number." + range,
         false},
        {"fraction", "2.5", withChannel("2.5"), "\"2.5\" is not a channel number." + range, false},
        {"negative", "-3", withChannel("-3"), "\"-3\" is not a channel number." + range, false},
        {"four zeros, the title row", "0000", withChannel("0000"), "There is no channel 0000." + range,
         false},
        {"past the table", "1001", withChannel("1001"), "There is no channel 1001." + range, false},
        {"double quote in the call sign", "5",
         ChannelEditorFields{"5", "3", "04625925", "KAB \"1\"", "TN", "Fire"},
         "The call sign holds a double quote (\"), which the data files cannot store. Use an apostrophe (') "
         "instead.",
         true},
        {"euro sign in the description", "5",
         ChannelEditorFields{"5", "3", "04625925", "KAB123", "TN", u"5 \u20ac"_s},
         u"The description holds the character \"\u20ac\" (U+20AC), which the data files cannot store. "
         u"Remove it "
         "or use another character."_s,
         true},
        {"wide character in the frequency", "5",
         ChannelEditorFields{"5", "3", u"\u0100"_s, "KAB123", "TN", "Fire"},
         u"The frequency holds the character \"\u0100\" (U+0100), which the data files cannot store. Remove "
         u"it "
         "or use another character."_s,
         true},
    };
    // One snapshot serves all cases, since each must leave the state equal to it.
    const EditorFixture::State before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(updateChannelRecord(db, c.updateFields), (EditResult{false, c.refusal}));
        EXPECT_EQ(state(), before);
        // The channel field of these cases is a valid 5, so delete and goto would accept it and
        // change the table for the cases that follow.
        if (c.textOnly)
            continue;
        EXPECT_EQ(deleteChannelRecord(db, c.channelField), (EditResult{false, c.refusal}));
        EXPECT_EQ(state(), before);
        const ChannelGotoResult moved = gotoChannelRecord(db, c.channelField);
        EXPECT_EQ(moved.fields, std::nullopt);
        EXPECT_EQ(moved.currentCell, std::nullopt);
        EXPECT_EQ(moved.refusal, c.refusal);
    }
}

} // namespace
} // namespace scanwright
