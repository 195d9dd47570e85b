// The program's own serial link against the simulated radio on a real pseudo-terminal: what the
// link reads by its fixed positions must be what the radio meant.
#include "link/qt_serial_port.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "radio/radio_session.h"
#include "sim/radio_simulator.h"
#include "support/run_to_end.h"
#include "support/scripted_operation.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

namespace scanwright {
namespace {

// Puts a simulator with known channels and IDs behind a pseudo-terminal and opens it as port 1 of
// a session. A test calls start() first, then send() for a command alone or exchange() for a
// command with its answer; both run the operation to its end before they return.
class LinkToSimulatedRadio : public testing::Test {
protected:
    void start(SimOptions options = {}) {
        options.reportIntervalMs = 0; // reports only when a test asks for one
        simulator = std::make_unique<RadioSimulator>(options);
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        // Channel 1000 goes by "000" on the line, where numbers have three digits. Its three flags
        // are trunk, delay and lockout, as the replies "TN", "DN" and "DF" show.
        simulator->withRadio([](SimulatedRadio& radio) {
            radio.setChannel(1, {"04625925"});
            radio.setChannel(1000, {"08515000", true, true, false});
            radio.setActiveFrequencies({"04625925", "01545650"});
            radio.setTalkGroups({"000416"});
        });
        // Points port 1 at the pseudo-terminal, so it has to come before the session opens the
        // port. A failing ASSERT in this function leaves start() but not the test that called it.
        qputenv("SCANWRIGHT_PORT1", simulator->devicePath().toLocal8Bit());
        session = std::make_unique<RadioSession>(std::make_unique<QtSerialPort>(),
                                                 LinkTimings{.replyLimitMs = 2000});
        ASSERT_TRUE(session->open({.port = 1, .baud = 9600})) << session->errorText().toStdString();
    }
    void TearDown() override {
        // The session goes first so that its device is closed while the simulator still exists;
        // the variable is cleared so that later tests do not inherit the path.
        session.reset();
        qunsetenv("SCANWRIGHT_PORT1");
    }
    // Runs one operation through the session to its end and returns how it ended.
    Outcome run(std::unique_ptr<Operation> operation) { return runToEnd(*session, std::move(operation)); }
    void send(const QByteArray& command) {
        run(std::make_unique<SendOperation>([command](SendOperation& op) { op.send(command); }));
    }
    // One exchange the way the downloads make it: the command, then its whole answer cut by `form`.
    QByteArray exchange(const QByteArray& command, const AnswerForm& form = ChannelAnswers,
                        Outcome::Kind expected = Outcome::Kind::Done, const AnswerPolicy& policy = {}) {
        auto op = std::make_unique<ScriptedOperation>(ScriptedOperation::exchanging(
            {.command = command, .form = form, .policy = policy, .limitMs = 2000}));
        ScriptedOperation* raw = op.get();
        QByteArray reply;
        // run() hands the operation over to the session, so the reply is copied while finished is
        // being delivered, and raw is not used after run() returns. The captured locals stay valid
        // because run() returns once the operation has ended.
        QObject::connect(raw, &Operation::finished, [&reply, raw] { reply = raw->reply; });
        const Outcome outcome = run(std::move(op));
        EXPECT_EQ(outcome.kind, expected) << command.constData() << ": " << outcome.text.toStdString();
        return reply;
    }
    // The next whole answer the radio sends by itself.
    QByteArray await() { return exchange({}); }
    // Returns once the radio has taken every command sent before.
    void sync() { ASSERT_EQ(exchange("SB"), "SB   ABCDEFGHIJKLMNOPQRST\r"); }

    std::unique_ptr<RadioSimulator> simulator;
    std::unique_ptr<RadioSession> session;
};

TEST_F(LinkToSimulatedRadio, ChannelRepliesReadAtTheirPositions) {
    start();
    const QByteArray first = exchange("MA001");
    EXPECT_EQ(first, "C001  04625925 TF DFDF PF A MANU \r");
    const auto fields = channelReply(first);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->channel, "001");
    EXPECT_EQ(fields->frequency, "04625925");

