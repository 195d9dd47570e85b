// The trunk ID editor on the "Trunk ID's" page.
#include "editors_fixture.h"

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

TEST(TrunkIdEditor, ClickUpdateDeleteAndSaveFile) {
    Program program;
    MainWindow& w = program.window();
    clickRow(w, w.trunkIdGrid, 37);
    EXPECT_EQ(trunkIdFields(w), Texts({"37", "Service 37", "ID 37"}));

    // Passing through 5 makes the following 0 a change of value whatever the stepper held before.
    // Record 0 shows its number with the other two fields blank.
    w.trunkIdStepper->setValue(5);
    w.trunkIdStepper->setValue(0);
    EXPECT_EQ(trunkIdFields(w), Texts({"0", "", ""}));

    // An empty record field changes nothing.
    w.trunkIdServiceField->setText("Nobody");
    click(w.updateTrunkIdButton);
    click(w.deleteTrunkIdButton);
    EXPECT_EQ(program.questions, Texts());
    click(w.saveTrunkIdFileButton);
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), trunkIdFile);

    w.trunkIdRecordField->setText("12");
    w.trunkIdServiceField->setText("Police");
    w.trunkIdField->setText("1234");
    click(w.updateTrunkIdButton);
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 12), Texts({"12", "Police", "1234"}));
    // The neighbour is checked too, so an update that landed one row off would show.
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 11), Texts({"11", "Service 11", "ID 11"}));
    click(w.saveTrunkIdFileButton);
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 12, R"("Police","1234")"));
    EXPECT_EQ(trunkIdFields(w), Texts({"12", "Police", "1234"}));

    // The fields still hold record 12 after the save, so the deletion needs no new selection.
    click(w.deleteTrunkIdButton);
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 12), Texts({"", "", ""}));
    click(w.saveTrunkIdFileButton);
    // The record's line stays in the file as an empty pair, which keeps the records after it on
    // their own lines.
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 12, R"("","")"));
}

} // namespace
