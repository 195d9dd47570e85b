/*
 * Checks what a user meets on the first start: a data folder made with default port settings, a
 * window with empty tables, the About box and the help text. Folder preparation is tested first on
 * its own, with real temporary folders, and then together with the controller. In that combined
 * test the order matters: the folder is prepared, the start message is handed over, and only then
 * is the window loaded, which shows the message in its status bar.
 */
#include "app/clock_status_bar.h"
#include "app/data_folder.h"
#include "app/program_files.h"
#include "program_fixture.h"
#include "support/printers.h"
#include "window_controls.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Compares every slot with a default-constructed record. operator[] may return a const reference,
// so std::decay_t strips that to get a type that {} can build.
template <typename Table> bool allSlotsEmpty(const Table& table) {
    // Slots count from 1, and the last one is Table::Slots itself.
    for (int slot = 1; slot <= Table::Slots; ++slot)
        if (!(table[slot] == std::decay_t<decltype(table[slot])>{}))
            return false;
    return true;
}

} // namespace

TEST(DataFolder, IsMadeWithPortSettingsOnItsFirstStartAndKeptAfter) {
    QTemporaryDir top;
    // Neither "new" nor "Scanwright" exists yet, so both levels have to be made.
    const QString folder = top.filePath("new/Scanwright");
    const DataFolderReady first = prepareDataFolder(folder);
    EXPECT_EQ(first.error, QString());
    EXPECT_TRUE(first.settingsWritten);
    EXPECT_EQ(readBytes(folder + "/Zuzurivu.ini"), "9600,1\r\n");
    // Nothing else is written: the data files start empty when the program loads them.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Zuzurivu.ini"});

    // Differs from the defaults in both speed and port, so a second start that wrote the file
    // again would be caught.
    writeBytes(folder + "/Zuzurivu.ini", "19200,2\r\n");
    const DataFolderReady again = prepareDataFolder(folder);
    EXPECT_EQ(again.error, QString());
    EXPECT_FALSE(again.settingsWritten);
    EXPECT_EQ(readBytes(folder + "/Zuzurivu.ini"), "19200,2\r\n");
}

TEST(DataFolder, ThatCannotBeMadeSaysWhy) {
    QTemporaryDir top;
    writeBytes(top.filePath("file"), "x");
    // The first path is itself a file. The second lies below a file, so making it fails in the
    // system, whose own reason ends the message. The loop puts the path in place of %1.
    const struct {
        QString folder;
        QString error;
    } cases[] = {
        {top.filePath("file"),
         QStringLiteral("The data folder %1 could not be made: it is a file, not a folder.")},
        {top.filePath("file/below"),
         QStringLiteral("The data folder %1 could not be made: Not a directory.")},
    };
    for (const auto& c : cases) {
        const DataFolderReady ready = prepareDataFolder(c.folder);
        EXPECT_EQ(ready.error.toStdString(), c.error.arg(c.folder).toStdString());
        EXPECT_FALSE(ready.settingsWritten);
    }
}

// The first start in a new data folder: the window shows with empty tables and says what was written.
TEST(DataFolder, FirstStartShowsTheWindowWithEmptyTablesAndSaysSo) {
    ProgramOnFakeLine program(QByteArray{});
    // Relies on the program's folder having no settings file yet; otherwise nothing would be
    // written and there would be no first start to test.
    ASSERT_TRUE(prepareDataFolder(program.folder.path()).settingsWritten);
    program.controller->showOnStart(settingsWrittenMessage());
    ASSERT_TRUE(program.controller->loadMainWindow()) << program.controller->errorText().toStdString();
    ASSERT_TRUE(program.controller->hasStarted());
    EXPECT_EQ(
        clockStatusBar(program.window())->currentMessage(),
        "New Zuzurivu.ini: port 1 at 9600 baud. Choose the radio's port and speed on the SetUp page and "
        "press Apply.");
    Database& data = program.controller->database();
    EXPECT_TRUE(allSlotsEmpty(data.channels));
    EXPECT_TRUE(allSlotsEmpty(data.banks));
    EXPECT_TRUE(allSlotsEmpty(data.trunkIds));
    // Row 0 of the grid is its title row, so row 1 is channel 1. An empty record has to show as
    // blank text.
    EXPECT_EQ(data.channelGrid.cell(1, 3), QString());
    // The settings file puts the speed first and the port second: "9600,1" is port 1 at 9600 baud.
    EXPECT_EQ(program.controller->portSettings(), (LineSettings{.port = 1, .baud = 9600}));
}

TEST(AboutBox, NamesTheVersionTheDataFolderAndTheLicence) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& window = program.window();
    QStringList help;
    for (const QAction* action : helpMenu(window)->actions())
        help << action->text();
    // Compares the order as well as the texts; the & marks the letter that works as the keyboard
    // shortcut in the menu.
    EXPECT_EQ(help, (QStringList{"&Read Help", "&Welcome", "&About Scanwright"}));

    // The box must open without blocking: a modal exec() would wait here for a user, and the
    // checks below would not run.
    aboutAction(window)->trigger();
    auto* box = window.findChild<QMessageBox*>("aboutBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "About Scanwright");
    EXPECT_EQ(box->text(), QStringLiteral("Scanwright %1\n\n"
                                          "Remote control and channel database for the PRO-2052 scanner.\n\n"
                                          "Data folder: %2\n\n"
                                          "Copyright (c) 2026 The Scanwright developers.\n"
                                          "Free software under the MIT licence.")
                               .arg(SCANWRIGHT_VERSION, QDir::toNativeSeparators(program.folder.path())));
    EXPECT_TRUE(box->isVisible());
    box->close();
}

TEST(ProgramFiles, TheIconDrawsAndTheHelpTextIsFoundInTheDataFolder) {
    EXPECT_FALSE(programIcon().pixmap(64, 64).isNull());
    QTemporaryDir folder;
    // The test program is not installed, so there is no installed help text to fall back on.
    EXPECT_EQ(helpTextPath(folder.path()), QString());
    writeBytes(folder.filePath("SCANWRIGHT.TXT"), "help\r\n");
    // The result is the full path of the file, not just its name.
    EXPECT_EQ(helpTextPath(folder.path()), folder.filePath("SCANWRIGHT.TXT"));
}
