/*
 * Runs the bank editor's show and update functions against a database loaded from a generated file
 * of 20 lines. An update has two outcomes that the tests check apart: the edit, which may be
 * refused, and the save, which takes place either way. After an update the table in memory, the
 * grid and the bytes on disk are compared, so that none of the three can drift from the others.
 */
#include "db/bank_editor.h"

#include "editor_fixture.h"
#include "support/printers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

inline void PrintTo(const BankEditorFields& f, std::ostream* out) {
    *out << '{' << f.bank.toStdString() << '|' << f.name.toStdString() << '|' << f.type.toStdString() << '}';
}

// Line n of the file is bank n, with n % 7 as its second value, so bank 20 reads "Bank 20","6". A
// replaced of 0 matches no bank, since the loop starts at 1, and gives the plain file.
QByteArray bankFile(int replaced = 0, const QByteArray& record = {}) {
    QByteArray bytes;
    for (int bank = 1; bank <= 20; ++bank)
        bytes += (bank == replaced ? record
                                   : "\"Bank " + QByteArray::number(bank) + "\",\"" +
                                         QByteArray::number(bank % 7) + "\"") +
                 "\r\n";
    return bytes;
}

struct BankEditorTest : EditorFixture, ::testing::Test {
    BankEditorTest() {
        writeBytes(db.bankFilePath(), bankFile());
        EXPECT_TRUE(db.loadBankFile());
    }
};

TEST_F(BankEditorTest, PickingARowFillsTheFields) {
    EXPECT_EQ(showBankRecord(db, 4), (BankEditorFields{"4", "Bank 4", "4"}));
    EXPECT_EQ(showBankRecord(db, 20), (BankEditorFields{"20", "Bank 20", "6"}));
    EXPECT_EQ(showBankRecord(db, 21), std::nullopt);
    EXPECT_EQ(showBankRecord(db, -1), std::nullopt);
}

TEST_F(BankEditorTest, UpdateChangesTheBankAndWritesTheFile) {
    // "04" must reach bank 4: a leading zero is accepted, and the grid still shows the number as
    // 4.
    const struct {
        QString typed;
        int bank;
    } cases[] = {{"4", 4}, {"1", 1}, {"20", 20}, {"04", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Without this reset the bank changed by the previous case would still differ, and the
        // file comparison below expects a single replaced line.
        writeBytes(db.bankFilePath(), bankFile());
        ASSERT_TRUE(db.loadBankFile()); // each case starts from the file
        const BankUpdateResult result = updateBankRecord(db, {c.typed, "Fire, County", "2"});
        EXPECT_EQ(result.edit, (EditResult{true, {}}));
        EXPECT_TRUE(result.save.ok);
        EXPECT_EQ(result.save.error, "");
        EXPECT_EQ(db.banks[c.bank], (BankRecord{FieldValue::text("Fire, County"), FieldValue::text("2")}));
        EXPECT_EQ(gridRow(db.bankGrid, c.bank), (QStringList{QString::number(c.bank), "Fire, County", "2"}));
        // The comma in the name must stay inside the quotes, or the line would read back as three
        // values.
        EXPECT_EQ(readBytes(db.bankFilePath()), bankFile(c.bank, "\"Fire, County\",\"2\""));
    }
}

TEST_F(BankEditorTest, UpdateWithoutABankStillWritesTheFile) {
    const QString range = " Type a whole number from 1 to 20.";
    const struct {
        BankEditorFields fields;
        QString refusal;
    } cases[] = {
        {{"", "Fire", "2"}, ""},
        {{"0", "Fire", "2"}, "There is no bank 0." + range},
        {{"21", "Fire", "2"}, "There is no bank 21." + range},
        {{"abc", "Fire", "2"}, "\"abc\" is not a bank number." + range},
        {{"4", "\"Fire\"", "2"},
         "The bank name holds a double quote (\"), which the data files cannot store. Use an apostrophe (') "
         "instead."},
    };
    const EditorFixture::State before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.bank.toStdString());
        // The junk content shows that the file is really written after a refusal: it has to turn
        // back into the 20 lines held in memory.
        writeBytes(db.bankFilePath(), "stale");
        const BankUpdateResult result = updateBankRecord(db, c.fields);
        EXPECT_EQ(result.edit, (EditResult{false, c.refusal}));
        EXPECT_TRUE(result.save.ok);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(readBytes(db.bankFilePath()), bankFile());
    }
}

TEST_F(BankEditorTest, AFailedWriteIsReportedAndTheChangeKept) {
    // The folder does not exist, so the save has to fail while the edit itself can succeed.
    Database elsewhere(QDir(dir.path()).filePath("missing-folder"));
    elsewhere.layoutBankGrid();
    const BankUpdateResult result = updateBankRecord(elsewhere, {"3", "Air", "0"});
    EXPECT_EQ(result.edit, (EditResult{true, {}}));
    EXPECT_FALSE(result.save.ok);
    EXPECT_TRUE(result.save.error.startsWith("Could not save the file ")) << result.save.error.toStdString();
    EXPECT_EQ(elsewhere.banks[3].name, FieldValue::text("Air"));
}

} // namespace
} // namespace scanwright
