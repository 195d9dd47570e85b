/*
 * Checks the functions behind the trunk ID editor: showing a record, stepping to one, updating and
 * deleting. Each test starts with a database that has loaded a file of 1000 generated records.
 * Edits are checked against the table, the grid and, after a save, the bytes of the file, while
 * refused input must leave the whole state as it was.
 */
#include "db/trunk_id_editor.h"

#include "editor_fixture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

using namespace Qt::StringLiterals;

inline void PrintTo(const TrunkIdEditorFields& f, std::ostream* out) {
    *out << '{' << f.record.toStdString() << '|' << f.service.toStdString() << '|' << f.id.toStdString()
         << '}';
}

// Slot 37 gives the service "Service 37" and the ID "2437", so a record read from the wrong slot
// is easy to tell.
QByteArray trunkIdLine(int slot) {
    return "\"Service " + QByteArray::number(slot) + "\",\"" + QByteArray::number(2400 + slot) + "\"";
}

// Slots run from 1, so the default 0 replaces nothing. With a slot number the result is the file
// expected after that one record was edited.
QByteArray trunkIdFile(int replaced = 0, const QByteArray& line = {}) {
    QByteArray bytes;
    for (int slot = 1; slot <= 1000; ++slot)
        bytes += (slot == replaced ? line : trunkIdLine(slot)) + "\r\n";
    return bytes;
}

struct TrunkIdEditorTest : EditorFixture, ::testing::Test {
    TrunkIdEditorTest() {
        writeBytes(db.trunkIdFilePath(), trunkIdFile());
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(db.loadTrunkIdFile());
    }
};

TEST_F(TrunkIdEditorTest, ShowAndStep) {
    EXPECT_EQ(showTrunkIdRecord(db, 37), (TrunkIdEditorFields{"37", "Service 37", "2437"}));
    EXPECT_EQ(showTrunkIdRecord(db, 1001), std::nullopt);

    const StepperRange range{0, 1000, 1, 10};
    // Slot 0 can be stepped to and shows empty texts, while -1 gives no fields. The stepper range
    // comes back in both cases.
    const TrunkIdStepResult zero = stepTrunkIdRecord(db, 0);
    EXPECT_EQ(zero.stepper, range);
    EXPECT_EQ(zero.fields, (TrunkIdEditorFields{"0", "", ""}));
    const TrunkIdStepResult outside = stepTrunkIdRecord(db, -1);
    EXPECT_EQ(outside.stepper, range);
    EXPECT_EQ(outside.fields, std::nullopt);
}

TEST_F(TrunkIdEditorTest, UpdateChangesOneSlotAndOneRow) {
    // Changing one record and one row in a copy of the full state lets the comparison catch a
    // change anywhere else.
    EditorFixture::State expected = state();
    expected.trunkIds[12] = {FieldValue::text("Police"), FieldValue::text("2416")};
    // The number stays as it was typed: "012" selects slot 12 and is shown with its zero.
    expected.trunkIdGrid[12] = QStringList{"012", "Police", "2416"};

    EXPECT_EQ(updateTrunkIdRecord(db, {"012", "Police", "2416"}), (EditResult{true, {}}));

    EXPECT_EQ(state(), expected);
    EXPECT_EQ(gridRow(db.trunkIdGrid, 12), (QStringList{"012", "Police", "2416"}));
    ASSERT_TRUE(db.saveTrunkIdFile().ok);
    EXPECT_EQ(readBytes(db.trunkIdFilePath()), trunkIdFile(12, "\"Police\",\"2416\""));
}

TEST_F(TrunkIdEditorTest, DeleteEmptiesTheSlotAndItsRow) {
    EXPECT_EQ(deleteTrunkIdRecord(db, "12"), (EditResult{true, {}}));

    // Deleting stores empty texts, not empty fields, so the slot is saved as a pair of empty
    // quotes. Its line stays in the file and the later slots keep their positions.
    EXPECT_EQ(db.trunkIds[12], (TrunkIdRecord{FieldValue::text(""), FieldValue::text("")}));
    EXPECT_EQ(gridRow(db.trunkIdGrid, 12), (QStringList{"", "", ""}));
    ASSERT_TRUE(db.saveTrunkIdFile().ok);
    EXPECT_EQ(readBytes(db.trunkIdFilePath()), trunkIdFile(12, "\"\",\"\""));
}

TEST_F(TrunkIdEditorTest, RefusedInputChangesNothing) {
    const QString range = " Type a whole number from 1 to 1000.";
    const struct {
        TrunkIdEditorFields fields;
        QString refusal;
        bool textOnly; // only Update reads the texts
    } cases[] = {
        {{"", "Police", "2416"}, "", false},
        {{" ", "Police", "2416"}, "", false},
        {{"abc", "Police", "2416"}, "\"abc\" is not a record number." + range, false},
        {{"0", "Police", "2416"}, "There is no record 0." + range, false},
        {{"1001", "Police", "2416"}, "There is no record 1001." + range, false},
        {{"12", "Police \"A\"", "2416"},
         "The service holds a double quote (\"), which the data files cannot store. Use an apostrophe (') "
         "instead.",
         true},
        {{"12", "Police", u"24\u2116"_s},
         u"The ID holds the character \"\u2116\" (U+2116), which the data files cannot store. Remove it or "
         u"use "
         "another character."_s,
         true},
    };
    const EditorFixture::State before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.record.toStdString());
        EXPECT_EQ(updateTrunkIdRecord(db, c.fields), (EditResult{false, c.refusal}));
        EXPECT_EQ(state(), before);
        // Record 12 exists in these cases, so deleting it would succeed and spoil the state that
        // later cases are compared with.
        if (c.textOnly)
            continue;
        EXPECT_EQ(deleteTrunkIdRecord(db, c.fields.record), (EditResult{false, c.refusal}));
        EXPECT_EQ(state(), before);
    }
}

} // namespace
} // namespace scanwright
