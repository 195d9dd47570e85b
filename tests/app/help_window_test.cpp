// Read Help shows the help text in the program's own window, and the help text names every menu.
#include "app/clock_status_bar.h"
#include "app/help_window.h"
#include "app/list_editing.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

QString installedHelpText() {
    QFile file(QStringLiteral(SCANWRIGHT_SOURCE_DIR "/SCANWRIGHT.TXT"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

QString selected(const HelpWindow& help) {
    return help.text->textCursor().selectedText();
}

} // namespace

// Read Help opens the data folder's help text in the help window; Find goes from one place to the next
// and on from the top, and says when the text holds nothing of the kind.
TEST(HelpWindow, ShowsTheHelpTextAndFindsInIt) {
    ProgramOnFakeLine program;
    writeBytes(program.path("SCANWRIGHT.TXT"), "HELP\nThe radio scans.\nThe RADIO stops.\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    EXPECT_EQ(w.helpWindow(), nullptr);
    readHelpAction(w)->trigger();
    HelpWindow* help = w.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Scanwright Help");
    EXPECT_EQ(help->objectName(), "helpWindow");
    EXPECT_EQ(help->text->toPlainText(), "HELP\nThe radio scans.\nThe RADIO stops.\n");
    EXPECT_TRUE(help->text->isReadOnly());
    EXPECT_EQ(help->findField->accessibleName(), "Find");

    const struct {
        const char* typed;
        bool found;
        int line; // the line the match is on, 0-based
    } steps[] = {{"radio", true, 1}, {"radio", true, 2}, {"radio", true, 1}, {"nowhere", false, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        help->findField->setText(QString::fromLatin1(step.typed));
        QTest::keyClick(help->findField, Qt::Key_Return);
        EXPECT_EQ(help->findState->text(), step.found ? QString() : QStringLiteral("Not found."));
        EXPECT_EQ(help->text->textCursor().blockNumber(), step.line);
        if (step.found) {
            EXPECT_EQ(selected(*help).toLower(), "radio");
        }
    }
    help->nextButton->click();
    EXPECT_EQ(help->findState->text(), "Not found.");

    // Opened again, the one window comes to the front with the file as it is now.
    writeBytes(program.path("SCANWRIGHT.TXT"), "Changed.\n");
    readHelpAction(w)->trigger();
    EXPECT_EQ(w.helpWindow(), help);
    EXPECT_EQ(help->text->toPlainText(), "Changed.\n");
}

// A help text that is missing, or no file, is said in a message; nothing is opened.
TEST(HelpWindow, AHelpTextThatCannotBeReadIsSaid) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    readHelpAction(w)->trigger();
    ASSERT_TRUE(QDir(program.folder.path()).mkdir("SCANWRIGHT.TXT"));
    readHelpAction(w)->trigger();
    const QStringList shown = [&w] {
        QStringList texts;
        for (const QMessageBox* box : w.findChildren<QMessageBox*>())
            texts << box->text();
        return texts;
    }();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("The help text SCANWRIGHT.TXT is not in the folder %1, nor installed "
                                      "with the program.")
                           .arg(QDir::toNativeSeparators(program.folder.path()))))
        << shown.join('\n').toStdString();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("The help text %1 could not be read: it is a folder, not a file.")
                           .arg(program.path("SCANWRIGHT.TXT"))))
        << shown.join('\n').toStdString();
    EXPECT_FALSE(w.helpWindow() && w.helpWindow()->isVisible());
}

// The help text names every menu and every entry of the menus, as the window has them.
TEST(HelpWindow, TheHelpTextNamesEveryMenuAndEntry) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    const QString help = installedHelpText();
    QStringList named;
    for (QAction* top : program.window().menuBar()->actions()) {
        named << top->text();
        if (top->menu())
            for (const QAction* entry : top->menu()->actions())
                if (!entry->isSeparator())
                    named << entry->text();
    }
    ASSERT_GE(named.size(), 20);
    for (QString name : named) {
        name.remove(u'&');
        EXPECT_TRUE(help.contains(name)) << "SCANWRIGHT.TXT lacks " << name.toStdString();
    }
}

// A menu opened and closed sends empty status tips: the message in the status bar stays.
TEST(HelpWindow, TheFirstStartNoteOutlastsStatusTips) {
    ProgramOnFakeLine program;
    program.controller->showOnStart("New Zuzurivu.ini: port 1 at 9600 baud.");
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    QStatusTipEvent empty{QString()};
    QCoreApplication::sendEvent(&w, &empty);
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), "New Zuzurivu.ini: port 1 at 9600 baud.");
    QStatusTipEvent tip{QStringLiteral("A tip")};
    QCoreApplication::sendEvent(&w, &tip);
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), "A tip");
    QCoreApplication::sendEvent(&w, &empty);
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), "");
}
