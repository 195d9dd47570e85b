/*
 * Runs the main controller on a fake port and checks the start of the program, the front panel fed
 * by the status poll, and the change of port settings. The files and replies a test needs are put
 * in place before loadMainWindow, because loading reads the files, opens the port and sends the
 * opening commands. The results are read from the widgets, from the calls and bytes the port
 * recorded, and from the files left in the program's folder. A start that fails returns false and
 * leaves its reason in errorText, while trouble that does not end the program arrives through the
 * problem signal.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/device_choice_list.h"
#include "program_fixture.h"
#include "support/printers.h"
#include "window_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace scanwright;

namespace {

using Program = ProgramOnFakeLine;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    // Painting is noted only from here on, so paints still pending from earlier changes must be
    // processed before a counter is made. Qt drops the filters by itself when the counter is
    // destroyed.
    explicit PaintCounter(const QList<QWidget*>& widgets) {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    // The object names of the widgets painted so far, in the order of their first paint.
    QStringList painted;

protected:
    // Records a name on its first paint only, so the list tells which widgets were painted and not
    // how often.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted.contains(watched->objectName()))
            painted << watched->objectName();
        // Returning false passes the event on, so the watched widget still paints itself.
        return false;
    }
};

} // namespace

TEST(StartUp, SendsTheOpeningCommandsAndLightsTheBanksFromTheBankReply) {
    Program program;
    // Set before loading, since the opening commands go out during loadMainWindow and their
    // answers are needed there.
    program.port->setResponder([](const QByteArray& command) -> QByteArray {
        if (command == "IDN")
            return "IDN\r";
        return command == "SB" ? "SB   ACT\r" : "";
    });
    ASSERT_TRUE(program.controller->loadMainWindow()) << program.controller->errorText().toStdString();
    // The fake port joins all that was sent into one text, so this checks the order of the opening
    // commands as well as their number.
    EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\rKEY00\r");
    // The answer to IDN arrives before it, but the bank reply is read on its own: the B of "SB" is no
    // bank.
    EXPECT_EQ(litIndicators(program.window()), QStringList({"1", "3", "20"}));
    EXPECT_EQ(modePanel(program.window())->text(), "SCANNING");
    EXPECT_TRUE(program.window().isVisible());
    EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
    EXPECT_FALSE(program.controller->scanner().polls().search.isActive());
    EXPECT_FALSE(program.controller->scanner().polls().idSearch.isActive());
    EXPECT_FALSE(program.controller->scanner().polls().autoMode.isActive());
}

TEST(StartUp, ReadsThePortSettingsFile) {
    struct Case {
        const char* name;
        QByteArray ini; // a null text: no file at all
        bool starts;
        // The exact calls expected on the port, in order. The list is empty for the cases in which
        // the settings are refused before the port is touched.
        QStringList calls;
        // A part of the expected error text, looked for without regard to upper and lower case.
        const char* errorPart;
    };
    const Case cases[] = {
        {"19200 on port 2", "19200,2\r\n", true, {"name fake-port-2", "baud 19200", "open"}, ""},
        {"blanks and a line break between",
         "  9600 \n 1\n",
         true,
         {"name fake-port-1", "baud 9600", "open"},
         ""},
        {"4800 applies no settings", "4800,1\r\n", true, {"name fake-port-1", "open"}, ""},
        {"missing file",
         QByteArray(),
         false,
         {},
         "Zuzurivu.ini holding the speed and the port number, for example 9600,1"},
        {"a number out of the 16-bit range", "70000,1\r\n", false, {}, "from -32768 to 32767"},
        {"only one number", "9600\r\n", false, {}, "Zuzurivu.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a program of its own, so the recorded calls start from nothing and no
        // settings file is left over from the case before.
        Program program(c.ini);
        EXPECT_EQ(program.controller->loadMainWindow(), c.starts);
        EXPECT_EQ(program.port->calls(), c.calls);
        EXPECT_EQ(program.window().isVisible(), c.starts);
        EXPECT_TRUE(program.controller->errorText().contains(QLatin1String(c.errorPart), Qt::CaseInsensitive))
            << program.controller->errorText().toStdString();
        if (c.starts) {
            // The two lists show their defaults whatever the file says: with "19200,2" the port
            // opens as port 2 at 19200, yet the lists read 1 and 9600.
            EXPECT_EQ(portList(program.window())->currentText(), "1");
            EXPECT_EQ(speedList(program.window())->currentText(), "9600");
        } else {
            EXPECT_TRUE(program.port->written().isEmpty());
        }
    }
}

TEST(StartUp, APortThatCannotBeOpenedStopsWithTheDeviceAndTheReason) {
    Program program;
    // Has to come before loading, because the port is opened during loadMainWindow.
    program.port->failNextOpen("Permission denied");
    EXPECT_FALSE(program.controller->loadMainWindow());
    const QString error = program.controller->errorText();
    EXPECT_TRUE(error.contains("fake-port-1")) << error.toStdString();
    EXPECT_TRUE(error.contains("Permission denied")) << error.toStdString();
    EXPECT_FALSE(program.window().isVisible());
    // The opening commands follow a successful open, so a port that stays closed has received
    // nothing.
    EXPECT_TRUE(program.port->written().isEmpty());
}

TEST(StartUp, WithoutDataFilesTheWindowShowsWithEmptyListsAndTheirHeadings) {
    Program program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    Database& data = program.controller->database();
    const QStringList headings = {"Record",    "Channel", "Bank", "Frequency",
                                  "Call Sign", "Type",    "DEL",  "Description"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(channelGrid(program.window())->model()->headerData(column, Qt::Horizontal).toString(),
                  headings[column]);
    // Row 0 is the heading row, which leaves rows 1 to 1000 for the channels.
    EXPECT_EQ(data.channelGrid.rows(), 1001);
    // Without a channel file even the number column is blank, while the bank list below shows its
    // numbers regardless.
    EXPECT_EQ(data.channelGrid.cell(1, 0), "");
    EXPECT_EQ(data.bankGrid.cell(20, 0), "20");
    EXPECT_EQ(trunkIdGrid(program.window())->model()->headerData(1, Qt::Horizontal).toString(), "Service:");
    // This is an integer division, so the expected width is 66 pixels.
    EXPECT_EQ(channelGrid(program.window())->columnWidth(3), 1000 / 15);
    // The last column takes the room the list has beyond the columns' own widths.
    EXPECT_GE(channelGrid(program.window())->columnWidth(7), 2600 / 15);
}

TEST(StartUp, LoadsTheDataFilesIntoTheLists) {
    Program program;
    // The first field chooses the slot, so the record lands in row 7, not in row 1. Its seventh
    // field is the description, which column 7 shows.
    writeBytes(program.path("Pro2052.scb"), "7,1,\"04625925\",\"KA1\",\"TF\",\"DF\",\"Dispatch\",0,0,0\r\n");
    // The lines of this file and the next carry no number of their own; their position decides, so
    // the first line becomes row 1.
    writeBytes(program.path("Bank.dat"), "\"Police\",\"0\"\r\n");
    writeBytes(program.path("Pro2052.tkb"), "\"City PD\",\"002001\"\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    Database& data = program.controller->database();
    EXPECT_EQ(data.channelGrid.cell(7, 7), "Dispatch");
    EXPECT_EQ(data.bankGrid.cell(1, 1), "Police");
    EXPECT_EQ(data.trunkIdGrid.cell(1, 1), "City PD");
}

TEST(StartUp, DataFilesThatCannotBeReadAreNamedAndNotReplacedUnasked) {
    Program program;
    // A folder in place of the file makes reading fail for any user, whereas a file with its
    // permissions taken away could still be read by root.
    ASSERT_TRUE(QDir().mkdir(program.path("Pro2052.scb")));
    ASSERT_TRUE(QDir().mkdir(program.path("Bank.dat")));
    writeBytes(program.path("Pro2052.tkb"), "\"City PD\",\"002001\"\r\n");
    // The spy must exist before loading, because the signal is sent during loadMainWindow.
    QSignalSpy problems(program.controller.get(), &MainController::problem);
    QStringList questions;
    bool replace = false;
    program.controller->askToReplace = [&](const QString& question) {
        questions << question;
        return replace;
    };
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(program.controller->hasStarted());

    const auto named = [&](const char* file) { return QDir::toNativeSeparators(program.path(file)); };
    const QString unreadable =
        " could not be read: it is a folder, not a file. Its list starts empty; saving it will ask before "
        "the file is replaced.";
    // Two unreadable files give one signal with both texts, Bank.dat first, and the start still
    // succeeds.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0][0].toString(),
              named("Bank.dat") + unreadable + "\n\n" + named("Pro2052.scb") + unreadable);

    MainWindow& w = program.window();
    saveTrunkIdFileButton(w)->click(); // read at start-up: saved without a question
    saveChannelFileButton(w)->click();
    updateBankButton(w)->click();
    const QString question =
        " could not be read when the program started, so the list shown does not hold what "
        "that file holds.\nReplace the file with the list as it is now?";
    // The questions come in the order of the clicks, the channel file before the bank file. The
    // trunk ID file was read at the start and is missing from the list.
    EXPECT_EQ(questions, (QStringList{named("Pro2052.scb") + question, named("Bank.dat") + question}));
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), named("Bank.dat") + " was left as it is.");
    EXPECT_TRUE(QFileInfo(program.path("Pro2052.scb")).isDir());
    EXPECT_TRUE(QFileInfo(program.path("Bank.dat")).isDir());
    // The first 20 bytes are the record that was loaded and the next three are a lone comma with
    // its line break, the form in which an empty trunk ID is written.
    EXPECT_EQ(readBytes(program.path("Pro2052.tkb")).left(23), "\"City PD\",\"002001\"\r\n,\r\n");
    // Declining the replacement is an answer and not a problem, so the signal from the start
    // remains the only one.
    EXPECT_EQ(problems.size(), 1);
}

TEST(LiveDisplay, TheStatusPollFillsTheFrontPanel) {
    Program program;
    writeBytes(program.path("Pro2052.scb"), "7,1,\"04625925\",\"KA1\",\"TF\",\"DF\",\"Dispatch\",0,0,0\r\n");
    writeBytes(program.path("Bank.dat"), "\"Police\",\"0\"\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    // The reply is waiting on the port before the poll is called by hand, so the test need not
    // wait for the timer.
    program.port->inject("C007  04625925 TF DNDF 0000000000\r");
    program.controller->scanner().pollStatus();
    MainWindow& w = program.window();
    EXPECT_EQ(frontPanel(w)->channelDisplay->text(), "007");
    EXPECT_EQ(frontPanel(w)->frequencyDisplay->text(), "462.5925");
    // The reply carries no description. The text comes from the record in slot 7 of the channel
    // file, and the bank name from the bank file.
    EXPECT_EQ(frontPanel(w)->descriptionLine->text(), "Dispatch");
    EXPECT_EQ(frontPanel(w)->bankNameLine->text(), "Police");
    EXPECT_EQ(delayLockoutPanel(w)->text(), "");
    EXPECT_EQ(w.windowTitle(), "Scanwright 2052 For Windows");
}

TEST(LiveDisplay, APollWritesAndRepaintsOnlyTheFieldsThatChanged) {
    Program program;
    writeBytes(program.path("Pro2052.scb"), "7,1,\"04625925\",\"KA1\",\"TF\",\"DF\",\"Dispatch\",0,0,0\r\n");
    writeBytes(program.path("Bank.dat"), "\"Police\",\"0\"\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    // With the timer stopped, polls happen only where the test calls them, and none can repaint a
    // field between the steps.
    program.controller->scanner().polls().status.stop();
    MainWindow& w = program.window();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The first poll brings the panel to a known state, so the second can differ from it in the
    // frequency alone.
    program.port->inject("C007  04625925 TF DFDF 0000000000\r");
    program.controller->scanner().pollStatus();
    QCoreApplication::processEvents();
    ASSERT_EQ(frontPanel(w)->descriptionLine->text(), "Dispatch");

    QList<DisplayField*> fields = {frontPanel(w)->channelDisplay,
                                   frontPanel(w)->frequencyDisplay,
                                   frontPanel(w)->descriptionLine,
                                   frontPanel(w)->bankNameLine,
                                   delayLockoutPanel(w),
                                   modePanel(w),
                                   autoModeIndicator(w)};
    for (int bank = 1; bank <= 20; ++bank)
        fields << frontPanel(w)->bankIndicator(bank);
    // Writing a text puts the cursor at its end: a field whose cursor stays at 0 was left alone.
    QList<QWidget*> watched = {frontPanel(w)};
    for (DisplayField* field : fields) {
        field->setCursorPosition(0);
        watched << field;
    }
    // Moving the cursors may itself cause repaints. They are processed here, before the counter
    // starts to watch.
    QCoreApplication::processEvents();
    PaintCounter counter(watched);
    // The same channel again on a new frequency: only the "MHZ" field changes, and it repaints
    // without the faceplate under it.
    program.port->inject("C007  04625930 TF DFDF 0000000000\r");
    program.controller->scanner().pollStatus();
    QCoreApplication::processEvents();
    // The reply gives the frequency in steps of 100 Hz: 04625930 is shown as 462.5930.
    EXPECT_EQ(frontPanel(w)->frequencyDisplay->text(), "462.5930");
    QStringList written;
    for (const DisplayField* field : fields)
        if (field->cursorPosition() != 0)
            written << field->objectName();
    EXPECT_EQ(written, QStringList{"Text8"});
    EXPECT_EQ(counter.painted, QStringList{"Text8"});
}

TEST(PortSettings, ApplyReopensTheLinkAndStoresSpeedThenPort) {
    Program program("9600,1\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    EXPECT_EQ(portDeviceList(program.window())->currentText(), "fake-port-1 (set by SCANWRIGHT_PORT1)");
    portList(program.window())->setCurrentText("2");
    speedList(program.window())->setCurrentText("19200");
    // Forgets the opening commands of the start, so that the text checked at the end is what the
    // apply alone has sent.
    program.port->clearWritten();
    program.controller->applyPortSettings();
    // The first three calls, name, baud and open, belong to the start. What follows must close the
    // port before it is named and opened anew.
    EXPECT_EQ(program.port->calls().mid(3), QStringList({"close", "name fake-port-2", "baud 19200", "open"}));
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "19200,2\r\n");
    EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
    EXPECT_FALSE(program.controller->scanner().polls().search.isActive()) << "no search ran";
    EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\rKEY00\r")
        << "the whole opening of the start, and no more";
}

TEST(PortSettings, ApplyRightAfterStartStoresTheListsDefaults) {
    Program program("19200,2\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    // The program runs on port 2 at 19200, but the lists still show 1 and 9600. Apply takes what
    // the lists show, so it changes the port and the file even though the user chose nothing.
    program.controller->applyPortSettings();
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "9600,1\r\n");
    EXPECT_EQ(program.port->portName(), "fake-port-1");
    EXPECT_EQ(program.port->baudRate(), 9600);
}

TEST(PortSettings, ATextThatIsNoEntryChangesNothing) {
    Program program("19200,2\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    portList(program.window())->setCurrentText("3");
    speedList(program.window())->setCurrentText("fast");
    program.controller->applyPortSettings();
    // Had apply fallen back on the defaults of the lists, the file would now read "9600,1" as in
    // the test before. The unchanged file and port show that it did nothing.
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "19200,2\r\n");
    EXPECT_EQ(program.port->portName(), "fake-port-2");
    EXPECT_EQ(program.port->baudRate(), 19200);
}

TEST(PortSettings, AFileThatCannotBeWrittenIsToldAndKeptWhole) {
    Program program("9600,1\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    QSignalSpy problems(program.controller.get(), &MainController::problem);
    portList(program.window())->setCurrentText("2");
    {
        // A disk that takes no more than four bytes; the signal the limit raises is ignored, as the
        // program does.
        rlimit saved{};
        // The limit holds for the whole process, so the old value is kept and put back as soon as
        // the apply is done.
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // The default action of this signal ends the process. While it is ignored, a write beyond
        // the limit fails with an error that the program can report.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. A process without privileges could not raise the hard
        // limit again afterwards.
        small.rlim_cur = 4;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The new settings, "9600,2" and a line break, take eight bytes, so they cannot fit into
        // the four allowed.
        program.controller->applyPortSettings();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "9600,1\r\n");
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0][0].toString(), "The port settings could not be stored in " +
                                             QDir::toNativeSeparators(program.path("Zuzurivu.ini")) +
                                             ": the file would be larger than this system allows.");
    // The pattern with a star and the hidden files included would also find a temporary file left
    // beside the settings by the failed write.
    EXPECT_EQ(QDir(program.folder.path()).entryList({"Zuzurivu.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"Zuzurivu.ini"});
}

TEST(PortSettings, APortThatCannotBeOpenedKeepsTheFileAndThePollsOff) {
    Program program("9600,1\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    QSignalSpy problems(program.controller.get(), &MainController::problem);
    portList(program.window())->setCurrentText("2");
    // This makes the next open fail and no later one, so the second apply below can succeed.
    program.port->failNextOpen("No such file or directory");
    program.controller->applyPortSettings();
    // The settings are stored only once the port has opened, so the file still names the port that
    // last worked.
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "9600,1\r\n");
    ASSERT_EQ(problems.size(), 1);
    const QString text = problems.first().first().toString();
    EXPECT_TRUE(text.contains("fake-port-2") && text.contains("No such file or directory"))
        << text.toStdString();
    // The old link is closed by now and the new one did not open, so there is nothing to poll.
    EXPECT_FALSE(program.controller->scanner().polls().status.isActive());
    EXPECT_FALSE(program.controller->scanner().polls().search.isActive());

    // The lists still show port 2, so applying again without a new choice is enough to open it,
    // store "9600,2" and start the status poll.
    program.controller->applyPortSettings();
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "9600,2\r\n");
    EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
}
