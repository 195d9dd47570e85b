// The window without the radio: the start's choices when the port would not open, the window whole with
// what sends to the radio resting, Connect, the reconnect watch bringing the radio back, and what a
// transfer stopped by a lost line says.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/control_factory.h"
#include "app/front_panel.h"
#include "app/main_window.h"
#include "app/message_log.h"
#include "app/radio_key.h"
#include "app/start_choices.h"
#include "program_fixture.h"
#include "radio/front_panel_keys.h"
#include "search/searches.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

const QString Offline = QStringLiteral(
    "Not connected to the radio: The program was opened without the radio. Radio \u25B8 Connect, or Apply on "
    "the SetUp page, opens the line.");

// The user's answers to the start's questions, in order.
struct ScriptedStartPrompts : StartPrompts {
    // Answers are taken from the front, one for each failed open. An empty list answers Quit, so a
    // script that is too short ends the start instead of asking again and again.
    QList<StartChoice> choices;
    // An empty optional stands for a cancelled device dialog, the same answer StartDialogs gives
    // for its Cancel button.
    std::optional<QString> device;
    // Keeps the problem text of each question, so that a test can check both how often the user
    // was asked and in which words.
    QStringList asked;
    int devicesAsked = 0;

    StartChoice askAfterFailedOpen(const QString& problem) override {
        asked << problem;
        return choices.isEmpty() ? StartChoice::Quit : choices.takeFirst();
    }
    // The port number, the device list and the third argument are ignored: each call is counted
    // and gets the same scripted device.
    std::optional<QString> chooseDevice(int, const QList<SerialDevice>&, const QString&) override {
        ++devicesAsked;
        return device;
    }
};

