/*
 * Checks the activity log on real files: what the store writes, what the reader makes of it, and
 * how a log that is empty, damaged or of the first layout is opened. Most tests write through an
 * ActivityStore and look through an ActivityReader on the same folder, often while the store is
 * still open, so they see what has reached the disk and not what waits in memory. The layout tests
 * go to the file itself through activity_schema. The tests of local hours set the process's time
 * zone before any row is written and share one table of starts with the hours expected for them.
 */
#include "activity/activity_query.h"
#include "activity/activity_schema.h"
#include "activity/activity_store.h"
#include "support/file_size_limit.h"
#include "support/files.h"
#include "support/printers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>

using namespace scanwright;

namespace {

// Banks hold 50 channels each: channel 12 gives 11 / 50 + 1 = bank 1, channel 1000 gives 999 / 50
// + 1 = bank 20. The kind keeps its default, which the counts below expect to be Channel.
Transmission onChannel(qint64 startMs, qint64 endMs, int channel, const QString& description) {
    Transmission t;
    t.startMs = startMs;
    t.endMs = endMs;
    t.heard.channel = channel;
    t.heard.bank = (channel - 1) / 50 + 1;
    t.heard.frequencyHz = 154'430'000 + channel * 12'500;
    t.heard.description = description;
    t.heard.bankName = QStringLiteral("Fire");
    return t;
}

// Channel, bank and frequency keep their defaults; the counts below expect channel 0 for a
// talkgroup.
Transmission onTalkgroup(qint64 startMs, qint64 endMs, const QString& id, const QString& service) {
    Transmission t;
    t.startMs = startMs;
    t.endMs = endMs;
    t.heard.kind = TransmissionKind::Talkgroup;
    t.heard.talkgroup = id;
    t.heard.service = service;
    return t;
}

int userVersion(const QString& path) {
    QSqlDatabase database = activity_schema::openConnection(path, true);
    const int version = activity_schema::versionOf(database);
    activity_schema::closeConnection(database);
    return version;
}

TEST(ActivityStore, WritesEachTransmissionAndReadsItBack) {
    QTemporaryDir folder;
    // Each row is there for a filter below: the quotes and the percent sign for the text filter,
    // the talkgroup for its own, and channel 1000 for bank 20. The last also shows that an empty
    // description comes back equal.
    const QList<Transmission> written{onChannel(1000, 5000, 12, "Dispatch 'north' 100%"),
                                      onTalkgroup(6000, 9000, "000416", "Police"),
                                      onChannel(10000, 10500, 1000, "")};
    {
        ActivityStore store(folder.path());
        ASSERT_TRUE(store.open()) << store.errorText().toStdString();
        EXPECT_EQ(store.notice(), "");
        for (const Transmission& t : written)
            store.add(t);
        EXPECT_EQ(store.waiting(), 0);
        // The store is still open here, so the reader has to see rows that no close has tidied up.
        ActivityReader whileWriting(folder.path());
        EXPECT_EQ(whileWriting.list({}), written) << "read while the writer has the log open";
    }
    EXPECT_EQ(userVersion(folder.filePath("Activity.sqlite")), activity_schema::Version);
    ActivityReader reader(folder.path());
    ASSERT_TRUE(reader.isReadable());
    EXPECT_EQ(reader.list({}), written);
    EXPECT_EQ(reader.list({.channel = 12}), QList<Transmission>{written[0]});
    EXPECT_EQ(reader.list({.talkgroup = "000416"}), QList<Transmission>{written[1]});
    // The range takes in its start and leaves out its end: the row starting at 6000 is found, the
    // one starting at exactly 10000 is not.
    EXPECT_EQ(reader.list({.sinceMs = 6000, .untilMs = 10000}), QList<Transmission>{written[1]});
    EXPECT_EQ(reader.list({.bank = 20}), QList<Transmission>{written[2]});
    // The user's text is matched literally, whatever SQL it looks like.
    EXPECT_EQ(reader.list({.text = "100%"}), QList<Transmission>{written[0]});
    EXPECT_EQ(reader.list({.text = "'north'"}), QList<Transmission>{written[0]});
    // As a LIKE wildcard a lone "%" would match all three rows; taken literally it is found only
    // in "100%".
    EXPECT_EQ(reader.list({.text = "%"}), QList<Transmission>{written[0]});
    EXPECT_EQ(reader.list({.text = "' OR 1=1 --"}), QList<Transmission>{});
    // The text filter ignores case and looks at the service too: "poli" finds "Police".
    EXPECT_EQ(reader.list({.text = "poli"}), QList<Transmission>{written[1]});
}

TEST(ActivityStore, AFolderWithoutALogReadsAsAnEmptyLog) {
    QTemporaryDir folder;
    ActivityReader reader(folder.path());
    EXPECT_TRUE(reader.isReadable());
    EXPECT_EQ(reader.list({}), QList<Transmission>{});
    EXPECT_FALSE(QFile::exists(folder.filePath("Activity.sqlite"))) << "reading makes no file";
}

TEST(ActivityStore, BringsAnEmptyFileUpToTheCurrentLayout) {
    QTemporaryDir folder;
    // SQLite takes a file of no bytes as an empty database, so this is a log to lay out and not a
    // damaged one: no notice is given and nothing is moved aside.
    writeBytes(folder.filePath("Activity.sqlite"), "");
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open()) << store.errorText().toStdString();
    EXPECT_EQ(store.notice(), "");
    store.add(onChannel(1, 2, 3, "x"));
    store.close();
    EXPECT_EQ(userVersion(folder.filePath("Activity.sqlite")), activity_schema::Version);
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), 1);
}

