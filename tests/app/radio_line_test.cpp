// The window and the radio session together: start-up waiting for the radio's bank answer, the
// controls resting while a long operation holds the line, Apply in the middle of an operation, and
// a line that fails.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/front_panel.h"
#include "app/message_log.h"
#include "app/radio_key.h"
#include "program_fixture.h"
#include "support/scripted_operation.h"
#include "window_controls.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

using Program = ProgramOnFakeLine;

// Checks all four timers, because the status poll and a search poll can run together, as the
// lost-line test arranges. Looking at the status poll alone would miss a search poll that went on
// reading a dead line.
bool pollsOff(MainController& controller) {
    PollMode& polls = controller.scanner().polls();
    return !polls.status.isActive() && !polls.search.isActive() && !polls.idSearch.isActive() &&
           !polls.autoMode.isActive();
}

} // namespace

TEST(StartUpBanks, WaitsForTheAnswerToSBBeforeLightingTheBanks) {
    struct Case {
        const char* name;
        int answerAfterMs; // -1: the radio never answers
        QStringList lit;
    };
    // The first answer comes after 30 ms, well inside the 200 ms reply limit, so the answer itself
    // ends the wait. With -1 the responder stays silent and the limit ends it. Both paths must
    // lead to the same commands and a running status poll; only the lit banks differ.
    const Case cases[] = {
        {"an answer that comes after the opening commands", 30, {"1", "3", "20"}},
        {"no answer within the reply limit: the start goes on without banks", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program("9600,1\r\n", LinkTimings{.replyLimitMs = 200});
        // qMax turns the -1 of the silent case into a delay of 0, which has no effect there, since
        // the responder gives nothing to deliver.
        program.port->setDelivery(FakeSerialPort::Delivery::Queued, qMax(0, c.answerAfterMs));
        program.port->setResponder([&c](const QByteArray& command) -> QByteArray {
            return command == "SB" && c.answerAfterMs >= 0 ? "SB   ACT\r" : "";
        });
        // The spy is attached before the window loads, so that a start which finishes early is
        // still counted.
        QSignalSpy started(program.controller.get(), &MainController::started);
        ASSERT_TRUE(program.controller->loadMainWindow());
        // Checked before the event loop runs again: the three opening commands are out, but the
        // window is hidden and KEY00 is held back until the bank answer or the limit.
        EXPECT_FALSE(program.window().isVisible()) << "the window waits for the answer";
        EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\r");
        ASSERT_TRUE(started.wait(5000));
        EXPECT_EQ(started.size(), 1);
        EXPECT_TRUE(program.window().isVisible());
        EXPECT_EQ(litIndicators(program.window()), c.lit);
        EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\rKEY00\r");
        EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
    }
}

// An operation that pauses for 60000 ms stands in for an upload or download. It cannot end by
// itself within the test, so the controls stay at rest until the cancel.
TEST(RadioLine, ALongOperationRestsTheControlsThatSendToTheRadio) {
    Program program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    program.port->clearWritten();
    // The session takes ownership of the operation; the plain pointer it returns is kept only to
    // cancel it below.
    Operation* transfer = program.controller->session().submit(std::make_unique<ScriptedOperation>(
        [](ScriptedOperation& op) { op.pause(60000, [&op] { op.finish(); }); }, true));

    for (QWidget* control : std::initializer_list<QWidget*>{
             frontPanel(w)->holdKey, frontPanel(w)->digitKey(5), tuneFrequencyButton(w), gotoChannelButton(w),
             uploadChannelsButton(w), downloadChannelsButton(w), allBanksOnButton(w),
             unlockAllChannelsButton(w), applyPortButton(w)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(channelGrid(w)->isEnabled()) << "the lists stay readable";
    // The list is still enabled, so a double click on it and the F2 key do arrive. Emitting the
    // view's signal directly runs whatever is connected to it without needing mouse coordinates.
    // Neither may put a command on the line while the operation holds it.
    channelGrid(w)->doubleClicked(channelGrid(w)->model()->index(6, 0));
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(program.port->written(), "") << "nothing reaches the radio";

    // No event loop runs between the cancel and the checks, so the controls have to come back
    // within the cancel call itself.
    transfer->cancel();
    EXPECT_TRUE(frontPanel(w)->holdKey->isEnabled());
    EXPECT_TRUE(applyPortButton(w)->isEnabled());
}

TEST(RadioLine, ApplyInTheMiddleOfABankKeyEndsItAndWhatWaitedBehindIt) {
    // A settle time of 60000 ms keeps the bank key's operation running for the whole test, so only
    // Apply can end it.
    Program program("9600,1\r\n", LinkTimings{.bankSettleMs = 60000});
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    program.port->clearWritten();
    frontPanel(w)->digitKey(5)->click();
    frontPanel(w)->scanKey->click(); // SCAN waits for the bank key
    ASSERT_TRUE(program.controller->session().isBusy());

    applyPortButton(w)->click();

    // Asked before finishOperations gives any timer a chance, which shows that the click itself
    // ended the bank key's operation and emptied the queue.
    EXPECT_FALSE(program.controller->session().isBusy());
    ASSERT_TRUE(program.finishOperations());
    // KEY02 5 and the first SB belong to the bank key, sent before Apply. The other four commands
    // are the opening. Had the waiting SCAN survived, a second KEY00 would stand in the text.
    EXPECT_EQ(program.port->written(), "KEY02 5\rSB\rIDN\rQUN\rSB\rKEY00\r")
        << "the waiting SCAN never went out; the opening ends with its own";
    // The first three calls on the port are passed over. The rest must be exactly these four in
    // this order: the open port is closed before it gets its name and speed, then opened again.
    EXPECT_EQ(program.port->calls().mid(3), QStringList({"close", "name fake-port-1", "baud 9600", "open"}));
    EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
    frontPanel(w)->holdKey->click();
    EXPECT_EQ(program.port->written(), "KEY02 5\rSB\rIDN\rQUN\rSB\rKEY00\rKEY07\r")
        << "the reopened line takes keys again";
}

TEST(RadioLine, ALostLineIsSaidOnceStopsThePollsAndApplyOpensItAgain) {
    Program program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    QSignalSpy problems(program.controller.get(), &MainController::problem);
    // Start-up has already started the status poll. With the search poll running as well, the loss
    // has two timers to stop.
    program.controller->scanner().polls().search.start();
    program.port->clearWritten();
    // Start-up may have left entries in Messages, so the test counts from here and at the end
    // allows one more.
    const int logged = w.messages().rowCount();

    program.port->breakLine("the device was removed");
    // Two keys and a poll follow the loss, each a chance to report it again or to write to the
    // dead line. The poll is called directly, as its timer should already have stopped.
    frontPanel(w)->holdKey->click();
    frontPanel(w)->digitKey(5)->click();
    program.controller->scanner().pollStatus();

    const QString message =
        "The radio's serial line (fake-port-1) was lost: the device was removed. The program opens it "
        "again once the device is back; Radio \u25B8 Connect, or Apply on the SetUp page, tries at once.";
    // Fatal on purpose: the next line reads the first signal and needs it to exist.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), message);
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), message);
    EXPECT_TRUE(pollsOff(*program.controller));
    EXPECT_EQ(program.port->written(), "");

    EXPECT_FALSE(frontPanel(w)->holdKey->isEnabled()) << "the keys rest while the line is lost";
    EXPECT_EQ(modePanel(program.window())->text(), "Line lost");
    EXPECT_EQ(radioPanel(program.window())->text(), "Radio: line lost");

    applyPortButton(w)->click();
    ASSERT_TRUE(program.finishOperations());
    EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), "");
    frontPanel(w)->holdKey->click();
    // The written text was last cleared before the loss, so it also proves that the HOLD and digit
    // clicks made while the line was down were not kept and sent later. The one KEY07 is the click
    // just above.
    EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\rKEY00\rKEY07\r");
    EXPECT_EQ(problems.size(), 1);
    EXPECT_EQ(w.messages().rowCount(), logged + 1) << "the loss is one entry in Messages";
}

