// scanwright activity and scanwright monitor: the log printed exactly, and the monitor on the simulated
// radio with traffic, ended by SIGTERM, logging what the radio sent.
#include "activity/activity_query.h"
#include "activity/activity_store.h"
#include "cli/activity_commands.h"
#include "sim/radio_simulator.h"
#include "support/files.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>

namespace scanwright {
namespace {

// An upper bound for a slow machine, not a delay: the waits return as soon as their condition
// holds.
constexpr int WaitLimitMs = 120000;

// Setting the zone keeps the digits and changes only what they mean, so the result does not depend
// on the machine's own zone. The text "2026-12-14T12:00:00" is noon in UTC everywhere.
qint64 utc(const char* text) {
    QDateTime time = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    time.setTimeZone(QTimeZone::utc());
    return time.toMSecsSinceEpoch();
}

struct ProgramRun {
    // Stays at -1 unless a run fills it in, which no expected exit code here matches.
    int status = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Times given without a zone are read as local time, so the child runs in UTC to make filters
    // and printed tables the same on every machine. Only the copy of the environment changes.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    program.setProcessEnvironment(environment);
    program.start(SCANWRIGHT_PROGRAM, arguments);
    // A function that returns a value cannot use the ASSERT forms, so a timeout is recorded and
    // the run still returns what it has.
    EXPECT_TRUE(program.waitForFinished(WaitLimitMs));
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

class ActivityCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The store is local to SetUp and thus destroyed before a test starts the program on the
        // same folder.
        ActivityStore store(folder.path());
        ASSERT_TRUE(store.open());
        Transmission first;
        first.startMs = utc("2026-12-14T02:05:09.120");
        first.endMs = utc("2026-12-14T02:05:21.620");
        // The comma and the quotes in the description test the CSV quoting. The times give 21.620
        // - 9.120 = 12.500 seconds, which the table rounds to 0:13.
        first.heard = {.kind = TransmissionKind::Channel,
                       .channel = 12,
                       .bank = 1,
                       .frequencyHz = 462'592'500,
                       .description = "Fire, \"north\"",
                       .bankName = "Fire"};
        Transmission second;
        second.startMs = utc("2026-12-14T03:00:00");
        second.endMs = utc("2026-12-14T03:03:05");
        // A service that begins with an equals sign could be taken for a formula by a spreadsheet.
        // The CSV therefore expects an apostrophe before it, while the table expects the bare
        // text.
        second.heard = {.kind = TransmissionKind::Talkgroup, .talkgroup = "000416", .service = "=Police"};
        Transmission third;
        third.startMs = utc("2026-12-15T00:00:00");
        third.endMs = utc("2026-12-15T00:00:01");
        // A search hit has neither channel nor talkgroup, so its row shows how empty columns are
        // printed.
        third.heard = {.kind = TransmissionKind::SearchHit, .frequencyHz = 151'625'000};
        ASSERT_TRUE(store.addAll({first, second, third}));
    }
    // Each run names the test's own folder, so the user's real log is not touched.
    QStringList args(const QStringList& more) const {
        return QStringList{"activity", "--data", folder.path()} + more;
    }