// Each case gets a program of its own, and one open is made to fail. Retry therefore meets a port
// that opens the second time, while the other two choices leave it closed.
TEST(StartWithoutTheRadio, APortThatWillNotOpenOffersTheChoices) {
    // The question's text up to the settings file's path. The path depends on the program's own
    // folder, so it is added inside the loop together with the closing full stop.
    const QString busyFirst =
        "Could not open serial port 1 (fake-port-1): Device or resource busy.\nCheck that "
        "the radio's cable is plugged in and that no other program uses the port, or put "
        "another port number into ";
    // The written bytes are compared exactly: a connected start sends IDN, QUN, SB and KEY00, each
    // ended by a carriage return, and the two starts that stay closed send nothing.
    const struct {
        const char* name;
        QList<StartChoice> choices;
        StartEnd end;
        bool connected;
        QByteArray written;
        QString mode;
        QString radio;
    } cases[] = {
        {"retry once the cable is in",
         {StartChoice::Retry},
         StartEnd::Started,
         true,
         "IDN\rQUN\rSB\rKEY00\r",
         "SCANNING",
         "Radio: answering"},
        {"open without the radio",
         {StartChoice::WithoutRadio},
         StartEnd::Started,
         false,
         "",
         "Not connected",
         "Radio: not connected"},
        {"quit", {StartChoice::Quit}, StartEnd::Quit, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOnFakeLine program("9600,1\r\n", LinkTimings{.replyLimitMs = 200});
        // Only SB gets an answer with content, and the reply limit of 200 ms above keeps short any
        // wait for the commands that get none.
        program.port->setResponder(
            [](const QByteArray& command) { return command == "SB" ? "SB   A\r" : ""; });
        // This has to be set before startProgram, because the first attempt to open the port
        // happens inside that call.
        program.port->failNextOpen("Device or resource busy");
        ScriptedStartPrompts prompts;
        prompts.choices = c.choices;
        const QString busy = busyFirst + program.path("Zuzurivu.ini") + '.';

        EXPECT_EQ(startProgram(*program.controller, false, prompts), c.end);
        // The start's commands go on after startProgram returns, so the operations are run to
        // their end before the written bytes and the panels are read.
        ASSERT_TRUE(program.finishOperations());

        // Comparing the whole list also proves that the question came exactly once; a second
        // failed open would add a second entry.
        EXPECT_EQ(prompts.asked, QStringList{busy});
        EXPECT_EQ(program.controller->hasStarted(), c.end == StartEnd::Started);
        EXPECT_EQ(program.window().isVisible(), c.end == StartEnd::Started);
        EXPECT_EQ(program.controller->connection().isConnected(), c.connected);
        EXPECT_EQ(program.port->written(), c.written);
        // After Quit the window was not shown, and the case has no panel texts to compare.
        if (c.end != StartEnd::Started)
            continue;
        EXPECT_EQ(modePanel(program.window())->text(), c.mode);
        EXPECT_EQ(radioPanel(program.window())->text(), c.radio);
        EXPECT_EQ(connectAction(program.window())->isEnabled(), !c.connected);
        // The radio panel's tip carries only the first sentence of the problem, without the advice
        // about cable and port number that the question gave.
        if (!c.connected) {
            EXPECT_EQ(radioPanel(program.window())->toolTip(),
                      "Could not open serial port 1 (fake-port-1): Device or resource busy.");
        }
    }
}

// "Choose Device…" ties the chosen device to the port number and tries it.
TEST(StartWithoutTheRadio, ChooseDeviceTriesTheDeviceChosen) {
    ProgramOnFakeLine program;
    // The variable names the device for port 1 and would compete with the one chosen here, so it
    // is taken away before the program starts.
    qunsetenv("SCANWRIGHT_PORT1");
    program.port->failNextOpen("No such file or directory");
    ScriptedStartPrompts prompts;
    // One answer is enough only if the chosen device opens. Should that open fail too, the script
    // is used up, answers Quit, and the check for Started below fails.
    prompts.choices = {StartChoice::ChooseDevice};
    prompts.device = "/dev/serial/by-id/usb-FTDI_radio-if00-port0";

    ASSERT_EQ(startProgram(*program.controller, false, prompts), StartEnd::Started);
    ASSERT_TRUE(program.finishOperations());

    EXPECT_EQ(prompts.devicesAsked, 1);
    // The device name must reach the port before the last open; an open as the final call shows
    // that nothing followed the successful attempt.
    EXPECT_TRUE(program.port->calls().contains("name /dev/serial/by-id/usb-FTDI_radio-if00-port0"));
    EXPECT_EQ(program.port->calls().last(), "open");
    EXPECT_TRUE(program.controller->connection().isConnected());
    // The settings map a port number to a device, so the choice has to appear under 1, the port in
    // use.
    EXPECT_EQ(program.controller->programSettings().portDevices.value(1),
              "/dev/serial/by-id/usb-FTDI_radio-if00-port0")
        << "kept once it opened";
    // The environment is shared by the whole test process, and the other tests here expect
    // fake-port-1 in their messages.
    qputenv("SCANWRIGHT_PORT1", "fake-port-1");
}

// Every control that sends to the radio rests by its role and says why; the rest of the window works.
// Connect opens the line, runs the start's opening, and gives every control its own tip back.
TEST(StartWithoutTheRadio, OfflineEveryControlThatSendsRestsByItsRole) {
    ProgramOnFakeLine program;
    MainWindow& w = program.window();
    // Tips and enabled states are recorded before the start, while each control still has its own.
    // They serve twice: for what must differ while offline, and for what must be back after
    // Connect.
    QHash<QWidget*, QString> ownTips;
    QHash<QWidget*, bool> ownEnabled;
    for (QWidget* control : w.findChildren<QWidget*>()) {
        // Controls without a role take no part in the resting, so they are left out of the
        // comparison.
        if (rolesOf(*control)) {
            ownTips.insert(control, control->toolTip());
            ownEnabled.insert(control, control->isEnabled());
        }
    }
    ScriptedStartPrompts prompts;
    // The argument true starts the program offline: no port is tried, so the empty script is not
    // asked for an answer.
    ASSERT_EQ(startProgram(*program.controller, true, prompts), StartEnd::Started);
    EXPECT_TRUE(prompts.asked.isEmpty()) << "--offline asks nothing";
    EXPECT_EQ(program.port->openCount(), 0) << "the port is left alone";

    int resting = 0;
    for (auto it = ownTips.cbegin(); it != ownTips.cend(); ++it) {
        QWidget* control = it.key();
        const ControlRoles roles = rolesOf(*control);
        // Sending alone makes a control rest. One that also opens the line stays usable, since
        // without it the user could not get from offline to connected.
        const bool rests =
            roles.testFlag(ControlRole::SendsToRadio) && !roles.testFlag(ControlRole::OpensLine);
        SCOPED_TRACE(control->objectName().toStdString());
        // A control may be disabled for a reason of its own, so the expected state joins both
        // conditions: enabled before and not resting now.
        EXPECT_EQ(control->isEnabled(), ownEnabled.value(control) && !rests);
        EXPECT_EQ(control->toolTip(), rests ? Offline : it.value());
        resting += rests ? 1 : 0;
    }
    // The loop above would also pass if no control had the sending role any more; this lower bound
    // catches that.
    EXPECT_GE(resting, 15) << "the front panel, tune, goto, transfers, searches";
    EXPECT_TRUE(applyPortButton(w)->isEnabled());
    EXPECT_TRUE(channelGrid(w)->isEnabled());
    EXPECT_TRUE(saveChannelFileButton(w)->isEnabled());
    EXPECT_EQ(modePanel(w)->text(), "Not connected");
    EXPECT_EQ(radioPanel(w)->text(), "Radio: not connected");
    EXPECT_FALSE(program.controller->connection().watchTimer().isActive())
        << "--offline does not look for the radio until asked";

    ASSERT_TRUE(connectAction(w)->isEnabled());
    connectAction(w)->trigger();
    ASSERT_TRUE(program.finishOperations());
    // The written bytes were not cleared since the start, so the exact match shows two things:
    // Connect runs the start's opening, and nothing went out while offline.
    EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\rKEY00\r");
    EXPECT_FALSE(connectAction(w)->isEnabled());
    EXPECT_EQ(modePanel(w)->text(), "SCANNING");
    for (auto it = ownTips.cbegin(); it != ownTips.cend(); ++it) {
        SCOPED_TRACE(it.key()->objectName().toStdString());
        EXPECT_EQ(it.key()->isEnabled(), ownEnabled.value(it.key()));
        EXPECT_EQ(it.key()->toolTip(), it.value());
    }
}

// The faceplate's keys rest one by one as the other controls that send do: each says why in its own tool
// tip in place of its caption and shortcut, and is drawn faded into the faceplate, the dark small keys as
// well as the light corner ones. Connect gives each its own tip and look back.
TEST(StartWithoutTheRadio, OfflineTheFaceplateKeysRestAndSayWhy) {
    ProgramOnFakeLine program;
    FrontPanel& panel = *frontPanel(program.window());
    // The keys' pictures are compared exactly later on, so the panel is visible from the first
    // picture to the last.
    panel.show();
    const QList<RadioKey*> keys = panel.findChildren<RadioKey*>();
    // Fixing the number keeps the loops below from passing on an empty or partial list of keys.
    ASSERT_EQ(keys.size(), 24);
    QHash<RadioKey*, QString> ownTips;
    QHash<RadioKey*, QImage> working;
    for (RadioKey* key : keys) {
        ownTips.insert(key, key->toolTip());
        working.insert(key, key->grab().toImage());
    }
    // Two samples pin what a key's own tip looks like, caption first and shortcut after it, for a
    // named key and for a digit.
    EXPECT_EQ(panel.speedKey->toolTip(), "SPEED (key: F3)");
    EXPECT_EQ(panel.digitKey(7)->toolTip(), "7 (key: 7)");

    ScriptedStartPrompts prompts;
    ASSERT_EQ(startProgram(*program.controller, true, prompts), StartEnd::Started);
    // In Qt a disabled parent disables its children as well. The panel must stay enabled so that
    // only the keys rest and the display is untouched.
    EXPECT_TRUE(panel.isEnabled()) << "the display stays as it is";
    for (RadioKey* key : keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_FALSE(key->isEnabled());
        // Both sides become std::string so that a failed comparison prints readable text.
        EXPECT_EQ(key->toolTip().toStdString(), Offline.toStdString());
        EXPECT_NE(key->grab().toImage(), working.value(key)) << "a resting key looks resting";
    }
    // Tries a named key and a digit by click, then the SPEED key's shortcut F3 through the window,
    // because the keyboard is a second way to the same command.
    panel.speedKey->click();
    panel.digitKey(5)->click();
    QTest::keyClick(&program.window(), Qt::Key_F3);
    EXPECT_EQ(program.port->written(), "") << "nothing is sent";

    connectAction(program.window())->trigger();
    ASSERT_TRUE(program.finishOperations());
    for (RadioKey* key : keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_TRUE(key->isEnabled());
        EXPECT_EQ(key->toolTip().toStdString(), ownTips.value(key).toStdString());
        // The picture must equal the first one exactly, so no trace of the faded look may remain
        // after Connect.
        EXPECT_EQ(key->grab().toImage(), working.value(key));
    }
}

// The radio's adapter pulled out and plugged in again: the pseudo-terminal that plays it comes back under
// the same name, the program opens it by itself, tells the radio what the start does and says so.
TEST(StartWithoutTheRadio, TheRadioComesBackUnderTheSameName) {
    ProgramOnSimulatedRadio program;
    const QString link = program.folder.filePath("ttyRadio");
    // A new simulated radio can get another device path, so the link is what stays the same for
    // the program. The old link is removed first because QFile::link does not replace an existing
    // name.
    const auto pointLinkAtRadio = [&] {
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(program.simulator->devicePath(), link));
        qputenv("SCANWRIGHT_PORT1", QFile::encodeName(link));
    };
    // The order matters: the simulator must exist before a link can point at it, and the variable
    // must name the link before startProgram opens the port. The wrapper is needed because a fatal
    // failure in a helper leaves only that helper, not the test.
    ASSERT_NO_FATAL_FAILURE(program.makeProgram({}));
    ASSERT_NO_FATAL_FAILURE(pointLinkAtRadio());
    // With a look every 50 ms, the wait of 200 ms further down has room for about four looks that
    // find no radio.
    program.controller->connection().setWatchIntervalMs(50);
    ASSERT_NO_FATAL_FAILURE(program.startProgram());
    MainWindow& w = program.window();
    // Connected before the loss, so that a return signalled too early would be counted as well.
    QSignalSpy back(&program.controller->connection(), &RadioConnection::cameBack);

    // The name goes before the line drops; otherwise the watch could find the old device still
    // there and open it again.
    QFile::remove(link); // the adapter is pulled out
    program.simulator->setFault(Fault::DropLine);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.controller->connection().state() == RadioConnection::State::Lost; },
        RunLimitMs));
    EXPECT_EQ(modePanel(w)->text(), "Line lost");
    EXPECT_FALSE(frontPanel(w)->scanKey->isEnabled());

    QTest::qWait(200); // the adapter stays out for a while
    EXPECT_TRUE(back.isEmpty());
    // A new radio starts first and the link follows, so the name appears only when there is
    // something behind it to open.
    ASSERT_NO_FATAL_FAILURE(program.startRadio({}));
    ASSERT_NO_FATAL_FAILURE(pointLinkAtRadio());

    ASSERT_TRUE(QTest::qWaitFor([&] { return back.size() == 1; }, RunLimitMs));
    EXPECT_EQ(back.at(0).at(0).toString(), QStringLiteral("The radio is back on %1.").arg(link));
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), QStringLiteral("The radio is back on %1.").arg(link));
    // The signal may arrive before the opening has been sent, so the test waits for four commands.
    // More may follow, which is why only the first four are compared.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return program.simulator->receivedCommands().size() >= 4; }, RunLimitMs));
    EXPECT_EQ(program.simulator->receivedCommands().mid(0, 4),
              QList<QByteArray>({"IDN", "QUN", "SB", "KEY00"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return modePanel(w)->text() == "SCANNING"; }, RunLimitMs));
    EXPECT_TRUE(frontPanel(w)->scanKey->isEnabled());
    EXPECT_EQ(radioPanel(w)->text(), "Radio: answering");
    // Once the line is open again there is nothing to look for, and the watch must have stopped.
    EXPECT_FALSE(program.controller->connection().watchTimer().isActive());
}

