// What the window says at start-up besides the files it loads: saves that were cut off are named and
// left alone, and a message given before the window shows keeps clear of the date and the time.
#include "app/clock_status_bar.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

constexpr int WaitLimitMs = 20000;

TEST(StartMessages, UnfinishedSavesBesideTheDataFilesAreNamedAndKept) {
    ProgramOnFakeLine program;
    writeBytes(program.path("Pro2052.scb"), "1,1,\"01554750\",,,,,,,\r\n");
    writeBytes(program.path("Pro2052.scb.Ab12cD"), "1,1,\"01554750\",\"EDITED\",,,,,,\r\n");
    writeBytes(program.path("HitLog.csv.x9Y8z7"), "half a hit log");
    // Not the program's own pattern: left out of the message.
    for (const char* other :
         {"Pro2052.scb.bak", "Pro2052.scb.Ab12cDe", "Bank.dat.1234-6", "Notes.txt.Ab12cD"})
        writeBytes(program.path(other), "other");
    const auto when = [&](const char* name) {
        return QFileInfo(program.path(name)).lastModified().toString("yyyy-MM-dd HH:mm:ss");
    };
    MainController& controller = *program.controller;
    QSignalSpy problems(&controller, &MainController::problem);
    ASSERT_TRUE(controller.loadMainWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.hasStarted(); }, WaitLimitMs));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(
        problems[0][0].toString(),
        QStringLiteral("Unfinished saves were found: %1 (from %2), %3 (from %4). They may hold edits that "
                       "were never saved: open them in a text editor to see what they hold, then remove "
                       "them. The program leaves them as they are.")
            .arg(QDir::toNativeSeparators(program.path("Pro2052.scb.Ab12cD")), when("Pro2052.scb.Ab12cD"),
                 QDir::toNativeSeparators(program.path("HitLog.csv.x9Y8z7")), when("HitLog.csv.x9Y8z7")));
    EXPECT_EQ(readBytes(program.path("Pro2052.scb.Ab12cD")), "1,1,\"01554750\",\"EDITED\",,,,,,\r\n");
    EXPECT_EQ(readBytes(program.path("HitLog.csv.x9Y8z7")), "half a hit log");
}

TEST(StartMessages, AnUnfinishedSaveAloneIsNamedAlone) {
    QTemporaryDir folder;
    writeBytes(folder.filePath("Bank.dat.000000"), "\"Police\",\"0\"\r\n");
    EXPECT_EQ(unfinishedSaves({folder.filePath("Pro2052.scb"), folder.filePath("Bank.dat")}),
              QStringList{folder.filePath("Bank.dat.000000")});
    EXPECT_EQ(
        unfinishedSavesMessage({folder.filePath("Bank.dat.000000")}),
        QStringLiteral("An unfinished save was found: %1 (from %2). It may hold edits that were never saved: "
                       "open it in a text editor to see what it holds, then remove it. The program leaves "
                       "it as it is.")
            .arg(QDir::toNativeSeparators(folder.filePath("Bank.dat.000000")),
                 QFileInfo(folder.filePath("Bank.dat.000000"))
                     .lastModified()
                     .toString("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(unfinishedSavesMessage({}), "");
}

// The read-only notice is given before the window first shows; once it shows, the notice has the bar
// and the date and the time step aside, as for any message.
TEST(StartMessages, AMessageGivenBeforeTheWindowShowsKeepsClearOfTheClock) {
    ProgramOnFakeLine program;
    MainController& controller = *program.controller;
    controller.openReadOnly("The data folder is in use by another Scanwright (process 4711 on shack).");
    ASSERT_TRUE(controller.loadMainWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.hasStarted(); }, WaitLimitMs));
    MainWindow& w = program.window();
    ASSERT_TRUE(w.isVisible());
    ClockStatusBar& bar = *clockStatusBar(w);
    EXPECT_TRUE(bar.currentMessage().startsWith("Read-only: ")) << bar.currentMessage().toStdString();
    EXPECT_FALSE(bar.datePanel()->isVisible());
    EXPECT_FALSE(bar.timePanel()->isVisible());
    bar.clearMessage();
    EXPECT_TRUE(bar.datePanel()->isVisible());
    EXPECT_TRUE(bar.timePanel()->isVisible());
}

} // namespace