    const auto last = channelReply(exchange("MA000"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->channel, "000");
    EXPECT_EQ(last->frequency, "08515000");
    EXPECT_EQ(last->trunkFlag, "TN");
    EXPECT_EQ(last->delayFlag, "DN");
    EXPECT_EQ(last->lockoutFlag, "DF");
    // In "DFDF" the first pair is delay and the second lockout, both with the letter D. KEY06
    // turns on the lockout of the current channel, and "MA" without a number asks for that channel
    // again.
    send("KEY06");
    EXPECT_EQ(channelReply(exchange("MA"))->lockoutFlag, "DN");
}

// However the radio words and hands over its answers, each is taken whole, by the policies the
// downloads state, and its fields read the same.
TEST_F(LinkToSimulatedRadio, EveryAnswerFormReadsTheSame) {
    const AnswerPolicy channelAnswer{.answer = AnswerShape::ChannelReply};
    const AnswerPolicy idAnswer{.answer = AnswerShape::IdSlotReply};
    for (const Answers form : {Answers::Exact, Answers::Cr, Answers::Long, Answers::Pieces}) {
        SCOPED_TRACE(static_cast<int>(form));
        start({.baud = 9600, .answers = form, .pieceGapMinMs = 1, .pieceGapMaxMs = 3});
        send("IC A2 000416");
        // 001 is asked again after 000: bytes left over from one answer would turn up as the wrong
        // channel in the next.
        for (const QByteArray command : {"MA001", "MA000", "MA001"}) {
            const auto reply =
                channelReply(exchange(command, ChannelAnswers, Outcome::Kind::Done, channelAnswer));
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->channel, command.mid(2));
            EXPECT_EQ(reply->frequency, command == "MA001" ? "04625925" : "08515000");
            EXPECT_EQ(reply->lockoutFlag, "DF");
        }
        EXPECT_EQ(idSlotReplyId(exchange("IC A2", IdSlotAnswers, Outcome::Kind::Done, idAnswer)), "000416");
        EXPECT_EQ(idSlotReplyId(exchange("IC A3", IdSlotAnswers, Outcome::Kind::Done, idAnswer)), "");
        EXPECT_EQ(exchange("SB"), "SB   ABCDEFGHIJKLMNOPQRST\r");
        session.reset();
    }
}

TEST_F(LinkToSimulatedRadio, TheLinkCanCloseAndOpenTheDeviceAgain) {
    start();
    session->close();
    ASSERT_TRUE(session->reopen()) << session->errorText().toStdString();
    EXPECT_EQ(exchange("MA001"), "C001  04625925 TF DFDF PF A MANU \r");
}

TEST_F(LinkToSimulatedRadio, BankAndIdSlotRepliesReadAtTheirPositions) {
    start({.baud = 19200});
    send("SB ACDEFGHIJKLMNOPQRST");
    send("KEY02 1");
    std::array<bool, 21> expected{};
    expected.fill(true);
    // Index 0 stands for no bank, so the 21 places hold banks 1 to 20, A to T. Bank 2 is off
    // because the list sent leaves out B, and "KEY02 1" has switched off bank 1.
    expected[0] = expected[1] = expected[2] = false;
    EXPECT_EQ(banksOn(exchange("SB")), expected);

    send("IC B0 000416");
    EXPECT_EQ(idSlotReplyId(exchange("IC B0", IdSlotAnswers)), "000416");
    EXPECT_EQ(idSlotReplyId(exchange("IC B1", IdSlotAnswers)), "");
}

TEST_F(LinkToSimulatedRadio, ReportsEndWithTheReadyMarker) {
    start();
    send("QUN");
    send("IDN");
    send("KEY00");
    // reportNow() acts on the simulator directly, not over the line, so a report asked for too
    // early could overtake KEY00. sync() waits for an answer that follows the earlier commands,
    // and it expects banks A to T to be on.
    sync();
    simulator->reportNow();
    EXPECT_EQ(channelReply(await())->channel, "001");
    EXPECT_EQ(await(), "+\r");

    send("LL01000000");
    send("LU05000000");
    send("KEY09");
    EXPECT_EQ(searchReportFrequency(exchange("WI")), "01545650");
    EXPECT_EQ(await(), "+\r");

    send("KEY13");
    sync();
    simulator->reportNow();
    const QByteArray talk = await();
    EXPECT_TRUE(isTrunkIdStart(talk));
    EXPECT_EQ(trunkIdOf(talk), "000416");
    EXPECT_EQ(await(), "+\r");
    // The second report in trunk mode ends the talk that the first began; a channel request is
    // refused in this mode.
    simulator->reportNow();
    EXPECT_TRUE(isTrunkIdEnd(await()));
    EXPECT_TRUE(isRejection(exchange("MA")));
}

TEST_F(LinkToSimulatedRadio, APollTickReadsWhatTheSystemHoldsWithoutWaitingForEvents) {
    start({.baud = 9600});
    send("SB");
    QByteArray read;
    // Like a status poll tick: one call that processes no events between its reads.
    session->pollIfIdle([&read](PollLine& line) {
        // The sleep blocks the event loop, so readReply() has to fetch the bytes from the system
        // by itself. 5000 rounds of 1 ms give the answer about 5 s to arrive.
        for (int i = 0; i < 5000 && read.isEmpty(); ++i) {
            QThread::usleep(1000);
            read = line.readReply();
        }
    });
    EXPECT_EQ(read, "SB   ABCDEFGHIJKLMNOPQRST\r");
}

TEST_F(LinkToSimulatedRadio, PacedSplitReplyIsTakenWhole) {
    start({.baud = 9600, .splitPauseMs = 50});
    // The 50 ms pause falls inside the answer, so a link that took such a silence for the end
    // would return a part of it.
    simulator->setFault(Fault::SplitReplies, 1);
    EXPECT_EQ(exchange("MA001"), "C001  04625925 TF DFDF PF A MANU \r");
}

TEST_F(LinkToSimulatedRadio, GarbageIsAskedAgainTheWayTheDownloadDoes) {
    start();
    simulator->setFault(Fault::Garbage, 1);
    QByteArray reply;
    int asked = 0;
    do {
        // Garbage still ends the exchange as Done, so the caller has to look at the first letter.
        // One faulty answer makes two rounds; the bound of five stops a lasting fault from looping
        // for ever.
        reply = exchange("MA001");
        ++asked;
    } while (!reply.startsWith('C') && asked < 5);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(reply, "C001  04625925 TF DFDF PF A MANU \r");
}

TEST_F(LinkToSimulatedRadio, ASilentRadioTimesOutNamingTheCommand) {
    start();
    // Set without a count, the fault lasts through both tries. The 0.2 s in the message is the
    // limit of one try, 200 ms, not the sum of the two.
    simulator->setFault(Fault::NoAnswer);
    auto op = std::make_unique<ScriptedOperation>(ScriptedOperation::exchanging(
        {.command = "MA001", .form = ChannelAnswers, .limitMs = 200, .tries = 2}));
    const Outcome outcome = run(std::move(op));
    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::TimedOut,
                                "The radio did not answer \"MA001\" within 0.2 s, asked 2 times.", 0, 0}));
}

TEST_F(LinkToSimulatedRadio, ADroppedLineIsLostOnceAndLetGo) {
    start();
    QSignalSpy lost(session.get(), &RadioSession::lineLost);
    simulator->setFault(Fault::DropLine);
    const QString device = simulator->devicePath();
    exchange("MA001", ChannelAnswers, Outcome::Kind::LineLost);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost.at(0).at(0).toString(),
              QStringLiteral("The radio's serial line (%1) was lost: the device was removed.").arg(device));
    EXPECT_FALSE(session->isOpen()) << "the dead device is let go";
    // The device is already closed, so this operation ends as LineLost again but brings no second
    // signal.
    exchange("MA001", ChannelAnswers, Outcome::Kind::LineLost);
    EXPECT_EQ(lost.size(), 1) << "said once";
}

} // namespace
} // namespace scanwright
