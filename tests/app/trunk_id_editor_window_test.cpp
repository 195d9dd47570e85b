// The trunk ID editor on the "Trunk ID's" page.
#include "editors_fixture.h"
#include "window_controls.h"

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

// Drives the trunk ID editor through its fields and buttons on one program, each step building on
// the state left by the one before. Edits are checked in the grid first and in the saved file
// after Save, so an update or delete that reaches only one of them fails.
TEST(TrunkIdEditor, ClickUpdateDeleteAndSaveFile) {
    Program program;
    MainWindow& w = program.window();
    clickRow(w, trunkIdGrid(w), 37);
    EXPECT_EQ(trunkIdFields(w), Texts({"37", "Service 37", "ID 37"}));

    trunkIdStepper(w)->setValue(5);
    trunkIdStepper(w)->setValue(0);
    EXPECT_EQ(trunkIdFields(w), Texts({"0", "", ""}));

    // An empty record field changes nothing.
    trunkIdServiceField(w)->setText("Nobody");
    click(updateTrunkIdButton(w));
    click(deleteTrunkIdButton(w));
    EXPECT_EQ(program.questions, Texts());
    click(saveTrunkIdFileButton(w));
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), trunkIdFile);

    trunkIdRecordField(w)->setText("12");
    trunkIdServiceField(w)->setText("Police");
    trunkIdField(w)->setText("1234");
    click(updateTrunkIdButton(w));
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 12), Texts({"12", "Police", "1234"}));
    // The neighbouring record is checked so that an update landing one row off is noticed.
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 11), Texts({"11", "Service 11", "ID 11"}));
    click(saveTrunkIdFileButton(w));
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 12, R"("Police","1234")"));
    EXPECT_EQ(trunkIdFields(w), Texts({"12", "Police", "1234"}));

    click(deleteTrunkIdButton(w));
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 12), Texts({"", "", ""}));
    click(saveTrunkIdFileButton(w));
    // A deleted record stays in the file as a line of two empty texts, so the records after it
    // keep their numbers.
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 12, R"("","")"));
}

} // namespace
