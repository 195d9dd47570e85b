/*
 * Plays scripted scanner events with explicit times into an ActivityTracker and compares, as short
 * strings, the transmissions it hands back and the one still open. Each Case goes through run(),
 * which turns a step's letter into one tracker call and collects what that call reports as ended;
 * what is left open is then read through inProgress(). The times are plain numbers in the steps,
 * so no test waits for a clock or timer. Separate tests cover repeated reports that cross the cap,
 * the time the cap falls due, and the wording of frequencies and durations.
 */
#include "activity/activity_tracker.h"
#include "support/printers.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// What happens at a moment: a report of a channel ("R12"), the answer to the poll's question about
// channel 12 ("A12"), a bare ready marker ("+"), a talkgroup start ("S000416") and end ("E"), a search
// hit ("H462.5925"), the user taking the radio elsewhere or the line lost ("K"), a tick of the cap's
// timer ("T").
struct Step {
    qint64 atMs;
    // The first character picks the tracker call and the rest is its argument. It must not be
    // empty, because run() reads character 0 unconditionally.
    const char* event;
};

// A transmission as "start-end what": "1000-4000 ch12", "0-300000 tg000416", "5-5 hit462.5925".
QString described(const Transmission& t) {
    QString what;
    switch (t.heard.kind) {
    case TransmissionKind::Channel:
        what = QStringLiteral("ch%1").arg(t.heard.channel);
        break;
    case TransmissionKind::Talkgroup:
        what = QStringLiteral("tg") + t.heard.talkgroup;
        break;
    case TransmissionKind::SearchHit:
        what = QStringLiteral("hit") + frequencyText(t.heard.frequencyHz);
        break;
    }
    return QStringLiteral("%1-%2 %3").arg(t.startMs).arg(t.endMs).arg(what);
}

// The kind stays at Heard's default, which described() has to print as "ch" for the table to
// match. Each number gets its own frequency, 10 kHz apart: channel 12 is at 150'120'000 Hz.
Heard channel(int number) {
    Heard heard;
    heard.channel = number;
    heard.frequencyHz = 150'000'000 + number * 10'000;
    return heard;
}

struct Case {
    const char* name;
    QList<Step> steps;
    QStringList ended; // in the order they ended
    // The transmission still open after the last step, worded as described() does; "" when none is
    // open.
    const char* inProgress;
};

// The tracker comes in by reference so that the caller can look at what is still open afterwards.
// A step ends at most one transmission, since each call hands back an optional.
QStringList run(ActivityTracker& tracker, const QList<Step>& steps) {
    QStringList ended;
    for (const Step& step : steps) {
        const QString event = QString::fromLatin1(step.event);
        const QString rest = event.mid(1);
        std::optional<Transmission> done;
        switch (event.at(0).toLatin1()) {
        case 'R':
            done = tracker.report(channel(rest.toInt()), step.atMs);
            break;
        case 'A':
            done = tracker.answer(channel(rest.toInt()), step.atMs);
            break;
        case '+':
            done = tracker.readyMarker(step.atMs);
            break;
        case 'S':
            // The talkgroup stays text, so the leading zeros of "000416" survive into the expected
            // strings.
            done = tracker.report({.kind = TransmissionKind::Talkgroup, .talkgroup = rest}, step.atMs);
            break;
        case 'E':
            done = tracker.talkEnded(step.atMs);
            break;
        case 'H':
            // Rounding matters here: 462.5925 times 1e6 may land just below the whole number as a
            // double, and cutting it off would lose a hertz.
            done = tracker.report(
                {.kind = TransmissionKind::SearchHit, .frequencyHz = qRound64(rest.toDouble() * 1e6)},
                step.atMs);
            break;
        case 'K':
            done = tracker.interrupt(step.atMs);
            break;
        case 'T':
            done = tracker.tick(step.atMs);
            break;
        default:
            // An unknown letter fails the test, but the remaining steps still run, with nothing
            // ended by this one.
            ADD_FAILURE() << "unknown step " << step.event;
        }
        if (done)
            ended << described(*done);
    }
    return ended;
}

class Tracking : public testing::TestWithParam<Case> {};

TEST_P(Tracking, TurnsReportsIntoTransmissions) {
    ActivityTracker tracker({.resumeDelayMs = 2000, .capMs = 300000});
    EXPECT_EQ(run(tracker, GetParam().steps), GetParam().ended);
    // Qt compares a null and an empty QString as equal, so QString() for "nothing open" matches
    // the table's "".
    EXPECT_EQ(tracker.inProgress() ? described(*tracker.inProgress()) : QString(),
              QString::fromLatin1(GetParam().inProgress));
}