TEST(ActivityStore, MovesADamagedLogAsideAndStartsANewOne) {
    QTemporaryDir folder;
    // The first 16 bytes are SQLite's own file header text with its closing zero byte, so the file
    // passes for a database at first sight; the 4096 bytes behind it make no sense as one.
    const QByteArray junk = QByteArray("SQLite format 3").append('\0').append(QByteArray(4096, 'x'));
    writeBytes(folder.filePath("Activity.sqlite"), junk);
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open()) << store.errorText().toStdString();
    // Only the beginning and the end of the notice are compared. The reason in the brackets is
    // left open, as is the name of the file put aside, which is looked up by its pattern below.
    EXPECT_TRUE(
        store.notice().startsWith(QStringLiteral("The activity log %1 could not be read (")
                                      .arg(QDir::toNativeSeparators(folder.filePath("Activity.sqlite")))))
        << store.notice().toStdString();
    EXPECT_TRUE(store.notice().endsWith(" and a new log was started.")) << store.notice().toStdString();
    const QStringList aside = QDir(folder.path()).entryList({"Activity.sqlite.damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readBytes(folder.filePath(aside[0])), junk) << "kept as it was";
    store.add(onChannel(1, 2, 3, "x"));
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), 1);
}

TEST(ActivityStore, KeepsTransmissionsInMemoryWhileTheDiskIsFullAndSaysSoOnce) {
    QTemporaryDir folder;
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    // One row goes in while there is room, so the log and its tables are there and only the later
    // adds meet the full disk.
    store.add(onChannel(0, 1, 1, "before"));
    QSignalSpy problems(&store, &ActivityStore::problem);
    const QString big(2000, u'x');
    {
        // The limit leaves 4096 bytes beyond what the write-ahead log holds now, while the 40 rows
        // bring 80,000 characters, so most of them cannot be written. The limit ends with this
        // block, and the flush after it must find room again.
        const FileSizeLimit full(QFileInfo(folder.filePath("Activity.sqlite-wal")).size() + 4096);
        for (int i = 1; i <= 40; ++i)
            store.add(onChannel(i * 1000, i * 1000 + 500, i, big));
        EXPECT_GT(store.waiting(), 0);
    }
    // Many adds failed, yet the signal came once.
    EXPECT_EQ(problems.size(), 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.waiting(), 0);
    // The row from before and the 40 that met the full disk make 41. A row lost gives fewer, a row
    // written both by its add and by the flush gives more.
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), 41) << "nothing lost, nothing twice";
}

// The write-ahead log is copied into the database by a thread of its own once enough has been written,
// not by a commit on the event loop; nothing is lost on the way.
TEST(ActivityStore, CopiesTheWriteAheadLogIntoTheDatabaseAside) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Activity.sqlite");
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    const QString big(3000, u'x');
    // The loop stops one add short of CheckpointEvery, so no copying has been set off when the
    // sizes are taken; the single add after it is the one that reaches the count.
    for (int i = 1; i < ActivityStore::CheckpointEvery; ++i)
        store.add(onChannel(i * 1000, i * 1000 + 500, 7, big));
    const qint64 before = QFileInfo(path).size();
    EXPECT_GT(QFileInfo(path + "-wal").size(), 200 * 1024) << "everything so far is in the log";
    store.add(onChannel(0, 500, 7, big));
    // The copying runs beside the test, so its end is waited for by watching the database file
    // grow, for at most a minute.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path).size() > before + 200 * 1024; }, 60000))
        << "copied into the database";
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), ActivityStore::CheckpointEvery);
    store.close();
    // Counted again after the close, when the rows must be there without the store's connection.
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), ActivityStore::CheckpointEvery);
}

