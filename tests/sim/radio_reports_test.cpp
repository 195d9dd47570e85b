/*
 * Exercises the simulated radio without a serial line or a clock: handleCommand() takes a command
 * without its carriage return and gives the answer, and nextReport() gives what the radio would
 * say by itself next. Both change the radio's state, so the order of calls is part of each test.
 * The three fixtures put it into scanning, searching and trunk mode, and an empty report means
 * that it has nothing to say.
 */
#include "sim/simulated_radio.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <QList>

namespace scanwright {
namespace {

// Each call moves the radio on, so reports asked for later continue where these end.
QList<QByteArray> reports(SimulatedRadio& radio, int count) {
    QList<QByteArray> result;
    for (int i = 0; i < count; ++i) {
        result.append(radio.nextReport());
    }
    return result;
}

// The answers are dropped; tests that need one call handleCommand() themselves.
void send(SimulatedRadio& radio, const QList<QByteArray>& commands) {
    for (const QByteArray& command : commands) {
        radio.handleCommand(command);
    }
}

class ScanningRadio : public testing::Test {
protected:
    // MA070 makes 70 the current channel, so KEY06 locks that one and KEY00 scans on from there.
    // Banks have 50 channels: 60 and 70 belong to bank 2 (B), 120 to C and 950 to S. With bank 2
    // off, 120 and 950 are what is left to report.
    void SetUp() override {
        radio.setActiveFrequencies({"01554750", "04625925"});
        send(radio, {"PM003 01545650", // not active
                     "PM060 01554750", // bank 2, switched off below
                     "PM070 04625925", // locked out below
                     "PM120 01554750", "PM950 04625925", "KEY02 2", "MA070", "KEY06", "KEY00"});
    }
    SimulatedRadio radio;
};

TEST_F(ScanningRadio, ReportsActiveChannelsEndedByTheReadyMarkerWhileReportsAreOn) {
    radio.handleCommand("QUN");
    // The third report is channel 120 again, because the scan wraps round after 950.
    EXPECT_EQ(reports(radio, 3), (QList<QByteArray>{"C120  01554750 TF DFDF PF C SCAN \r+\r",
                                                    "C950  04625925 TF DFDF PF S SCAN \r+\r",
                                                    "C120  01554750 TF DFDF PF C SCAN \r+\r"}));
    EXPECT_EQ(radio.currentChannel(), 120);
}

TEST_F(ScanningRadio, SendsNothingBeforeQunOrAfterQuf) {
    EXPECT_EQ(reports(radio, 2), (QList<QByteArray>{"", ""}));
    send(radio, {"QUN", "QUF"});
    EXPECT_EQ(reports(radio, 2), (QList<QByteArray>{"", ""}));
    // While reports are off, asking for one does not move the scan: it still stands on 70.
    EXPECT_EQ(radio.currentChannel(), 70);
}

TEST_F(ScanningRadio, LiftedLockoutsAndBanksSwitchedOnAreScannedAgain) {
    // LOF lifts the lockouts and the full letter list turns bank 2 on again. From 70 the scan
    // passes 120 and 950 before it wraps to 60.
    send(radio, {"QUN", "LOF", "SB ABCDEFGHIJKLMNOPQRST"});
    EXPECT_EQ(reports(radio, 3), (QList<QByteArray>{"C120  01554750 TF DFDF PF C SCAN \r+\r",
                                                    "C950  04625925 TF DFDF PF S SCAN \r+\r",
                                                    "C060  01554750 TF DFDF PF B SCAN \r+\r"}));
}

TEST_F(ScanningRadio, ManualAndHoldReportNothing) {
    send(radio, {"QUN", "KEY07"});
    EXPECT_EQ(radio.nextReport(), "");
    send(radio, {"KEY01"});
    EXPECT_EQ(radio.nextReport(), "");
}

class SearchingRadio : public testing::Test {
protected:
    void SetUp() override {
        // Given out of order on purpose of the check: 04625925 stands before 04625625, yet an
        // upward search reports the lower one first. 00500000 and 08515000 lie outside the limits
        // set below.
        radio.setActiveFrequencies({"00500000", "01545650", "04625925", "04625625", "08515000"});
        send(radio, {"QUN", "LL01000000", "LU05000000"});
    }
    SimulatedRadio radio;
};

TEST_F(SearchingRadio, ReportsOnlyActiveFrequenciesInsideTheLimits) {
    radio.handleCommand("KEY09");
    EXPECT_EQ(reports(radio, 4), (QList<QByteArray>{"SRCH  01545650\r+\r", "SRCH  04625625\r+\r",
                                                    "SRCH  04625925\r+\r", "SRCH  01545650\r+\r"}));
}

TEST_F(SearchingRadio, LimitsGivenTheWrongWayRoundStillBoundTheSearch) {
    // The limits bound 01000000 to 04625700 in either order. 04625625 is inside, 04625925 just
    // above, so two frequencies take turns.
    send(radio, {"LL04625700", "LU01000000", "KEY09"});
    EXPECT_EQ(reports(radio, 3),
              (QList<QByteArray>{"SRCH  01545650\r+\r", "SRCH  04625625\r+\r", "SRCH  01545650\r+\r"}));
}

TEST_F(SearchingRadio, SearchesDownwardsAfterKey08) {
    // The downward search begins at the highest active frequency inside the limits and wraps from
    // the lowest back to it.
    send(radio, {"KEY09", "KEY08"});
    EXPECT_EQ(reports(radio, 4), (QList<QByteArray>{"SRCH  04625925\r+\r", "SRCH  04625625\r+\r",
                                                    "SRCH  01545650\r+\r", "SRCH  04625925\r+\r"}));
}

TEST_F(SearchingRadio, WiMovesOnAtOnceAndLockoutSkipsAFrequency) {
    radio.handleCommand("KEY09");
    EXPECT_EQ(radio.handleCommand("WI"), "SRCH  01545650\r+\r");
    // Locks out the frequency that WI has just stopped on, 01545650, so the reports alternate
    // between the other two.
    EXPECT_EQ(radio.handleCommand("KEY06"), "");
    EXPECT_EQ(reports(radio, 3),
              (QList<QByteArray>{"SRCH  04625625\r+\r", "SRCH  04625925\r+\r", "SRCH  04625625\r+\r"}));
    EXPECT_EQ(radio.searchFrequency(), "04625625");
}

TEST_F(SearchingRadio, NoActiveFrequencyInsideTheLimitsMeansNoReport) {
    // The nearest active frequencies are 04625925 below and 08515000 above this range, so WI finds
    // nothing either.
    send(radio, {"LL05000000", "LU08000000", "KEY09"});
    EXPECT_EQ(reports(radio, 2), (QList<QByteArray>{"", ""}));
    EXPECT_EQ(radio.handleCommand("WI"), "");
}

class TrunkingRadio : public testing::Test {
protected:
    void SetUp() override {
        radio.setTalkGroups({"000416", "012345"});
        // IDN is left out here, so a test can show that trunk mode stays silent without it.
        send(radio, {"QUN", "KEY13"});
    }
    SimulatedRadio radio;
};

TEST_F(TrunkingRadio, ReportsTalkGroupsStartAndEndAfterIdn) {
    EXPECT_EQ(radio.nextReport(), "");
    radio.handleCommand("IDN");
    // A start carries the ready marker and an end does not. Two groups take two reports each, so
    // the fifth is the first group again.
    EXPECT_EQ(reports(radio, 5), (QList<QByteArray>{"ID S 000416\r+\r", "ID E\r", "ID S 012345\r+\r",
                                                    "ID E\r", "ID S 000416\r+\r"}));
}

TEST_F(TrunkingRadio, IdReportsNeedReportsOnAndTrunkMode) {
    send(radio, {"IDN", "QUF"});
    EXPECT_EQ(radio.nextReport(), "");
    send(radio, {"QUN", "KEY01"});
    EXPECT_EQ(radio.nextReport(), "");
    send(radio, {"KEY13"});
    // IDN was not repeated: it outlasts both QUF and the change to manual. The groups also begin
    // with the first, as nothing was used up while the radio was silent.
    EXPECT_EQ(radio.nextReport(), "ID S 000416\r+\r");
    EXPECT_EQ(radio.handleCommand("MA"), "NG\r");
}

TEST_F(TrunkingRadio, SearchInTrunkModeGoesOnReportingTalkGroupsAlsoAfterHold) {
    send(radio, {"IDN", "KEY09"});
    EXPECT_EQ(radio.mode(), RadioMode::Trunk);
    EXPECT_EQ(reports(radio, 2), (QList<QByteArray>{"ID S 000416\r+\r", "ID E\r"}));
    // The first KEY07 holds the radio. The next one followed by KEY09 is the sequence that the
    // program's Resume button sends, and the reports go on with 012345 because 000416 had already
    // ended.
    send(radio, {"KEY07"});
    EXPECT_EQ(radio.nextReport(), "");
    send(radio, {"KEY07", "KEY09"});
    EXPECT_EQ(radio.nextReport(), "ID S 012345\r+\r");
    send(radio, {"KEY08"});
    EXPECT_EQ(radio.mode(), RadioMode::Search) << "only SEARCH keeps trunk mode";
}

} // namespace
} // namespace scanwright