// A radio switched off and on again has its reports off and sits in MANUAL, and the display would stay as
// it was: Apply tells it all that the start does, SCAN included, and lights the banks of its answer,
// before anything else goes out; the display then follows the radio again.
TEST(RadioLine, ApplyTellsTheRadioWhatTheStartTellsIt) {
    // The answer below takes 30 ms against a limit of 5000 ms, so on a slow machine too it is the
    // answer and not the limit that ends the wait.
    Program program("9600,1\r\n", LinkTimings{.replyLimitMs = 5000});
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(program.finishOperations());
    MainWindow& w = program.window();
    // No responder is set yet, so the start lights no banks. Those lit at the end can only come
    // from the answer to Apply.
    ASSERT_EQ(litIndicators(w), QStringList());
    program.port->breakLine("the device was removed");
    // The delay opens a gap between SB and its answer, and the HOLD click below falls into it.
    program.port->setDelivery(FakeSerialPort::Delivery::Queued, 30);
    program.port->setResponder(
        [](const QByteArray& command) { return command == "SB" ? QByteArray("SB   ACT\r") : QByteArray(); });
    program.port->clearWritten();

    applyPortButton(w)->click();
    frontPanel(w)->holdKey->click();
    EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\r") << "the key waits for the bank answer";
    ASSERT_TRUE(program.finishOperations());
    EXPECT_EQ(program.port->written(), "IDN\rQUN\rSB\rKEY00\rKEY07\r");
    EXPECT_EQ(litIndicators(w), QStringList({"1", "3", "20"}));
    // The order shows in the end state as well: with KEY07 sent before KEY00, the radio would have
    // been left scanning and the panel would not say HOLD.
    EXPECT_EQ(modePanel(w)->text(), "HOLD") << "the key came after the opening's SCAN";
    EXPECT_EQ(radioPanel(w)->text(), "Radio: answering");
    EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
    // The report is put on the line and read by a direct call to the poll, so the test need not
    // wait for a tick. Channel C054 appears on the display as 054.
    program.port->inject("C054  01551900 TF DFDF PF A SCAN \r");
    program.controller->scanner().pollStatus();
    EXPECT_EQ(frontPanel(w)->channelDisplay->text(), "054") << "the display comes alive";
}
