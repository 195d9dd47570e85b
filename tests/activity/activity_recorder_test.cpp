// The activity log kept from what the status poll reads, on a scripted line with a test clock.
#include "activity/activity_query.h"
#include "activity/activity_recorder.h"
#include "activity/activity_store.h"
#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "radio/tuning.h"
#include "support/fake_serial_port.h"
#include "support/printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Members are built in the order they stand and each takes references to those above it, so the
// order must stay: the recorder is made last and goes first. Nothing here runs an event loop; the
// tests look at the recorder and the log straight after poll() returns.
struct RecorderFixture {
    QTemporaryDir folder;
    Database database{QStringLiteral("/nonexistent")};
    // The session's unique_ptr on the next line owns the port. This plain pointer is only for
    // scripting reads and looking at what was written, and is good as long as the session lives.
    FakeSerialPort* port = new FakeSerialPort;
    RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{.answerQuietMs = 0}};
    Scanner scanner{session, database};
    ActivityStore store{folder.path()};
    ActivityRecorder recorder{scanner, database, store};
    qint64 now = 1000;

    RecorderFixture() {
        session.open({.port = 1, .baud = 9600});
        ChannelRecord& twelve = database.channels[12];
        twelve.channel = FieldValue::number(12);
        twelve.bank = FieldValue::number(3);
        twelve.description = FieldValue::text(QStringLiteral("County dispatch"));
        database.banks[3].name = FieldValue::text(QStringLiteral("Police"));
        database.trunkIds[5].id = FieldValue::text(QStringLiteral("002001"));
        database.trunkIds[5].service = FieldValue::text(QStringLiteral("City PD"));
        // The clock reads `now` at each call, so a test moves time by setting the member. It holds
        // `this`, so the fixture has to stay where it was built.
        recorder.setClock([this] { return now; });
    }
    // One tick of the status poll at `at` that reads `read`.
    void poll(qint64 at, const QByteArray& read) {
        // The time is set before the poll, so that whatever the read starts or ends is stamped
        // `at`.
        now = at;
        port->script({read});
        scanner.pollStatus();
    }
    // A new reader each time sees what has reached the file; a transmission still in progress is
    // not among them.
    QList<Transmission> logged() { return ActivityReader(folder.path()).list({}); }
};

TEST(ActivityRecorder, LogsTheChannelTheScanStoppedOnUntilTheUserTakesTheRadioElsewhere) {
    RecorderFixture f;
    QSignalSpy ended(&f.recorder, &ActivityRecorder::ended);
    // The eight digits count steps of 100 Hz: 01554750 is 155'475'000 Hz, as expected below. The
    // "+" after the report is what makes it a transmission.
    f.poll(1000, "C012  01554750 TF DFDF 0000000000\r+\r");
    ASSERT_TRUE(f.recorder.inProgress());
    EXPECT_EQ(f.port->written(), "MA\r") << "the poll asks for the channel after the report";
    f.poll(1200, "C012  01554750 TF DFDF 0000000000\r");
    EXPECT_EQ(ended.size(), 0);
    EXPECT_FALSE(QFile::exists(f.folder.filePath("Activity.sqlite"))) << "made by the first transmission";
    // The clock moves before Goto, so the transmission ends at 6000, when the user left the
    // channel, and not at 6100, when the next poll read channel 40.
    f.now = 6000;
    gotoChannel(f.scanner, QStringLiteral("40"));
    f.poll(6100, "C040  04625925 TF DFDF 0000000000\r");
    EXPECT_FALSE(f.recorder.inProgress()) << "Goto's answer is no transmission";

    Transmission expected;
    expected.startMs = 1000;
    expected.endMs = 6000;
    expected.heard = {.kind = TransmissionKind::Channel,
                      .channel = 12,
                      .bank = 3,
                      .frequencyHz = 155'475'000,
                      .description = "County dispatch",
                      .bankName = "Police"};
    EXPECT_EQ(f.logged(), QList<Transmission>{expected});
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0][0].value<Transmission>(), expected);
}

