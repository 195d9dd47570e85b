// The window on data files edited by hand: each line is one record, and a line that is not one record
// as written is named at start-up and makes the save of its file ask first.
#include "app/caption_button.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "support/hand_edits.h"
#include "window_controls.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

constexpr int WaitLimitMs = 20000;

TEST(HandEditedFilesWindow, EachLineIsOneRecordAndOddLinesAreNamedAndAskedAbout) {
    for (const HandEdit& edit : handEdits()) {
        SCOPED_TRACE(edit.name);
        ProgramOnFakeLine program;
        for (const QString name : {"Pro2052.scb", "Bank.dat", "Pro2052.tkb"})
            writeBytes(program.path(name), name == edit.file ? edit.edited : sampleFile(name));
        MainController& controller = *program.controller;
        QSignalSpy problems(&controller, &MainController::problem);
        ASSERT_TRUE(controller.loadMainWindow());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.hasStarted(); }, WaitLimitMs));
        MainWindow& w = program.window();
        const QString path = program.path(edit.file);
        const QString named = edit.named.isEmpty()
                                  ? QString()
                                  : QStringLiteral("Some lines of %1 were loaded as far as they "
                                                   "go: %2. Saving the file writes them as they "
                                                   "were loaded.")
                                        .arg(QDir::toNativeSeparators(path), edit.named);
        QStringList told;
        for (const QList<QVariant>& problem : problems)
            told << problem[0].toString();
        EXPECT_EQ(told, named.isEmpty() ? QStringList() : QStringList{named});

        // Bank 4 shows its own name whatever line it stands on.
        EXPECT_EQ(bankGrid(w)->model()->index(3, 1).data().toString(), "Public Works");
        EXPECT_EQ(controller.database().channelGrid.cell(51, 7), "Fire dispatch");

        QStringList questions;
        bool replace = false;
        controller.askToReplace = [&](const QString& question) {
            questions << question;
            return replace;
        };
        CaptionButton* save = saveChannelFileButton(w);
        if (edit.file == "Bank.dat") {
            // Update on bank 1 without a change.
            emit bankGrid(w)->clicked(bankGrid(w)->model()->index(0, 1));
            ASSERT_EQ(bankNameField(w)->text(), "County Police");
            save = updateBankButton(w);
        } else if (edit.file == "Pro2052.tkb") {
            save = saveTrunkIdFileButton(w);
        }
        save->click();
        if (!named.isEmpty()) {
            EXPECT_EQ(questions, QStringList{named + "\nReplace the file with the list as it is now?"});
            EXPECT_EQ(firstDifference(readBytes(path), edit.edited), "");
            replace = true;
            save->click();
        }
        EXPECT_EQ(firstDifference(readBytes(path), edit.saved), "");
        // Saved, the file holds the list: the next save asks nothing.
        questions.clear();
        save->click();
        EXPECT_EQ(questions, QStringList());
    }
}

} // namespace