TEST(ActivityStore, RemovesWhatIsOlderThanItKeeps) {
    QTemporaryDir folder;
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    for (int i = 0; i < 5; ++i)
        store.add(onChannel(i * 1000, i * 1000 + 10, 7, "x"));
    // The rows start at 0, 1000, 2000, 3000 and 4000. The first three go; the one starting at
    // exactly 3000 stays.
    EXPECT_EQ(store.removeBefore(3000), 3);
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), 2);
}

TEST(ActivityReader, CountsTheBusiestChannelsAndTalkgroups) {
    QTemporaryDir folder;
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    store.addAll({onChannel(0, 4000, 12, "Dispatch"), onChannel(5000, 6000, 12, "Dispatch"),
                  onTalkgroup(7000, 17000, "000416", "Police"), onChannel(20000, 20500, 3, "Tac")});
    ActivityReader reader(folder.path());
    using B = ActivityReader::Busiest;
    // The number of transmissions ranks before their length: channel 12 leads with two lasting
    // 4000 + 1000 = 5000 ms, although the talkgroup was on the air for 10000 ms in one.
    EXPECT_EQ(reader.busiest({}, 10),
              (QList<B>{{TransmissionKind::Channel, 12, "", "Dispatch", 2, 5000},
                        {TransmissionKind::Talkgroup, 0, "000416", "Police", 1, 10000},
                        {TransmissionKind::Channel, 3, "", "Tac", 1, 500}}));
    // Channel 12's second transmission ends at 6000 but started at 5000, so it is out of the
    // range. The talkgroup and channel 3 are left with one each, and the limit of one row keeps
    // the talkgroup.
    EXPECT_EQ(reader.busiest({.sinceMs = 6000}, 1),
              (QList<B>{{TransmissionKind::Talkgroup, 0, "000416", "Police", 1, 10000}}));
}

// The computer's clock in Central European time for the test's length: summer time from the last
// Sunday of March at 01:00 UTC to the last Sunday of October at 01:00 UTC. SQLite and the program both
// read the zone from TZ.
class CentralEuropeanClock {
public:
    // The old value is taken in the initializers, before the body overwrites it. Whether TZ was
    // set at all is kept apart, because an empty value and no value are different things to put
    // back.
    CentralEuropeanClock()
        : had(qEnvironmentVariableIsSet("TZ"))
        , before(qgetenv("TZ")) {
        // "CET-1" is one hour ahead of UTC. "M3.5.0" is the last Sunday of March, by default at
        // 02:00 local time, which is 01:00 UTC; "M10.5.0/3" is the last Sunday of October at 03:00
        // summer time, again 01:00 UTC.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        // The C library keeps the zone it has read; tzset makes it read TZ again, here and after
        // TZ is put back.
        tzset();
    }
    ~CentralEuropeanClock() {
        if (had)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    }
    // No copies: the destructor of a copy would put TZ back while the test still counts on it.
    CentralEuropeanClock(const CentralEuropeanClock&) = delete;
    CentralEuropeanClock& operator=(const CentralEuropeanClock&) = delete;

private:
    bool had;
    QByteArray before;
};

qint64 utcMs(const char* text) {
    QDateTime time = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    // The text has no zone and is parsed as local time. Setting the zone keeps the date and the
    // clock reading and only changes what they mean, so "11:30" becomes 11:30 UTC.
    time.setTimeZone(QTimeZone::utc());
    return time.toMSecsSinceEpoch();
}

// Starts on either side of the changes to and from summer time in 2026, and the local hour each shows
// on the clock: 11:30 UTC is 12:30 in winter and 13:30 in summer; the night of the change in March has
// no 02:00 hour, the night in October has it twice.
const struct {
    const char* startUtc;
    int localHour;
} HoursAcrossSummerTime[] = {
    {"2026-03-28T11:30:00", 12}, {"2026-03-30T11:30:00", 13}, {"2026-10-24T11:30:00", 13},
    {"2026-10-26T11:30:00", 12}, {"2026-03-29T00:30:00", 1},  {"2026-03-29T01:30:00", 3},
    {"2026-10-25T00:30:00", 2},  {"2026-10-25T01:30:00", 2},
};