    QTemporaryDir folder;
};

TEST_F(ActivityCommand, PrintsTheLogAsCsv) {
    const ProgramRun run = runProgram(args({"--csv"}));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Rows end in CR and LF, quotes inside a field are doubled, and a missing value leaves its
    // column empty. 462592500 Hz appears as 462.5925 and channel 12 as 012.
    EXPECT_EQ(run.out,
              "Start (UTC),End (UTC),Seconds,Kind,Channel,Bank,Frequency (MHz),Talkgroup,Description,"
              "Bank name,Service\r\n"
              "2026-12-14T02:05:09.120Z,2026-12-14T02:05:21.620Z,12.500,channel,012,1,462.5925,,"
              "\"Fire, \"\"north\"\"\",Fire,\r\n"
              "2026-12-14T03:00:00.000Z,2026-12-14T03:03:05.000Z,185.000,talkgroup,,,,000416,,,'=Police\r\n"
              "2026-12-15T00:00:00.000Z,2026-12-15T00:00:01.000Z,1.000,search,,,151.6250,,,,\r\n");
}

TEST_F(ActivityCommand, PrintsTheLogAsATableAndFiltersIt) {
    // The filters use three forms of time: a date, a date with minutes, and a full time with Z. In
    // the last case 02:06 leaves out the transmission that ended at 02:05:21, and the limit one
    // second before midnight leaves out the one at 00:00:00.
    const struct {
        QStringList options;
        QString out;
    } cases[] = {
        {{},
         "Start                Length  Kind      Ch.  Bank Frequency Talkgroup Name\n"
         "2026-12-14 02:05:09    0:13  channel   012     1  462.5925           Fire, \"north\" (Fire)\n"
         "2026-12-14 03:00:00    3:05  talkgroup                     000416    =Police\n"
         "2026-12-15 00:00:00    0:01  search               151.6250\n"},
        {{"--channel", "12"},
         "Start                Length  Kind      Ch.  Bank Frequency Talkgroup Name\n"
         "2026-12-14 02:05:09    0:13  channel   012     1  462.5925           Fire, \"north\" (Fire)\n"},
        {{"--talkgroup", "000416", "--since", "2026-12-14"},
         "Start                Length  Kind      Ch.  Bank Frequency Talkgroup Name\n"
         "2026-12-14 03:00:00    3:05  talkgroup                     000416    =Police\n"},
        {{"--since", "2026-12-14 02:06", "--until", "2026-12-14T23:59:59Z"},
         "Start                Length  Kind      Ch.  Bank Frequency Talkgroup Name\n"
         "2026-12-14 03:00:00    3:05  talkgroup                     000416    =Police\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(args(c.options));
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.options.join(' ').toStdString();
    }
}

TEST_F(ActivityCommand, SaysWhatDoesNotFit) {
    const ProgramRun badTime = runProgram(args({"--since", "yesterday"}));
    EXPECT_EQ(badTime.status, 2);
    // Only the beginning is compared, so the usage text after its first words can change without
    // breaking this test.
    EXPECT_TRUE(
        badTime.err.startsWith("scanwright: --since takes a date and time (2026-12-14 18:30) or a time "
                               "ago (24h, 7d), not \"yesterday\".\nUsage: scanwright activity"))
        << badTime.err.toStdString();
    // 1001 is the first number above the allowed range.
    const ProgramRun badChannel = runProgram(args({"--channel", "1001"}));
    EXPECT_EQ(badChannel.status, 2);
    EXPECT_TRUE(badChannel.err.startsWith("scanwright: --channel takes a channel from 1 to 1000.\n"));
}

TEST(ActivityTime, ReadsDatesTimesAndTimesAgo) {
    // The present is passed in, so times ago can be checked exactly: 90 minutes before 12:00 is
    // 10:30.
    const qint64 now = utc("2026-12-14T12:00:00");
    EXPECT_EQ(activityTime("2026-12-14T02:00:00Z", now), utc("2026-12-14T02:00:00"));
    EXPECT_EQ(activityTime("90m", now), utc("2026-12-14T10:30:00"));
    EXPECT_EQ(activityTime("24h", now), utc("2026-12-13T12:00:00"));
    EXPECT_EQ(activityTime("7d", now), utc("2026-12-07T12:00:00"));
    // A date alone means midnight in the local zone, so the expected value is built from local
    // time and not with utc().
    EXPECT_EQ(activityTime("2026-12-14", now),
              QDateTime(QDate(2026, 12, 14), QTime(0, 0)).toMSecsSinceEpoch());
    // Among these are a number without a unit, a negative span, a thirteenth month and a space
    // before the unit; each must give no value instead of a guess.
    for (const char* wrong : {"", "soon", "12", "-5h", "2026-13-01", "7 d"})
        EXPECT_FALSE(activityTime(wrong, now)) << wrong;
}

// The radio with twelve programmed channels in banks 1 and 2 and traffic hurried along tenfold.
class MonitorCommand : public testing::TestWithParam<Answers> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        simulator =
            std::make_unique<RadioSimulator>(SimOptions{.reportIntervalMs = 300,
                                                        .answers = GetParam(),
                                                        .trafficSeed = 29,
                                                        .trafficTimeScale = 0.1,
                                                        .trafficLogPath = folder.filePath("sent.csv")});
        // Steps of nine from 1 to 100 give the channels 1, 10, 19 and so on, twelve in all.
        // Channel 1 gets the digits 15000125 and channel 100 gets 15012500, so no two share a
        // frequency.
        simulator->withRadio([](SimulatedRadio& radio) {
            for (int channel = 1; channel <= 100; channel += 9)
                radio.setChannel(channel,
                                 {QByteArray::number(15000000 + channel * 125).rightJustified(8, '0')});
        });
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        // The device path is asked for after a successful start. The monitor finds it because it
        // inherits this environment.
        qputenv("SCANWRIGHT_PORT1", QFile::encodeName(simulator->devicePath()));
    }
    // Removed again so that no later test is sent to a simulator that has ended.
    void TearDown() override { qunsetenv("SCANWRIGHT_PORT1"); }

