// What the window does so that nothing is lost: another program's saves are not overwritten unasked,
// a second program on the folder writes nothing, a write that fails leaves the old file whole, and
// a long report stays a message the size of a message.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/editor_binder.h"
#include "app/list_report.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "support/file_size_limit.h"
#include "window_controls.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

constexpr int WaitLimitMs = 20000;

const QByteArray ChannelFile = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n";
const QByteArray TrunkIdFile = "\"City PD\",\"002001\"\r\n";
const QByteArray BankFile = "\"Police\",\"0\"\r\n";

// The program started on the three data files above.
struct StartedProgram : ProgramOnFakeLine {
    StartedProgram() {
        writeBytes(path("Pro2052.scb"), ChannelFile);
        writeBytes(path("Pro2052.tkb"), TrunkIdFile);
        writeBytes(path("Bank.dat"), BankFile);
        EXPECT_TRUE(controller->loadMainWindow());
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller->hasStarted(); }, WaitLimitMs));
    }
};

// Another program saved the file after this one read it: the save asks, and a "no" leaves what the
// other program wrote.
TEST(NothingLost, ASaveAsksBeforeItReplacesWhatAnotherProgramSaved) {
    StartedProgram program;
    MainWindow& w = program.window();
    const struct {
        const char* file;
        CaptionButton* button;
    } cases[] = {
        {"Pro2052.scb", saveChannelFileButton(w)},
        {"Pro2052.tkb", saveTrunkIdFileButton(w)},
        {"Bank.dat", updateBankButton(w)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = program.path(c.file);
        const QByteArray theirs = "\"written by another program\",\"\"\r\n";
        writeBytes(path, theirs);
        QStringList questions;
        bool replace = false;
        program.controller->askToReplace = [&](const QString& question) {
            questions << question;
            return replace;
        };
        c.button->click();
        const QString when = QFileInfo(path).lastModified().toString("yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(questions,
                  QStringList{QStringLiteral("%1 was changed on the disk at %2, after this program read "
                                             "it: another program may have saved it.\nReplace the file "
                                             "with the list as it is now? What the other program saved "
                                             "there is then lost.")
                                  .arg(QDir::toNativeSeparators(path), when)});
        EXPECT_EQ(readBytes(path), theirs);
        EXPECT_EQ(clockStatusBar(w)->currentMessage(),
                  QDir::toNativeSeparators(path) + " was left as it is.");

        replace = true;
        c.button->click();
        EXPECT_NE(readBytes(path), theirs);
        // Saved, the file is the program's own again: the next save asks nothing.
        questions.clear();
        c.button->click();
        EXPECT_EQ(questions, QStringList());
    }
}

// A second program on the folder shows and edits the lists but writes none of the folder's files.
TEST(NothingLost, AProgramOpenedReadOnlyWritesNothingInTheFolder) {
    StartedProgram program;
    MainController& controller = *program.controller;
    MainWindow& w = program.window();
    const QString holder = "The data folder is in use by another Scanwright (process 4711 on shack).";
    controller.openReadOnly(holder);
    EXPECT_TRUE(controller.isReadOnly());
    for (CaptionButton* button : {saveChannelFileButton(w), saveTrunkIdFileButton(w), updateBankButton(w),
                                  saveFrequencyHitsButton(w), saveIdHitsButton(w)}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), "Read-only: " + holder);
    }
    EXPECT_EQ(clockStatusBar(w)->currentMessage(),
              "Read-only: " + holder + " Nothing is saved in that folder.");
    const QStringList before = QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden);

    // What is heard is kept in the list, not in the other program's hit log.
    HitLog& log = controller.searches().log();
    log.hear("462.5625", "FRS");
    EXPECT_EQ(log.write(), QString());
    EXPECT_EQ(log.entries().size(), 1);
    rigControlPortBox(w)->setValue(4533);
    EXPECT_EQ(QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden), before);

    // An edit cannot be saved: closing says so and asks whether to lose it.
    controller.database().setChannel(1, std::as_const(controller.database().channels)[1]);
    QStringList questions;
    bool lose = false;
    controller.askToDiscard = [&](const QString& question) {
        questions << question;
        return lose;
    };
    controller.askToSave = [](const QString&) {
        ADD_FAILURE() << "offered to save while read-only";
        return MainController::SaveChoice::Save;
    };
    EXPECT_FALSE(w.close());
    lose = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(questions,
              QStringList(2, "The changes to the channel list (Pro2052.scb) cannot be saved: this program "
                             "opened its folder read-only.\nClose the window and lose them?"));
    EXPECT_EQ(readBytes(program.path("Pro2052.scb")), ChannelFile);
    EXPECT_EQ(QDir(program.folder.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// The disk takes no more than a few bytes: every file the window writes stays as it was and the
// failure is told.
TEST(NothingLost, WritesThatFailLeaveTheOldFilesWhole) {
    StartedProgram program;
    MainController& controller = *program.controller;
    MainWindow& w = program.window();
    QSignalSpy problems(&controller, &MainController::problem);
    writeBytes(program.path("Search.txt"), "old hits\r\n");
    writeBytes(program.path("list.csv"), "Location,Frequency\r\n");
    writeBytes(program.path("Scanwright.ini"), "[RigControl]\nEnabled=0\nPort=4532\n");
    controller.searches().frequency().hits().append("462.5625");
    controller.askCsvExportPath = [&](const QString&) { return program.path("list.csv"); };
    {
        const FileSizeLimit limit(8);
        saveFrequencyHitsButton(w)->click();
        exportCsvButton(w)->click();
        saveChannelFileButton(w)->click();
        rigControlPortBox(w)->setValue(4533);
    }
    EXPECT_EQ(readBytes(program.path("Search.txt")), "old hits\r\n");
    EXPECT_EQ(readBytes(program.path("list.csv")), "Location,Frequency\r\n");
    EXPECT_EQ(readBytes(program.path("Pro2052.scb")), ChannelFile);
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")), "[RigControl]\nEnabled=0\nPort=4532\n");
    const QString tooLarge = "the file would be larger than this system allows";
    ASSERT_EQ(problems.size(), 4);
    EXPECT_EQ(
        problems[0][0].toString(),
        QStringLiteral("The list could not be saved to %1: %2. The file on the disk is as it was before and "
                       "the list keeps its entries.")
            .arg(QDir::toNativeSeparators(program.path("Search.txt")), tooLarge));
    EXPECT_EQ(
        problems[1][0].toString(),
        QStringLiteral("The channel list could not be written to %1: %2. Choose another file or a folder "
                       "you can write to and export again.")
            .arg(QDir::toNativeSeparators(program.path("list.csv")), tooLarge));
    EXPECT_EQ(problems[2][0].toString(),
              QStringLiteral("Could not save the file %1: %2. The file on the disk is as it was before.")
                  .arg(QDir::toNativeSeparators(program.path("Pro2052.scb")), tooLarge));
    EXPECT_EQ(problems[3][0].toString(),
              QStringLiteral("The settings could not be stored in %1: %2.")
                  .arg(QDir::toNativeSeparators(program.path("Scanwright.ini")), tooLarge));
}

// Exporting over a file that is no CSV file (the channel file chosen by mistake) asks first.
TEST(NothingLost, AnExportOverAFileThatIsNoCsvAsks) {
    StartedProgram program;
    MainController& controller = *program.controller;
    controller.askCsvExportPath = [&](const QString&) { return program.path("Pro2052.scb"); };
    QStringList questions;
    controller.askToReplace = [&](const QString& question) {
        questions << question;
        return false;
    };
    exportCsvButton(program.window())->click();
    EXPECT_EQ(questions,
              QStringList{QDir::toNativeSeparators(program.path("Pro2052.scb")) +
                          " is not a CSV file (its first line is no CSV header): it may be a channel file "
                          "or another file you keep.\nReplace it with the channel list?"});
    EXPECT_EQ(readBytes(program.path("Pro2052.scb")), ChannelFile);
}

QStringList numbered(int count) {
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << QStringLiteral("Line %1: No frequency.").arg(n + 1);
    return lines;
}

// Two thousand unusable rows: the message lists twenty and counts the rest, the details hold them
// all, and Copy puts the whole report on the clipboard.
TEST(ListReport, ALongListShowsItsStartAndKeepsTheRestInTheDetails) {
    const QList<ReportSection> sections{{"These rows could not be used:", numbered(2000)},
                                        {"These rows were imported with a change:", {"Line 5: Changed."}},
                                        {"Never shown:", {}}};
    ListReport report("Imported 1 channel.", sections);
    QString expected = "Imported 1 channel.\n\nThese rows could not be used:";
    for (const QString& line : numbered(20))
        expected += "\n" + line;
    expected += "\n… and 1,980 more\n\nThese rows were imported with a change:\n… and 1 more";
    EXPECT_EQ(report.message->text(), expected);
    EXPECT_FALSE(report.details->isHidden());
    EXPECT_EQ(report.details->model()->rowCount(), 2003);
    EXPECT_EQ(report.details->model()->index(2001, 0).data().toString(),
              "These rows were imported with a change:");
    EXPECT_EQ(report.details->model()->index(2002, 0).data().toString(), "Line 5: Changed.");

    report.copyButton->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, "Imported 1 channel.\n\nThese rows could not be used:\n" + numbered(2000).join('\n') +
                          "\n\nThese rows were imported with a change:\nLine 5: Changed.\n");
}

// A row that quotes a field of junk: the message cuts the junk short so that the rest of the entry
// shows; the list and Copy keep the entry whole.
TEST(ListReport, AnEntryQuotingALongFieldIsCutShortInTheMessageAlone) {
    const QString entry = "Line 3: \"" + QString(100000, u'1') + "\" is not a frequency in MHz.";
    ListReport report("Nothing was imported.", {{"These rows could not be used:", {entry}}});
    EXPECT_EQ(report.message->text(), "Nothing was imported.\n\nThese rows could not be used:\nLine 3: \"" +
                                          QString(59, u'1') + "\u2026 is not a frequency in MHz.");
    EXPECT_LT(report.message->sizeHint().width(), 1000);
    report.copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Nothing was imported.\n\nThese rows could not be used:\n" + entry + "\n");
}

TEST(ListReport, AShortListIsAllInTheMessage) {
    ListReport report("Nothing was imported.", {{"These rows could not be used:", numbered(20)}});
    EXPECT_EQ(report.message->text(),
              "Nothing was imported.\n\nThese rows could not be used:\n" + numbered(20).join('\n'));
    EXPECT_TRUE(report.details->isHidden());
    EXPECT_EQ(countText(1234567), "1,234,567");
    EXPECT_EQ(report.copyButton->accessibleName(), "Copy");
    EXPECT_EQ(report.okButton->accessibleName(), "OK");
    EXPECT_EQ(report.details->accessibleName(), "Every entry of the report");
}

} // namespace

// The question before the window closes with changes unsaved: each answer has its key.
TEST(CloseQuestion, EveryAnswerHasItsKey) {
    const std::unique_ptr<QMessageBox> box =
        scanwright::saveQuestionBox(nullptr, "Save them before closing?");
    QStringList captions;
    QList<QKeySequence> keys;
    for (const QMessageBox::StandardButton which : {QMessageBox::Save, QMessageBox::Discard})
        keys << QKeySequence::mnemonic(box->button(which)->text());
    for (QAbstractButton* button : box->buttons())
        captions << button->text();
    EXPECT_EQ(keys,
              (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_S), QKeySequence(Qt::ALT | Qt::Key_D)}));
    EXPECT_TRUE(captions.contains("&Discard")) << captions.join(", ").toStdString();
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}