// Each start gives a channel and, 30 seconds later, a talkgroup. All starts are on the half hour,
// so both fall in the same local hour and one table of counts serves for either. The rows are not
// in order of time.
QList<Transmission> acrossSummerTime() {
    QList<Transmission> heard;
    for (const auto& c : HoursAcrossSummerTime) {
        heard << onChannel(utcMs(c.startUtc), utcMs(c.startUtc) + 20'000, 12, "Dispatch");
        heard << onTalkgroup(utcMs(c.startUtc) + 30'000, utcMs(c.startUtc) + 40'000, "000416", "Police");
    }
    return heard;
}

// The eight starts give one each in hours 1 and 3, and two each in hours 2, 12 and 13.
std::array<int, 24> hoursAcrossSummerTime() {
    std::array<int, 24> counts{};
    for (const auto& c : HoursAcrossSummerTime)
        ++counts[static_cast<std::size_t>(c.localHour)];
    return counts;
}

// What the reader's heat map rows say: label, total and the 24 counts.
QStringList heatRows(ActivityReader& reader, const ActivityFilter& filter, bool byTalkgroup, int rows = 10) {
    QStringList shown;
    for (const ActivityReader::HeatRow& row : reader.heatMap(filter, byTalkgroup, rows)) {
        QStringList counts;
        for (const int count : row.counts)
            counts << QString::number(count);
        shown << QStringLiteral("%1 (%2): %3").arg(row.label).arg(row.total).arg(counts.join(u' '));
    }
    return shown;
}

// The total is added up from the counts, so comparing with a reader's row also checks that its
// total agrees with its 24 hours.
QString heatRow(const QString& label, const std::array<int, 24>& counts) {
    QStringList numbers;
    int total = 0;
    for (const int count : counts) {
        numbers << QString::number(count);
        total += count;
    }
    return QStringLiteral("%1 (%2): %3").arg(label).arg(total).arg(numbers.join(u' '));
}

TEST(ActivityReader, CountsTransmissionsByTheLocalHourTheyStartedIn) {
    // The clock must be set before the store writes, since rows keep the local hour they started
    // in, and must last until the reader has counted.
    const CentralEuropeanClock clock;
    QTemporaryDir folder;
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    QList<Transmission> heard = acrossSummerTime();
    // 20:00 UTC in June is 22:00 summer time. With no description the label is the bare "003".
    heard << onChannel(utcMs("2026-06-01T20:00:00"), utcMs("2026-06-01T20:00:10"), 3, "");
    ASSERT_TRUE(store.addAll(heard));
    ActivityReader reader(folder.path());
    std::array<int, 24> late{};
    late[22] = 1;
    EXPECT_EQ(heatRows(reader, {}, false),
              (QStringList{heatRow("012 Dispatch", hoursAcrossSummerTime()), heatRow("003", late)}));
    EXPECT_EQ(heatRows(reader, {}, true), QStringList{heatRow("000416 Police", hoursAcrossSummerTime())});
    EXPECT_EQ(heatRows(reader, {}, false, 1), QStringList{heatRow("012 Dispatch", hoursAcrossSummerTime())});
    std::array<int, 24> october{};
    october[2] = 2;
    // The two hours hold the starts at 00:30 and 01:30 UTC. Both are 02:30 on the local clock,
    // before and after it is put back, so hour 2 counts two.
    EXPECT_EQ(heatRows(reader,
                       {.sinceMs = utcMs("2026-10-25T00:00:00"), .untilMs = utcMs("2026-10-25T02:00:00")},
                       false),
              QStringList{heatRow("012 Dispatch", october)})
        << "the range picks the rows, the hour is theirs";
}

// The log as the first layout of the program wrote it, before rows kept their local hour.
void writeFirstLayout(const QString& path, const QList<Transmission>& heard) {
    QSqlDatabase database = activity_schema::openConnection(path, false);
    for (const char* statement : {
             "CREATE TABLE transmissions (id INTEGER PRIMARY KEY, start_ms INTEGER NOT NULL, end_ms INTEGER "
             "NOT "
             "NULL, duration_ms INTEGER NOT NULL, kind INTEGER NOT NULL, channel INTEGER NOT NULL, bank "
             "INTEGER NOT NULL, frequency_hz INTEGER NOT NULL, description TEXT NOT NULL, bank_name TEXT NOT "
             "NULL, talkgroup TEXT NOT NULL, service TEXT NOT NULL, recording TEXT NOT NULL)",
             "CREATE INDEX transmissions_start ON transmissions (start_ms)",
             "CREATE INDEX transmissions_channel ON transmissions (channel, start_ms, duration_ms)",
             "CREATE INDEX transmissions_talkgroup ON transmissions (talkgroup, start_ms, duration_ms)",
             "PRAGMA user_version = 1",
         })
        ASSERT_EQ(activity_schema::run(database, QString::fromLatin1(statement)), "") << statement;
    // The program never wrote NULL: a text not set went in as the empty text.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    for (const Transmission& t : heard) {
        const Heard& h = t.heard;
        ASSERT_EQ(
            activity_schema::run(
                database,
                QStringLiteral("INSERT INTO transmissions (start_ms, end_ms, duration_ms, kind, channel, "
                               "bank, frequency_hz, description, bank_name, talkgroup, service, "
                               "recording) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {t.startMs, t.endMs, t.durationMs(), static_cast<int>(h.kind), h.channel, h.bank,
                 h.frequencyHz, text(h.description), text(h.bankName), text(h.talkgroup), text(h.service),
                 text(t.recording)}),
            "");
    }
    activity_schema::closeConnection(database);
}

