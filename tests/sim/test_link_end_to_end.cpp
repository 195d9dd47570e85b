// The program's own serial link against the simulated radio on a real pseudo-terminal: what the
// link reads by its fixed positions must be what the radio meant.
#include "link/qt_serial_port.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "sim/radio_simulator.h"

#include "byte_printing.h"

#include <gtest/gtest.h>

#include <QThread>

namespace scanwright {
namespace {

// Each test gets a simulator and a ScannerLink joined by a pseudo-terminal. exchange() sends a
// command and waits for a known number of bytes, await() waits for bytes nobody asked for, and
// sync() waits until silent commands have been taken.
class LinkToSimulatedRadio : public testing::Test {
protected:
    void start(SimOptions options = {}) {
        options.reportIntervalMs = 0; // reports only when a test asks for one
        simulator = std::make_unique<RadioSimulator>(options);
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        simulator->withRadio([](SimulatedRadio& radio) {
            radio.setChannel(1, {"04625925"});
            // Channel 1000 is addressed as MA000. The three flags come back as TN, DN and DF:
            // trunk and delay on, lockout off.
            radio.setChannel(1000, {"08515000", true, true, false});
            radio.setActiveFrequencies({"04625925", "01545650"});
            radio.setTalkGroups({"000416"});
        });
        // Has to be set before the link opens port 1, which is how the link is led to the
        // pseudo-terminal.
        qputenv("SCANWRIGHT_PORT1", simulator->devicePath().toLocal8Bit());
        link = std::make_unique<ScannerLink>(std::make_unique<QtSerialPort>(),
                                             LinkTimings{.replyLimitMs = 2000});
        ASSERT_TRUE(link->open(1, "9600,N,8,1")) << link->errorText().toStdString();
    }
    void TearDown() override {
        // The link closes while the simulator is still alive, since the members are destroyed only
        // after TearDown.
        link.reset();
        qunsetenv("SCANWRIGHT_PORT1");
    }
    // One exchange the way the channel download makes it.
    QByteArray exchange(const QByteArray& command, qint64 count) {
        // The count must match the length of the reply: a larger one runs into the time limit, a
        // smaller one may leave bytes for the next exchange.
        link->sendCommand(command);
        EXPECT_EQ(link->waitForCount(count), ScannerLink::WaitResult::Reached) << command.constData();
        return link->readReply();
    }
    // What the radio sends by itself.
    QByteArray await(qint64 count) {
        EXPECT_EQ(link->waitForCount(count), ScannerLink::WaitResult::Reached);
        return link->readReply();
    }
    // Returns once the radio has taken every command sent before.
    void sync() { ASSERT_EQ(exchange("SB", 26), "SB   ABCDEFGHIJKLMNOPQRST\r"); }

    std::unique_ptr<RadioSimulator> simulator;
    std::unique_ptr<ScannerLink> link;
};

TEST_F(LinkToSimulatedRadio, ChannelRepliesReadAtTheirPositions) {
    start();
    const QByteArray first = exchange("MA001", 34);
    EXPECT_EQ(first, "C001  04625925 TF DFDF PF A MANU \r");
    const auto fields = channelReply(first);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->channel, "001");
    EXPECT_EQ(fields->frequency, "04625925");

    const auto last = channelReply(exchange("MA000", 34));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->channel, "000");
    EXPECT_EQ(last->frequency, "08515000");
    EXPECT_EQ(last->trunkFlag, "TN");
    EXPECT_EQ(last->delayFlag, "DN");
    EXPECT_EQ(last->lockoutFlag, "DF");
    // KEY06 acts on the present channel, which the MA000 above made channel 1000. It has no
    // answer, so bare MA is needed to see the lockout flag.
    link->sendCommand("KEY06");
    EXPECT_EQ(channelReply(exchange("MA", 34))->lockoutFlag, "DN");
}

TEST_F(LinkToSimulatedRadio, TheLinkCanCloseAndOpenTheDeviceAgain) {
    start();
    link->close();
    ASSERT_TRUE(link->open()) << link->errorText().toStdString();
    EXPECT_EQ(exchange("MA001", 34), "C001  04625925 TF DFDF PF A MANU \r");
}

TEST_F(LinkToSimulatedRadio, BankAndIdSlotRepliesReadAtTheirPositions) {
    start({.baud = 19200});
    link->sendCommand("SB ACDEFGHIJKLMNOPQRST");
    link->sendCommand("KEY02 1");
    // Index 0 is unused. The SB list leaves out B and KEY02 1 then switches off A, so 18 letters
    // remain and the reply is 5 + 18 + 1 = 24 bytes.
    std::array<bool, 21> expected{};
    expected.fill(true);
    expected[0] = expected[1] = expected[2] = false;
    EXPECT_EQ(banksOn(exchange("SB", 24)), expected);

    link->sendCommand("IC B0 000416");
    EXPECT_EQ(idSlotReplyId(exchange("IC B0", 11)), "000416");
    // An unused slot reads as six spaces, not as an empty ID.
    EXPECT_EQ(idSlotReplyId(exchange("IC B1", 11)), "      ");
}