// The times lie around the 2000 ms resume delay and the 300000 ms cap. Reports of channel 12 at
// 1000, 2500 and 4400 are 1500 and 1900 ms apart and stay one transmission; after 1200 a report at
// 8000 is 6800 ms late and opens a new one. A transmission cut off by another report ends at that
// report's time, not when it was last heard, unless the cap came first: with channel 13 at 900000,
// channel 12 still ends at 300000.
const Case cases[] = {
    {"ScanStopsOnOneChannelThenAnother",
     {{1000, "R12"}, {1200, "A12"}, {9000, "R13"}, {9200, "A13"}},
     {"1000-9000 ch12"},
     "9000-9200 ch13"},
    {"TheSameChannelWithinTheResumeDelayIsOneTransmission",
     {{1000, "R12"}, {2500, "R12"}, {4400, "R12"}, {20000, "R14"}},
     {"1000-20000 ch12"},
     "20000-20000 ch14"},
    {"TheSameChannelAfterTheResumeDelayIsANewTransmission",
     {{1000, "R12"}, {1200, "A12"}, {8000, "R12"}},
     {"1000-8000 ch12"},
     "8000-8000 ch12"},
    {"AnAnswerAloneIsNoTransmission", {{1000, "A12"}, {5000, "A12"}}, {}, ""},
    {"AnAnswerFollowedByTheReadyMarkerIsAReport",
     {{1000, "A12"}, {1150, "+"}, {6000, "R3"}},
     {"1000-6000 ch12"},
     "6000-6000 ch3"},
    {"AReadyMarkerLongAfterTheAnswerIsNot", {{1000, "A12"}, {4000, "+"}}, {}, ""},
    {"GotoWhileAChannelIsHeardEndsIt", {{1000, "R12"}, {3000, "K"}, {3100, "A40"}}, {"1000-3000 ch12"}, ""},
    {"TrunkTalkgroupsStartAndEnd",
     {{0, "S000416"}, {4000, "E"}, {6000, "S000417"}, {6100, "S000417"}, {9000, "E"}, {9500, "E"}},
     {"0-4000 tg000416", "6000-9000 tg000417"},
     ""},
    {"ANewTalkgroupEndsTheOneBefore",
     {{0, "S000416"}, {3000, "S001000"}},
     {"0-3000 tg000416"},
     "3000-3000 tg001000"},
    {"TalkEndLeavesAChannelAlone", {{0, "R12"}, {500, "E"}}, {}, "0-0 ch12"},
    {"SearchHits",
     {{0, "H462.5925"}, {1000, "H462.5925"}, {1500, "H462.5500"}, {2000, "K"}},
     {"0-1500 hit462.5925", "1500-2000 hit462.5500"},
     ""},
    {"TheLineLostEndsATalkgroup", {{0, "S000416"}, {700, "K"}, {800, "K"}}, {"0-700 tg000416"}, ""},
    {"TheCapEndsALongTransmission",
     {{0, "R12"}, {299999, "T"}, {300000, "T"}, {300500, "R12"}, {301000, "T"}},
     {"0-300000 ch12"},
     "300500-300500 ch12"},
    {"ANextReportLongAfterEndsAtTheCap",
     {{0, "R12"}, {900000, "R13"}},
     {"0-300000 ch12"},
     "900000-900000 ch13"},
};

INSTANTIATE_TEST_SUITE_P(ActivityTracker, Tracking, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest makes this part of the test's name, so the case names
                             // must be unique and hold just letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// The gaps are 1500 and 900 ms, all inside the resume delay, so nothing but the cap can split
// them. The report at 5400 closes the first transmission at 5000, the cap, and opens the next at
// its own time.
TEST(ActivityTracker, ReportsOfTheSameChannelDoNotGoPastTheCap) {
    ActivityTracker tracker({.resumeDelayMs = 2000, .capMs = 5000});
    EXPECT_EQ(run(tracker, {{0, "R12"}, {1500, "R12"}, {3000, "R12"}, {4500, "R12"}, {5400, "R12"}}),
              QStringList{"0-5000 ch12"});
    EXPECT_EQ(described(*tracker.inProgress()), "5400-5400 ch12");
}

TEST(ActivityTracker, SaysWhenTheCapIsDue) {
    ActivityTracker tracker({.resumeDelayMs = 2000, .capMs = 60000});
    EXPECT_FALSE(tracker.capDueMs());
    tracker.report(channel(5), 1000);
    // The start at 1000 plus the cap of 60000. Before the report nothing was open, so there was no
    // due time.
    EXPECT_EQ(tracker.capDueMs(), 61000);
}

// Durations round to the nearest second: 185'600 ms becomes 186 s, "3:06", while 12'400 ms stays
// at 12. Hours appear once they are needed, and a frequency of 0 gives an empty text.
TEST(Transmission, WordsItsFrequencyAndDuration) {
    EXPECT_EQ(frequencyText(462'592'500), "462.5925");
    EXPECT_EQ(frequencyText(0), "");
    EXPECT_EQ(durationText(0), "0:00");
    EXPECT_EQ(durationText(12'400), "0:12");
    EXPECT_EQ(durationText(185'600), "3:06");
    EXPECT_EQ(durationText(3'723'000), "1:02:03");
}

} // namespace