// The tables, columns and indexes of the log at `path`, as SQLite describes them.
QStringList layoutOf(const QString& path) {
    QSqlDatabase database = activity_schema::openConnection(path, true);
    QStringList layout;
    QSqlQuery query(database);
    // Ordered by name, so the order in which tables and indexes were made does not matter when two
    // logs are compared.
    query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    while (query.next())
        layout << QStringLiteral("%1 %2: %3")
                      .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
    query.exec(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('transmissions')"));
    while (query.next())
        layout << QStringLiteral("column %1 %2 %3 %4")
                      .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString());
    // Ends the statement before its connection is closed.
    query.finish();
    activity_schema::closeConnection(database);
    return layout;
}

TEST(ActivityStore, BringsALogOfTheFirstLayoutUpToDateKeepingEveryRow) {
    // Set before the log is brought up to date, because that is when its rows get their local
    // hours.
    const CentralEuropeanClock clock;
    QTemporaryDir folder;
    const QString path = folder.filePath("Activity.sqlite");
    QList<Transmission> heard = acrossSummerTime();
    heard << onChannel(1000, 5000, 1000, "Dispatch 'north' 100%");
    // A recording name on one row shows that this column is carried over as well.
    heard.last().recording = QStringLiteral("rec-1.ogg");
    // The reader lists by start time, so the rows to compare with have to stand in that order too.
    std::sort(heard.begin(), heard.end(),
              [](const Transmission& a, const Transmission& b) { return a.startMs < b.startMs; });
    // An ASSERT in a helper only returns from the helper; this stops the test as well.
    ASSERT_NO_FATAL_FAILURE(writeFirstLayout(path, heard));
    {
        ActivityReader before(folder.path());
        ASSERT_TRUE(before.isReadable());
        EXPECT_EQ(heatRows(before, {.sinceMs = utcMs("2026-01-01T00:00:00")}, true),
                  QStringList{heatRow("000416 Police", hoursAcrossSummerTime())})
            << "a reader counts the hours of a log no writer has brought up to date";
    }

    ActivityStore store(folder.path());
    ASSERT_TRUE(store.openExisting()) << store.errorText().toStdString();
    EXPECT_EQ(store.notice(), "");
    EXPECT_EQ(userVersion(path), activity_schema::Version);
    ActivityReader reader(folder.path());
    EXPECT_EQ(reader.list({}), heard) << "every row kept as it was";
    const QStringList police{heatRow("000416 Police", hoursAcrossSummerTime())};
    EXPECT_EQ(heatRows(reader, {.sinceMs = utcMs("2026-01-01T00:00:00")}, true), police);
    // The range leaves out the row of channel 1000, which started in 1970 and would otherwise add
    // a second row to the map.
    EXPECT_EQ(heatRows(reader, {.sinceMs = utcMs("2026-01-01T00:00:00")}, false),
              QStringList{heatRow("012 Dispatch", hoursAcrossSummerTime())});
    // Shows that a log brought up to date takes new rows too.
    store.add(onChannel(utcMs("2026-10-25T01:45:00"), utcMs("2026-10-25T01:46:00"), 12, "Dispatch"));
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), heard.size() + 1);
    store.close();

    QTemporaryDir fresh;
    ActivityStore made(fresh.path());
    ASSERT_TRUE(made.open());
    made.close();
    // The CREATE statements are compared as text, so a change to the current layout must reach the
    // upgrade in the same wording as it has for a new log.
    EXPECT_EQ(layoutOf(path), layoutOf(fresh.filePath("Activity.sqlite")))
        << "the same tables, columns and indexes as a log made new";

    store.open();
    store.close();
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), heard.size() + 1)
        << "opened again, nothing redone";
}

} // namespace