TEST(ActivityRecorder, LogsTalkgroupsSearchHitsAndEndsWhatIsOnTheAirWhenTheLineIsLost) {
    RecorderFixture f;
    f.poll(1000, "ID S 002001\r+\r");
    f.poll(4000, "ID E\r");
    f.now = 5000;
    // Where a hit's text goes depends on its form: "462.5925" comes back as a frequency, "000416"
    // below as a talkgroup. The second hit also ends the first, at 5500.
    f.recorder.searchHit(QStringLiteral("462.5925"), QStringLiteral("FRS"));
    f.now = 5500;
    f.recorder.searchHit(QStringLiteral("000416"), QString());
    f.now = 7000;
    // A lost line ends the hit on the air with the clock's time, giving 5500-7000.
    emit f.session.lineLost(QStringLiteral("gone"));
    QStringList logged;
    for (const Transmission& t : f.logged())
        logged << QStringLiteral("%1-%2 %3 %4 %5 %6")
                      .arg(t.startMs)
                      .arg(t.endMs)
                      .arg(kindName(t.heard.kind), t.heard.talkgroup, frequencyText(t.heard.frequencyHz),
                           t.heard.service);
    EXPECT_EQ(logged, (QStringList{"1000-4000 talkgroup 002001  City PD", "5000-5500 search  462.5925 FRS",
                                   "5500-7000 search 000416  "}));
    EXPECT_FALSE(f.recorder.inProgress());
}

TEST(ActivityRecorder, AReplyInPiecesIsOneReport) {
    RecorderFixture f;
    // Without its "+" a report starts nothing yet. Once the marker comes at 1200, the start is
    // still 1000, when the report itself was read.
    f.poll(1000, "C012  01554750 TF DFDF 0000000000\r");
    EXPECT_FALSE(f.recorder.inProgress());
    f.poll(1200, "+\r");
    ASSERT_TRUE(f.recorder.inProgress());
    EXPECT_EQ(f.recorder.inProgress()->startMs, 1000);
    EXPECT_EQ(f.recorder.inProgress()->heard.channel, 12);
}

// A read that holds several answers counts each of them in the order they came.
TEST(ActivityRecorder, EveryAnswerOfAReadCounts) {
    const QByteArray twelve = "C012  01554750 TF DFDF 0000000000\r";
    const QByteArray forty = "C040  04625925 TF DFDF 0000000000\r";
    // Reads are polled at 1000, 2000 and so on, so the times in `logged` tell which read started
    // and ended a transmission. Two reports in one read share its time, hence "1000-1000 12".
    const struct {
        const char* what;
        QList<QByteArray> reads;
        QStringList logged; // start-end channel
        int onTheAir;       // the channel in progress at the end, 0 for none
    } cases[] = {
        {"the poll's answer right behind the report", {twelve + "+\r" + twelve}, {}, 12},
        {"the poll's answer, then a report of another channel",
         {twelve + "+\r", twelve + forty + "+\r"},
         {"1000-2000 12"},
         40},
        {"a report, its marker and another report", {twelve + "+\r" + forty + "+\r"}, {"1000-1000 12"}, 40},
        {"the ready marker first, then the poll's answer", {twelve, "+\r" + twelve}, {}, 12},
        {"a talkgroup ending behind a channel's answer",
         {"ID S 002001\r+\r", twelve + "ID E\r"},
         {"1000-2000 0"},
         0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case gets a fixture of its own, so neither the log nor a transmission in progress
        // carries over from the case before.
        RecorderFixture f;
        qint64 at = 1000;
        for (const QByteArray& read : each.reads) {
            f.poll(at, read);
            at += 1000;
        }
        QStringList logged;
        // A talkgroup has no channel and shows as 0, as in "1000-2000 0".
        for (const Transmission& t : f.logged())
            logged << QStringLiteral("%1-%2 %3").arg(t.startMs).arg(t.endMs).arg(t.heard.channel);
        EXPECT_EQ(logged, each.logged);
        const std::optional<Transmission> current = f.recorder.inProgress();
        EXPECT_EQ(current ? current->heard.channel : 0, each.onTheAir);
    }
}

} // namespace
