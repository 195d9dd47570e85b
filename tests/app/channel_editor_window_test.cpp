// The channel editor on the "Frequencies" page: browsing, Update, Delete, Goto, New File and Save File.
#include "editors_fixture.h"
#include "window_controls.h"

#include "support/file_size_limit.h"

#include <QSignalSpy>

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

// Drives the channel editor through its widgets and checks three places: the fields, the grid and
// the file on disk. A row click, the stepper or Goto brings a slot into the fields; Update and
// Delete change the slot named in the channel field, and the file follows only with Save File. The
// last test makes that save fail, for the trunk ID file too, and expects the old file and the
// question about unsaved changes to remain.
TEST(ChannelEditor, AClickOnRowNShowsTheChannelTheRowDisplays) {
    // Channels 1, 2 and 5: channel 5 goes into slot 5 and shows in row 5.
    Program program(
        (channelLine(1) + "\r\n" + channelLine(2) + "\r\n" + channelLine(5) + "\r\n").toStdString());
    MainWindow& w = program.window();
    const struct {
        int row;
        Texts fields;
    } cases[] = {
        {1, {"1", "1", "04000001", "CALL1", "TN", "Desc 1"}},
        {5, {"5", "1", "04000005", "CALL5", "TN", "Desc 5"}},
        {3, {"", "", "", "", "", ""}},
        {1000, {"", "", "", "", "", ""}},
        {2, {"2", "1", "04000002", "CALL2", "TN", "Desc 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        clickRow(w, channelGrid(w), c.row);
        EXPECT_EQ(channelFields(w), c.fields);
    }
}

TEST(ChannelEditor, TheStepperShowsItsSlotAndKeepsItsRange) {
    Program program;
    MainWindow& w = program.window();
    const struct {
        int value;
        Texts fields;
    } cases[] = {
        {12, {"12", "1", "04000012", "CALL12", "TN", "Desc 12"}},
        {1000, {"1000", "20", "04001000", "CALL1000", "TN", "Desc 1000"}},
        {0, {"", "", "", "", "", ""}}, // slot 0 is never filled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Range and page step are set wrong before each value, and the change of value must put
        // back 1000 and 10. The wrong range has to admit the value, or setValue() would clamp it.
        channelStepper(w)->setRange(0, 5000);
        channelStepper(w)->setPageStep(3);
        channelStepper(w)->setValue(c.value);
        EXPECT_EQ(channelFields(w), c.fields);
        EXPECT_EQ(channelStepper(w)->maximum(), 1000);
        EXPECT_EQ(channelStepper(w)->pageStep(), 10);
    }
}

TEST(ChannelEditor, UpdateWritesTheFieldsIntoTheSlotTheChannelFieldNames) {
    Program program;
    MainWindow& w = program.window();
    QAbstractItemModel& view = *channelGrid(w)->model();
    // Checked before and after the first Update, which must write to row 12 and leave the headings
    // alone.
    EXPECT_EQ(view.headerData(5, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(view.headerData(6, Qt::Horizontal).toString(), "DEL");

    // Shown and written back at once: channel and bank become texts, the extras empty, the
    // slot keeps its own delay flag.
    clickRow(w, channelGrid(w), 12);
    click(updateChannelButton(w));
    EXPECT_EQ(view.headerData(5, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(view.headerData(6, Qt::Horizontal).toString(), "DEL");

    // Channel 60 (bank 2) edited and typed in as 7: slot 7 and row 7 get it with bank 2 and
    // slot 7's own delay flag; slot 60 stays.
    clickRow(w, channelGrid(w), 60);
    // The number field decides where Update writes, not the row that was clicked: row 60 is still
    // the one picked.
    channelNumberField(w)->setText("7");
    channelDescriptionField(w)->setText("Edited");
    channelTypeList(w)->setEditText("TF");
    click(updateChannelButton(w));
    EXPECT_EQ(gridRow(program.data().channelGrid, 7),
              Texts({"7", "7", "2", "04000060", "CALL60", "TF", "DF", "Edited"}));
    EXPECT_EQ(channelFields(w), Texts({"7", "2", "04000060", "CALL60", "TF", "Edited"}));

    click(saveChannelFileButton(w));
    // Just the two updated records differ from the file as it was. In both, the channel is now a
    // quoted text and the three extras at the end are empty.
    std::string expected =
        withLine(channelFile, 12, R"("12","1","04000012","CALL12","TN","DN","Desc 12",,,)");
    expected = withLine(expected, 7, R"("7","2","04000060","CALL60","TF","DF","Edited",,,)");
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), expected);
}

TEST(ChannelEditor, DeleteThenSaveFileEmptiesTheRecordButForChannelAndExtras) {
    Program program;
    MainWindow& w = program.window();
    // Typing the number is enough for Delete; no row is picked first.
    channelNumberField(w)->setText("12");
    click(deleteChannelButton(w));
    // The row's heading and the channel number stay, the six other cells are emptied.
    EXPECT_EQ(gridRow(program.data().channelGrid, 12), Texts({"12", "12", "", "", "", "", "", ""}));
    EXPECT_EQ(channelNumberField(w)->text().toStdString(), "12");

    // Gives the list a text, so that its being empty after the save means something.
    radioTrunkList(w)->setEditText("C");
    click(saveChannelFileButton(w));
    // Unlike Update, Delete leaves the channel as a bare number and keeps the extras 7, 8 and 9.
    EXPECT_EQ(fileText(program.path("Pro2052.scb")),
              withLine(channelFile, 12, R"(12,"","","","","","",7,8,9)"));
    EXPECT_EQ(channelFields(w), Texts({"", "", "", "", "", ""}));
    EXPECT_EQ(radioTrunkList(w)->currentText().toStdString(), "");
    EXPECT_NE(program.message().find("Pro2052.scb"), std::string::npos) << program.message();
}

TEST(ChannelEditor, GotoShowsTheSlotAndMakesItsRowTheCurrentCell) {
    Program program;
    MainWindow& w = program.window();
    gotoRecordField(w)->setText("250");
    click(gotoRecordButton(w));
    EXPECT_EQ(channelFields(w), Texts({"250", "5", "04000250", "CALL250", "TN", "Desc 250"}));
    // Model rows count from 0, so channel 250 is in row 249.
    EXPECT_EQ(channelGrid(w)->currentIndex().row(), 249);
    EXPECT_EQ(channelGrid(w)->currentIndex().column(), 0);

    // An empty field does nothing at all.
    gotoRecordField(w)->clear();
    // A text that no slot holds: if Goto loaded anything, it would be overwritten.
    channelNumberField(w)->setText("typed");
    click(gotoRecordButton(w));
    EXPECT_EQ(channelNumberField(w)->text().toStdString(), "typed");
    EXPECT_EQ(channelGrid(w)->currentIndex().row(), 249);
    EXPECT_EQ(program.message(), "");
}

TEST(ChannelEditor, NewFileShowsTheFilesWindowAndSaveFileWritesTheBlankTable) {
    Program program;
    MainWindow& w = program.window();
    QWidget* files = nullptr;
    // The files window is a top-level window of its own, so it is looked for among the
    // application's windows and not below the main window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "Form3")
            files = window;
    ASSERT_NE(files, nullptr);
    // The window is already hidden again when the click returns, so its visibility alone cannot
    // tell that it was shown. Counting the Show events does.
    struct ShowCounter : QObject {
        int shown = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            shown += event->type() == QEvent::Show;
            // False lets the event go on to the window, which must behave as it would without the
            // filter.
            return false;
        }
    } counter;
    files->installEventFilter(&counter);

    // Fills the fields, and the next line the list, so that New File has something to clear.
    channelStepper(w)->setValue(5);
    radioTrunkList(w)->setEditText("B");
    click(newChannelFileButton(w));
    EXPECT_EQ(counter.shown, 1);
    EXPECT_FALSE(files->isVisible());
    EXPECT_EQ(channelFields(w), Texts({"", "", "", "", "", ""}));
    EXPECT_EQ(radioTrunkList(w)->currentText().toStdString(), "");
    EXPECT_TRUE(fileText(program.path("Pro2052.scb")) == channelFile) << "New File writes no file";

    click(saveChannelFileButton(w));
    // A blank record is the bare channel number, six empty texts and three zeros, for each of the
    // 1000 channels.
    const std::string blank =
        linesFile(1000, [](int n) { return QByteArray::number(n) + R"(,"","","","","","",0,0,0)"; });
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), blank);
}

TEST(SaveFile, AFailedWriteIsToldAndTheOldFileKept) {
    const struct {
        const char* file;
        CaptionButton* (*button)(const QObject& window);
        std::string old;
    } cases[] = {{"Pro2052.scb", &saveChannelFileButton, channelFile},
                 {"Pro2052.tkb", &saveTrunkIdFileButton, trunkIdFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Program program;
        MainWindow& w = program.window();
        QSignalSpy problems(program.controller.get(), &MainController::problem);
        // Both editors get an unsaved deletion whichever file is saved, so the field checks can
        // tell which editor the save emptied.
        channelNumberField(w)->setText("3");
        click(deleteChannelButton(w));
        trunkIdRecordField(w)->setText("3");
        click(deleteTrunkIdButton(w));
        {
            // The limit holds for this block only. The files are longer than 1024 bytes, so the
            // write fails partway, and later writes are not affected.
            FileSizeLimit limit(1024);
            click(c.button(w));
        }
        // An ASSERT, since the next line reads the first entry.
        ASSERT_EQ(problems.size(), 1);
        const QString text = problems[0][0].toString();
        EXPECT_TRUE(
            text.startsWith("Could not save the file " + QDir::toNativeSeparators(program.path(c.file))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("The file on the disk is as it was before.")) << text.toStdString();
        EXPECT_EQ(fileText(program.path(c.file)), c.old);
        // The editor is emptied all the same; the change is still unsaved.
        EXPECT_EQ(channelNumberField(w)->text().toStdString(), c.button == &saveChannelFileButton ? "" : "3");
        // Cancel keeps the window open, so close() returns false. One question is asked although
        // both files have unsaved changes.
        program.answer = SaveChoice::Cancel;
        EXPECT_FALSE(w.close());
        EXPECT_EQ(program.questions.size(), 1);
    }
}

} // namespace
