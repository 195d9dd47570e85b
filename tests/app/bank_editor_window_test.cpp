// The bank editor on the SetUp page: a row picked, Update writing Bank.dat.
#include "editors_fixture.h"
#include "window_controls.h"

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

// Drives the bank editor through its widgets: a click on a grid row fills the number, name and
// type fields, and Update puts them into the bank the number field names. Each case starts a fresh
// program and compares the grid, the status bar and Bank.dat, so a change to any other bank would
// show as well.
TEST(BankEditor, ARowPickShowsTheBank) {
    Program program;
    MainWindow& w = program.window();
    clickRow(w, bankGrid(w), 4);
    EXPECT_EQ(texts({bankNumberField(w)->text(), bankNameField(w)->text(), bankTypeList(w)->currentText()}),
              Texts({"4", "Bank 4", "4"}));
}

TEST(BankEditor, UpdateChangesTheNamedBankAndWritesBankDatInEveryCase) {
    const struct {
        const char* bank;
        const char* name;
        const char* type;
        int line;            // 0: no bank changes
        const char* message; // the status bar's, "" for none
    } cases[] = {
        {"4", "Fire", "2", 4, ""},
        {"20", "Last", "6", 20, ""},
        {"1", "First", "0", 1, ""},
        {"0", "Nobody", "1", 0, "There is no bank 0. Type a whole number from 1 to 20."},
        {"21", "Nobody", "1", 0, "There is no bank 21. Type a whole number from 1 to 20."},
        {"", "Nobody", "1", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        Program program;
        MainWindow& w = program.window();
        const Texts gridBefore = gridCells(program.data().bankGrid);
        // With the file gone, finding it afterwards proves that Update writes it whole, even when
        // the number is empty or out of range and no bank changes.
        QFile::remove(program.path("Bank.dat"));
        bankNumberField(w)->setText(c.bank);
        bankNameField(w)->setText(c.name);
        bankTypeList(w)->setEditText(c.type);
        click(updateBankButton(w));

        const QByteArray record = QStringLiteral("\"%1\",\"%2\"").arg(c.name, c.type).toLatin1();
        EXPECT_EQ(fileText(program.path("Bank.dat")), c.line ? withLine(bankFile, c.line, record) : bankFile);
        Texts gridAfter = gridBefore;
        if (c.line) {
            // The cells are one flat list, three to a row with the heading row first: bank 4 has
            // its name at 13 and its type at 14.
            gridAfter[c.line * 3 + 1] = c.name;
            gridAfter[c.line * 3 + 2] = c.type;
        }
        EXPECT_EQ(gridCells(program.data().bankGrid), gridAfter);
        EXPECT_EQ(program.message(), c.message);
        EXPECT_EQ(bankNumberField(w)->text().toStdString(), c.bank);
    }
}

} // namespace
