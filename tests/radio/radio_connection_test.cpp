// Opening the radio's line is one path, whoever asks for it: the start's commands, the bank answer, the
// SCAN key, the mode panel and the status poll; and a line that is not open says why.
#include "radio/radio_connection.h"

#include "panel_fixture.h"
#include "radio/answer_watch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

struct Connection : PanelFixture {
    AnswerWatch answers{scanner};
    RadioConnection connection{scanner, answers};

    Connection() {
        session.setTimings({.replyLimitMs = 200});
        port->setResponder(
            [](const QByteArray& command) { return command == "SB" ? "SB   AC\r" : QByteArray(); });
    }
};

// A radio switched off and on again sits in MANUAL with its reports off: the whole opening tells it what
// the start does, SCAN included, and the display follows it again.
TEST(RadioConnection, OpeningSendsTheWholeStartAndTheDisplayComesAlive) {
    Connection radio;
    radio.session.close();
    QSignalSpy opened(&radio.connection, &RadioConnection::opened);

    ASSERT_TRUE(radio.connection.connectLine());
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 5000));
    ASSERT_TRUE(radio.finishOperations());

    EXPECT_EQ(radio.port->written(), "IDN\rQUN\rSB\rKEY00\r");
    EXPECT_EQ(opened.at(0).at(0).toBool(), true);
    EXPECT_EQ(radio.scanner.display().mode, "SCANNING");
    EXPECT_EQ(radio.scanner.display().bankIndicators[1], "1");
    EXPECT_EQ(radio.scanner.display().bankIndicators[3], "3");
    EXPECT_EQ(radio.polls(), (PollsOn{true, false, false, false}));
    EXPECT_EQ(radio.answers.text(), "Radio: answering");
    EXPECT_EQ(radio.connection.state(), RadioConnection::State::Connected);
    EXPECT_FALSE(radio.connection.watchTimer().isActive());

    // The status poll mirrors what the radio reports from now on.
    radio.port->inject("C054  01551900 TF DFDF PF A SCAN \r");
    radio.scanner.pollStatus();
    EXPECT_EQ(radio.scanner.display().channel, "054");
    EXPECT_EQ(radio.scanner.display().frequency, "155.1900");
}

TEST(RadioConnection, ALineThatIsNotOpenSaysWhyOnThePanels) {
    const struct {
        const char* name;
        std::function<void(Connection&)> act;
        RadioConnection::State state;
        QString mode;
        QString answers;
        QString reason;
    } cases[] = {
        {"the port would not open",
         [](Connection& c) {
             c.session.close();
             c.port->failNextOpen("No such file or directory");
             EXPECT_FALSE(c.connection.connectLine());
         },
         RadioConnection::State::NotConnected, "Not connected", "Radio: not connected",
         "Could not open serial port 1 (/dev/fake1): No such file or directory."},
        {"without the radio on purpose",
         [](Connection& c) { c.connection.stayWithoutLine("The program was opened without the radio."); },
         RadioConnection::State::NotConnected, "Not connected", "Radio: not connected",
         "The program was opened without the radio."},
        {"the line lost while scanning",
         [](Connection& c) {
             ASSERT_TRUE(c.connection.connectLine());
             ASSERT_TRUE(c.finishOperations());
             c.port->breakLine("the device was removed");
         },
         RadioConnection::State::Lost, "Line lost", "Radio: line lost",
         "The radio's serial line (/dev/fake1) was lost: the device was removed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection radio;
        c.act(radio);
        EXPECT_EQ(radio.connection.state(), c.state);
        EXPECT_EQ(radio.connection.reason(), c.reason);
        EXPECT_EQ(radio.scanner.display().mode, c.mode) << "never SCANNING";
        EXPECT_EQ(radio.answers.text(), c.answers);
        EXPECT_EQ(radio.answers.hint(), c.reason);
        EXPECT_TRUE(radio.connection.watchTimer().isActive()) << "the device is looked for";
        radio.scanner.pollStatus();
        EXPECT_EQ(radio.scanner.display().mode, c.mode) << "the status poll does not run";
    }
}

// What is asked of a closed line is refused once, in words any reader of the session can show.
TEST(RadioConnection, AKeyOnAClosedLineIsRefusedWithAMessage) {
    Connection radio;
    radio.connection.stayWithoutLine("The program was opened without the radio.");
    QSignalSpy refused(&radio.session, &RadioSession::refused);
    radio.scanner.runOnLine([](ScannerLink&) {});
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(),
              "Nothing was sent: the radio's serial line (/dev/fake1) is not open.");
}

} // namespace
} // namespace scanwright