    QTemporaryDir folder;
    // Held by pointer so that a test can end the radio before the fixture does, which completes
    // its traffic log, or put another in its place.
    std::unique_ptr<RadioSimulator> simulator;
};

TEST_P(MonitorCommand, LogsWhatTheRadioSentUntilTheSystemEndsIt) {
    QProcess monitor;
    monitor.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    monitor.start(SCANWRIGHT_PROGRAM, {"monitor", "--port", "1", "--data", folder.path()});
    ASSERT_TRUE(monitor.waitForStarted(WaitLimitMs));
    QString printed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each read empties the pipe, so the pieces are collected; a line that arrives in two
            // parts is still counted once.
            printed += QString::fromUtf8(monitor.readAllStandardOutput());
            return printed.count(u'\n') >= 4;
        },
        WaitLimitMs))
        << monitor.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(monitor.processId()), SIGTERM);
    ASSERT_TRUE(monitor.waitForFinished(WaitLimitMs));
    // A process killed by an unhandled SIGTERM would be reported as a crash. A normal exit shows
    // that the monitor caught the signal and finished by itself.
    EXPECT_EQ(monitor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(monitor.exitCode(), 0) << monitor.readAllStandardError().toStdString();
    // Ending may print one more transmission, the one still on the air, so the output is read
    // again before the lines are counted.
    printed += QString::fromUtf8(monitor.readAllStandardOutput());
    simulator.reset(); // the radio's log ends the stop in progress

    const QList<Transmission> logged = ActivityReader(folder.path()).list({});
    EXPECT_EQ(printed.count(u'\n'), logged.size()) << "one line per transmission";
    QStringList heard;
    for (const Transmission& t : logged)
        heard << QStringLiteral("channel,%1").arg(t.heard.channel, 3, 10, QLatin1Char('0'));
    QStringList sent;
    // The first row is the heading. Of the others, the third and fourth columns are kept, such as
    // "channel,012".
    for (const QByteArray& line : readBytes(folder.filePath("sent.csv")).split('\n').mid(1))
        if (!line.isEmpty())
            sent << QString::fromLatin1(line.split(',').mid(2, 2).join(','));
    ASSERT_GE(sent.size(), heard.size());
    // The radio may have stopped once more after the monitor ended: it was not heard.
    EXPECT_EQ(heard, sent.mid(0, heard.size()));
    // Two empty lists would be equal too, so a minimum is required.
    EXPECT_GE(heard.size(), 4);
}