TEST_F(LinkToSimulatedRadio, ReportsEndWithTheReadyMarker) {
    start();
    link->sendCommand("QUN");
    link->sendCommand("IDN");
    link->sendCommand("KEY00");
    // The three commands before have no answer. Without this wait the report could be asked for
    // before the radio is scanning.
    sync();
    simulator->reportNow();
    const QByteArray scanned = await(36);
    EXPECT_EQ(channelReply(scanned)->channel, "001");
    EXPECT_TRUE(endsWithReadyMarker(scanned));

    // Both active frequencies lie between these limits, yet the search reports 01545650, the lower
    // one, although it was listed second.
    link->sendCommand("LL01000000");
    link->sendCommand("LU05000000");
    link->sendCommand("KEY09");
    const QByteArray hit = exchange("WI", 17);
    EXPECT_EQ(searchReportFrequency(hit), "01545650");
    EXPECT_TRUE(endsWithReadyMarker(hit));

    link->sendCommand("KEY13");
    sync();
    simulator->reportNow();
    const QByteArray talk = await(14);
    EXPECT_TRUE(isTrunkIdStart(talk));
    EXPECT_EQ(trunkIdOf(talk), "000416");
    EXPECT_TRUE(endsWithReadyMarker(talk));
    // The second report ends the call that the first one announced, so it is the 5 bytes of the
    // end message.
    simulator->reportNow();
    EXPECT_TRUE(isTrunkIdEnd(await(5)));
    // In trunk mode the radio is on no memory channel, so MA is refused.
    EXPECT_TRUE(isRejection(exchange("MA", 3)));
}

TEST_F(LinkToSimulatedRadio, AnswersWhileTheProgramProcessesNoEvents) {
    start({.baud = 9600});
    link->sendCommand("SB");
    // Like the program's start-up: no event processing between sending and reading.
    for (int i = 0; i < 5000 && link->waitingCount() < 26; ++i) {
        // Sleeps for a millisecond at a time, for about five seconds at most. The reply can only
        // arrive if the simulator works without this thread's event loop.
        QThread::usleep(1000);
    }
    EXPECT_EQ(link->readReply(), "SB   ABCDEFGHIJKLMNOPQRST\r");
}

TEST_F(LinkToSimulatedRadio, PacedSplitReplyStillReachesItsCount) {
    // The pause between the halves is far below the link's limit of 2000 ms, so the wait must
    // continue after the first half.
    start({.baud = 9600, .splitPauseMs = 50});
    simulator->setFault(Fault::SplitReplies, 1);
    EXPECT_EQ(exchange("MA001", 34), "C001  04625925 TF DFDF PF A MANU \r");
}

TEST_F(LinkToSimulatedRadio, GarbageIsAskedAgainTheWayTheDownloadDoes) {
    start();
    // Spoils one reply only. It has the full 34 bytes, so the wait succeeds and only the missing C
    // at its start reveals it; the second request gets the real reply.
    simulator->setFault(Fault::Garbage, 1);
    QByteArray reply;
    int asked = 0;
    do {
        reply = exchange("MA001", 34);
        ++asked;
    } while (!reply.startsWith('C') && asked < 5);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(reply, "C001  04625925 TF DFDF PF A MANU \r");
}

TEST_F(LinkToSimulatedRadio, WaitForCountTimesOutWhenTheRadioDoesNotAnswer) {
    start();
    // The test waits out the whole limit, so a short one keeps it quick.
    link->setTimings({.replyLimitMs = 200});
    simulator->setFault(Fault::NoAnswer);
    link->sendCommand("MA001");
    EXPECT_EQ(link->waitForCount(34), ScannerLink::WaitResult::TimedOut);
    EXPECT_EQ(link->readReply(), QByteArray());
}

TEST_F(LinkToSimulatedRadio, ADroppedLineTimesOutAndCannotBeOpenedAgain) {
    start();
    link->setTimings({.replyLimitMs = 200});
    simulator->setFault(Fault::DropLine);
    link->sendCommand("MA001");
    EXPECT_EQ(link->waitForCount(34), ScannerLink::WaitResult::TimedOut);
    // The dropped line has taken its device path with it, and the error must name that path.
    EXPECT_FALSE(link->open());
    EXPECT_TRUE(link->errorText().contains(simulator->devicePath())) << link->errorText().toStdString();
}

} // namespace
} // namespace scanwright