// A transfer that the lost line stopped says how far it got, once, beside the lost line's own message.
// Keys and searches asked for by other ways than the resting controls (rig control, the keyboard) are
// refused once by the session, with the one message the status bar shows for any of them.
TEST(StartWithoutTheRadio, AKeyOrASearchOnAClosedLineIsRefusedWithTheOneMessage) {
    // Each entry asks through the scanner or the searches directly, past the disabled buttons, so
    // the refusal has to come from the session.
    const struct {
        const char* name;
        std::function<void(MainController&)> ask;
    } cases[] = {
        {"a function key", [](MainController& c) { pressFunctionKey(c.scanner(), FunctionKey::Hold); }},
        {"a bank key", [](MainController& c) { pressBankKey(c.scanner(), 3); }},
        {"a manual search",
         [](MainController& c) {
             // The empty text means that the search itself had no objection to its limits; the
             // refusal is reported by the session's signal instead.
             EXPECT_EQ(c.searches().frequency().startManualSearch("46.61", "156.3"), "");
         }},
        {"a service search",
         [](MainController& c) { EXPECT_EQ(c.searches().frequency().startServiceSearch("Maritime"), ""); }},
        {"an ID search", [](MainController& c) { c.searches().ids().startIdSearch(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramOnFakeLine program("9600,1\r\n");
        ASSERT_TRUE(program.controller->loadMainWindow());
        // The line is closed on purpose and the record of written bytes emptied, so that anything
        // found there later was sent by the request under test.
        program.controller->session().close();
        program.port->clearWritten();
        QSignalSpy refused(&program.controller->session(), &RadioSession::refused);

        c.ask(*program.controller);

        // Exactly one refusal is expected even from a search, whatever number of commands it would
        // otherwise send.
        EXPECT_EQ(refused.size(), 1);
        EXPECT_EQ(
            clockStatusBar(program.window())->currentMessage(),
            "Nothing was sent: the radio's serial line (fake-port-1) is not open. Radio \u25B8 Connect, "
            "or Apply on the SetUp page, opens it.");
        EXPECT_EQ(program.port->written(), "");
    }
}

TEST(LineLostMidTransfer, TheTransferSaysHowFarItGot) {
    const struct {
        const char* name;
        CaptionButton* (*button)(const QObject& window);
        // In the download case MA001 and MA002 are answered and MA003 is not. The transfer
        // therefore hangs at the third question with two channels done, which gives the "channel 2
        // of 1000" of its message.
        QByteArray waitingFor; // written once the transfer waits at the point the line goes
        QString stopped;
    } cases[] = {
        {"download", &downloadChannelsButton, "MA003\r",
         "Download Channels stopped at channel 2 of 1000: the radio's line was lost. Channels 1 to 2 of the "
         "list "
         "are the radio's, the rest as before; Edit \u25B8 Undo puts the list back."},
        {"upload", &uploadChannelsButton, "PM001 04625925\r",
         "Upload Channels stopped at channel 1 of 2: the radio's line was lost. The radio keeps the first 1 "
         "channels of the upload as written, the rest as before; Upload Changes sends the rest."},
        {"compare", &compareWithRadioButton, "MA003\r",
         "Compare with Radio stopped at channel 2 of 1000: the radio's line was lost. Nothing was compared."},
        {"ID download", &downloadTrunkIdsButton, "IC A2\r",
         "Download IDs stopped at ID 1 of 10: the radio's line was lost. Records 1 to 1 of the list are the "
         "radio's, the rest as before."},
    };
    const QString lost =
        "The radio's serial line (fake-port-1) was lost: the device was removed. The program "
        "opens it again once the device is back; Radio \u25B8 Connect, or Apply on the SetUp "
        "page, tries at once.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits of a minute keep the transfer waiting until the test breaks the line. For the
        // upload it is the settling time that holds it: the first channel is written and the
        // second not yet sent, hence "channel 1 of 2".
        ProgramOnFakeLine program("9600,1\r\n", LinkTimings{.uploadSettleMs = 60000, .replyLimitMs = 60000});
        // The list has to be on disk before loadMainWindow reads it. Its two channels are the "of
        // 2" in the upload's message.
        writeBytes(program.path("Pro2052.scb"), "1,1,\"04625925\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                                                "2,1,\"01563000\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n");
        const QMap<QByteArray, QByteArray> answers{{"MA001", "C001  04625925 TF DFDF PF A MANU \r"},
                                                   {"MA002", "C002  01563000 TF DFDF PF A MANU \r"},
                                                   {"IC A1", "ICA1 000416"}};
        // A command missing from the map gets an empty answer, and that is what leaves the
        // transfer waiting at the chosen point. SB is answered apart from the map.
        program.port->setResponder([answers](const QByteArray& command) {
            return command == "SB" ? QByteArray("SB   \r") : answers.value(command);
        });
        ASSERT_TRUE(program.controller->loadMainWindow());
        // Stopped so that no periodic status question comes between the transfer's own commands.
        program.controller->scanner().polls().status.stop();
        program.port->setDelivery(FakeSerialPort::Delivery::Queued);
        MainWindow& w = program.window();
        // These two fields matter to the ID download: record 1 of list A makes it ask IC A1, which
        // is answered, and then IC A2, which is not.
        transferStartRecordField(w)->setText("1");
        radioTrunkList(w)->setEditText("A");
        QSignalSpy problems(program.controller.get(), &MainController::problem);
        // Loading may already have left entries in the log, so the later check counts from here.
        const int logged = w.messages().rowCount();

        c.button(w)->click();
        // The line may be broken only after the command for this case has gone out; earlier, the
        // message would name another channel or ID.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return program.port->written().contains(c.waitingFor); }, RunLimitMs));
        program.port->breakLine("the device was removed");
        ASSERT_TRUE(program.finishOperations());

        // Two problems in a fixed order: first the transfer's own account of how far it got, then
        // the lost line.
        ASSERT_EQ(problems.size(), 2);
        EXPECT_EQ(problems.at(0).at(0).toString(), c.stopped);
        EXPECT_EQ(problems.at(1).at(0).toString(), lost);
        EXPECT_EQ(w.messages().rowCount(), logged + 2) << "each event is one entry";
        EXPECT_EQ(modePanel(w)->text(), "Line lost");
    }
}

// The start's own dialogs: every button has its program name and a spoken name, and each answer
// is the button's.
TEST(StartDialogs, EveryButtonIsNamed) {
    // A modal dialog blocks its caller until it is answered, so the inspection is queued
    // beforehand and runs in the dialog's own event loop. The button name is captured by value
    // because the argument is gone by then.
    const auto namesOfModal = [](QStringList& seen, const QString& click) {
        QTimer::singleShot(0, [&seen, click] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                seen << button->objectName() + "=" + button->accessibleName();
            // This click also closes the dialog and so lets the blocked call return its answer.
            dialog->findChild<QAbstractButton*>(click)->click();
        });
    };
    StartDialogs dialogs;
    QStringList seen;
    namesOfModal(seen, "CommandWithoutRadio");
    EXPECT_EQ(dialogs.askAfterFailedOpen("The port would not open."), StartChoice::WithoutRadio);
    // Children are found in the order in which they were created, so sorting keeps the comparison
    // free of the layout.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"CommandChooseDevice=Choose Device\u2026", "CommandQuit=Quit",
                                 "CommandRetry=Retry", "CommandWithoutRadio=Open without the radio"}));
    // The helper only appends, so the list is emptied before the next dialog's names are
    // collected.
    seen.clear();
    namesOfModal(seen, "CommandCancelDevice");
    // Even with no devices to offer, both buttons must be there, and Cancel gives an empty
    // optional.
    EXPECT_EQ(dialogs.chooseDevice(1, {}, {}), std::nullopt);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"CommandCancelDevice=Cancel", "CommandUseDevice=Use this device"}));
    seen.clear();
    namesOfModal(seen, "CommandReadOnly");
    EXPECT_TRUE(askToOpenReadOnly("Another Scanwright holds the folder."));
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"CommandQuit=Quit", "CommandReadOnly=Open Read-Only"}));
    // The names were checked just above, so this round looks only at the answer of the other
    // button.
    namesOfModal(seen, "CommandQuit");
    EXPECT_FALSE(askToOpenReadOnly("Another Scanwright holds the folder."));
}

} // namespace
} // namespace scanwright