// The channels of the radio's traffic log, "channel,012" each, as the radio sent them.
QStringList sentChannels(const QString& path) {
    QStringList sent;
    for (const QByteArray& line : readBytes(path).split('\n').mid(1))
        if (!line.isEmpty())
            sent << QString::fromLatin1(line.split(',').mid(2, 2).join(','));
    return sent;
}

// Gives the same form as sentChannels, for instance "channel,005" for channel 5, so that the two
// lists can be compared directly.
QStringList heardChannels(const QList<Transmission>& logged) {
    QStringList heard;
    for (const Transmission& t : logged)
        heard << QStringLiteral("channel,%1").arg(t.heard.channel, 3, 10, QLatin1Char('0'));
    return heard;
}

// The radio's adapter pulled out while a channel is heard, and a radio plugged in again under the same
// name: the transmission ends at the loss, the monitor says so, opens the line again by itself with the
// start's opening, says so and logs on.
TEST_P(MonitorCommand, EndsTheTransmissionAtALostLineAndLogsOnOnceTheRadioIsBack) {
    // The monitor is given a link and not the device itself, so that the same name can later lead
    // to another simulator.
    const QString link = folder.filePath("ttyRadio");
    ASSERT_TRUE(QFile::link(simulator->devicePath(), link));
    QProcess monitor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces, for this child alone, the direct device path that SetUp put into the environment.
    environment.insert(QStringLiteral("SCANWRIGHT_PORT1"), link);
    monitor.setProcessEnvironment(environment);
    monitor.start(SCANWRIGHT_PROGRAM, {"monitor", "--port", "1", "--data", folder.path()});
    ASSERT_TRUE(monitor.waitForStarted(WaitLimitMs));
    QString printed;
    QString said;
    // Reads both outputs before each check and keeps all of it, so that a condition can look for
    // text that came at any time since the start.
    const auto waitFor = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                printed += QString::fromUtf8(monitor.readAllStandardOutput());
                said += QString::fromUtf8(monitor.readAllStandardError());
                return done();
            },
            WaitLimitMs);
    };
    ASSERT_TRUE(waitFor([&] { return printed.count(u'\n') >= 2; })) << said.toStdString();
    EXPECT_EQ(simulator->receivedCommands().mid(0, 4), QList<QByteArray>({"IDN", "QUN", "SB", "KEY00"}));

    // Pulled out: the name is gone, and the line goes dead at the monitor's next question, the one that
    // follows the radio's next stop.
    QFile::remove(link);
    // Taken before the fault is set, so it is a lower bound for the end of the transmission that
    // the loss cuts off.
    const qint64 pulledMs = QDateTime::currentMSecsSinceEpoch();
    simulator->setFault(Fault::DropLine, 1);
    // Stops before the reason, which depends on how the system reports the dead device.
    const QString lostStart = QStringLiteral("scanwright: The radio's serial line (%1) was lost: ").arg(link);
    ASSERT_TRUE(waitFor([&] { return said.contains(lostStart); })) << said.toStdString();
    printed += QString::fromUtf8(monitor.readAllStandardOutput());
    // Output is read once more after the loss was announced, so this number covers the
    // transmission that ended with it. Further down it divides the log into the part before the
    // loss and the part after.
    const qsizetype beforeLoss = printed.count(u'\n');
    const qint64 lossSeenMs = QDateTime::currentMSecsSinceEpoch();
    const QStringList saidLines = said.split(u'\n');
    const auto lostLine = std::find_if(saidLines.begin(), saidLines.end(),
                                       [&](const QString& line) { return line.startsWith(lostStart); });
    // Has to be fatal, because the next line reads through the iterator.
    ASSERT_NE(lostLine, saidLines.end());
    EXPECT_TRUE(lostLine->endsWith(". Logging goes on once the radio is back.")) << lostLine->toStdString();
    const QString firstSent = folder.filePath("sent.csv");
    // The radio must be gone before its log is read, or the last stop could be missing from the
    // list.
    simulator.reset(); // its log ends the stop in progress
    const QStringList sentBefore = sentChannels(firstSent);

    // Another radio, plugged in under the same name.
    simulator = std::make_unique<RadioSimulator>(SimOptions{.reportIntervalMs = 300,
                                                            .answers = GetParam(),
                                                            .trafficSeed = 30,
                                                            .trafficTimeScale = 0.1,
                                                            .trafficLogPath = folder.filePath("sent-2.csv")});
    simulator->withRadio([](SimulatedRadio& radio) {
        for (int channel = 5; channel <= 50; channel += 5)
            radio.setChannel(channel, {QByteArray::number(16000000 + channel * 125).rightJustified(8, '0')});
    });
    ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
    // Taken before the link exists: the monitor cannot reach the new radio earlier, so whatever it
    // logs from it must start at or after this moment.
    const qint64 backMs = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(QFile::link(simulator->devicePath(), link));
    const QString backLine = QStringLiteral("The radio is back on %1.\n").arg(link);
    ASSERT_TRUE(waitFor([&] { return said.contains(backLine); })) << said.toStdString();
    // Two more lines than before the loss show that logging really goes on and not only that the
    // line opened.
    ASSERT_TRUE(waitFor([&] { return printed.count(u'\n') >= beforeLoss + 2; })) << said.toStdString();
    EXPECT_EQ(simulator->receivedCommands().mid(0, 4), QList<QByteArray>({"IDN", "QUN", "SB", "KEY00"}));
    ::kill(static_cast<pid_t>(monitor.processId()), SIGTERM);
    ASSERT_TRUE(monitor.waitForFinished(WaitLimitMs));
    EXPECT_EQ(monitor.exitCode(), 0) << said.toStdString();
    printed += QString::fromUtf8(monitor.readAllStandardOutput());
    said += QString::fromUtf8(monitor.readAllStandardError());
    // The monitor looks for the radio again and again while it is away, yet each of the two events
    // may be told only once.
    EXPECT_EQ(said.count(lostStart), 1);
    EXPECT_EQ(said.count(backLine), 1);
    simulator.reset();

    const QList<Transmission> logged = ActivityReader(folder.path()).list({});
    // Fatal because the log is cut by a number of printed lines, which is right only if lines and
    // entries match one to one.
    ASSERT_EQ(printed.count(u'\n'), logged.size()) << "one line per transmission";
    const QList<Transmission> lost = logged.mid(0, beforeLoss);
    const QList<Transmission> after = logged.mid(beforeLoss);
    // At least three: two were printed before the adapter was pulled out, and one more ended with
    // the loss.
    ASSERT_GE(lost.size(), 3);
    ASSERT_GE(after.size(), 2);
    EXPECT_GE(lost.last().endMs, pulledMs) << "the transmission on the air ended at the loss";
    EXPECT_LE(lost.last().endMs, lossSeenMs);
    EXPECT_GE(after.first().startMs, backMs) << "nothing heard while the radio was away";
    const QStringList heardBefore = heardChannels(lost);
    // Only the beginning of the sent list is compared, since the radio may have made a further
    // stop that the monitor did not hear.
    EXPECT_EQ(heardBefore, sentBefore.mid(0, heardBefore.size()));
    const QStringList heardAfter = heardChannels(after);
    EXPECT_EQ(heardAfter, sentChannels(folder.filePath("sent-2.csv")).mid(0, heardAfter.size()));
}

// Runs both monitor tests twice, once for each form of the simulator's answers, so that the
// reading of replies is tried with exact and with pieced delivery.
INSTANTIATE_TEST_SUITE_P(AnswerForms, MonitorCommand, testing::Values(Answers::Exact, Answers::Pieces),
                         [](const testing::TestParamInfo<Answers>& info) {
                             // The name becomes part of the test's name, where GoogleTest wants it
                             // unique and without spaces.
                             return info.param == Answers::Exact ? std::string("Exact")
                                                                 : std::string("Pieces");
                         });

} // namespace
} // namespace scanwright
