/*
 * Checks the SQLite activity log by writing through ActivityStore and reading back through a
 * separate ActivityReader on the same folder. Each test has a temporary folder of its own, so no
 * log carries over from one to the next. The first tests cover writing, filtering and opening,
 * including an empty and a damaged file; later ones cover a full disk, removal by age and the
 * counts by channel, talkgroup and hour. Two helpers build the transmissions, so that lists can be
 * compared whole.
 */
#include "activity/activity_query.h"
#include "activity/activity_schema.h"
#include "activity/activity_store.h"
#include "support/file_size_limit.h"
#include "support/files.h"
#include "support/printers.h"

#include <QDir>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// The bank follows from the channel in blocks of 50: channels 1 to 50 give 1, 51 gives 2 and 1000
// gives 999 / 50 + 1 = 20. The kind is left at its default, which the counting tests expect to be
// Channel.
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

Transmission onTalkgroup(qint64 startMs, qint64 endMs, const QString& id, const QString& service) {
    Transmission t;
    t.startMs = startMs;
    t.endMs = endMs;
    t.heard.kind = TransmissionKind::Talkgroup;
    t.heard.talkgroup = id;
    t.heard.service = service;
    return t;
}

// Opens a connection of its own, apart from any store's, and takes the number out before closing
// it.
int userVersion(const QString& path) {
    QSqlDatabase database = activity_schema::openConnection(path, true);
    const int version = activity_schema::versionOf(database);
    activity_schema::closeConnection(database);
    return version;
}

TEST(ActivityStore, WritesEachTransmissionAndReadsItBack) {
    QTemporaryDir folder;
    const QList<Transmission> written{onChannel(1000, 5000, 12, "Dispatch 'north' 100%"),
                                      onTalkgroup(6000, 9000, "000416", "Police"),
                                      onChannel(10000, 10500, 1000, "")};
    {
        // The store lives only in this block, so the reads after it run with the writer gone.
        ActivityStore store(folder.path());
        ASSERT_TRUE(store.open()) << store.errorText().toStdString();
        EXPECT_EQ(store.notice(), "");
        for (const Transmission& t : written)
            store.add(t);
        // Nothing is left waiting in memory, so each add() has reached the file.
        EXPECT_EQ(store.waiting(), 0);
        ActivityReader whileWriting(folder.path());
        EXPECT_EQ(whileWriting.list({}), written) << "read while the writer has the log open";
    }
    EXPECT_EQ(userVersion(folder.filePath("Activity.sqlite")), activity_schema::Version);
    ActivityReader reader(folder.path());
    ASSERT_TRUE(reader.isReadable());
    EXPECT_EQ(reader.list({}), written);
    EXPECT_EQ(reader.list({.channel = 12}), QList<Transmission>{written[0]});
    EXPECT_EQ(reader.list({.talkgroup = "000416"}), QList<Transmission>{written[1]});
    // The start of the range is included and its end is not: the transmission starting at 6000 is
    // found, the one starting at 10000 is not.
    EXPECT_EQ(reader.list({.sinceMs = 6000, .untilMs = 10000}), QList<Transmission>{written[1]});
    // Only channel 1000 falls into bank 20.
    EXPECT_EQ(reader.list({.bank = 20}), QList<Transmission>{written[2]});
    // The user's text is matched literally, whatever SQL it looks like.
    EXPECT_EQ(reader.list({.text = "100%"}), QList<Transmission>{written[0]});
    EXPECT_EQ(reader.list({.text = "'north'"}), QList<Transmission>{written[0]});
    // As a wildcard this would match all three; taken literally it finds only the description with
    // a percent sign.
    EXPECT_EQ(reader.list({.text = "%"}), QList<Transmission>{written[0]});
    EXPECT_EQ(reader.list({.text = "' OR 1=1 --"}), QList<Transmission>{});
    // Part of a word in another case is enough, and the service is searched as well as the
    // description.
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
    // SQLite takes a file of no bytes for an empty database, so this is a log without tables and
    // not a damaged one. The empty notice below confirms that it is not moved aside.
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
    // The 15 characters and the zero byte make the 16-byte mark that opens an SQLite file, so the
    // file looks like a database until the rest is read. The zero is appended apart because a
    // QByteArray made from a literal stops at its terminator.
    const QByteArray junk = QByteArray("SQLite format 3").append('\0').append(QByteArray(4096, 'x'));
    writeBytes(folder.filePath("Activity.sqlite"), junk);
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open()) << store.errorText().toStdString();
    // Only the beginning and the end of the notice are compared; the reason given in the brackets
    // is left open.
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
    // Written before the limit is set, so the log and its write-ahead file exist and the file's
    // size can be measured below.
    store.add(onChannel(0, 1, 1, "before"));
    QSignalSpy problems(&store, &ActivityStore::problem);
    const QString big(2000, u'x');
    {
        // Leaves room for 4096 bytes more than the write-ahead file holds now, while 40
        // descriptions of 2000 characters need at least 80000, so some of the writes have to fail.
        const FileSizeLimit full(QFileInfo(folder.filePath("Activity.sqlite-wal")).size() + 4096);
        for (int i = 1; i <= 40; ++i)
            store.add(onChannel(i * 1000, i * 1000 + 500, i, big));
        EXPECT_GT(store.waiting(), 0);
    }
    // Many adds meet the full disk, but the signal comes once.
    EXPECT_EQ(problems.size(), 1);
    // The limit ended with the block, so what was waiting can now be written: 1 from before and 40
    // from the loop make the 41 below.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.waiting(), 0);
    EXPECT_EQ(ActivityReader(folder.path()).list({}).size(), 41) << "nothing lost, nothing twice";
}

TEST(ActivityStore, RemovesWhatIsOlderThanItKeeps) {
    QTemporaryDir folder;
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    for (int i = 0; i < 5; ++i)
        store.add(onChannel(i * 1000, i * 1000 + 10, 7, "x"));
    // The starts 0, 1000 and 2000 lie before the limit and go; the one at exactly 3000 stays, with
    // the one at 4000.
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
    // Sorted by number of transmissions, then by time on the air. Channel 12 leads with 2 and 4000
    // + 1000 = 5000 ms; the other two have 1 each, so 10000 ms comes before 500 ms.
    EXPECT_EQ(reader.busiest({}, 10),
              (QList<B>{{TransmissionKind::Channel, 12, "", "Dispatch", 2, 5000},
                        {TransmissionKind::Talkgroup, 0, "000416", "Police", 1, 10000},
                        {TransmissionKind::Channel, 3, "", "Tac", 1, 500}}));
    // Channel 12's second transmission ends at exactly 6000 but started before, so it is left out.
    // Of the two entries remaining, the limit of 1 keeps the longer.
    EXPECT_EQ(reader.busiest({.sinceMs = 6000}, 1),
              (QList<B>{{TransmissionKind::Talkgroup, 0, "000416", "Police", 1, 10000}}));
}

TEST(ActivityReader, CountsTransmissionsByHourOfTheDay) {
    QTemporaryDir folder;
    ActivityStore store(folder.path());
    ASSERT_TRUE(store.open());
    const qint64 hour = 3600 * 1000;
    // The hours are counted in local time, so the offset is taken off a UTC midnight. At two hours
    // ahead of UTC it is 7200000 ms, which puts `day` at 22:00 UTC of the day before.
    const qint64 offset = qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
    const qint64 day = 20000 * 24 * hour - offset; // local midnight
    store.addAll({onChannel(day + 1 * hour, day + 1 * hour + 10, 12, "Dispatch"),
                  onChannel(day + 1 * hour + 60000, day + 1 * hour + 60010, 12, "Dispatch"),
                  onChannel(day + 23 * hour, day + 23 * hour + 10, 12, "Dispatch"),
                  onChannel(day + 5 * hour, day + 5 * hour + 10, 3, ""),
                  onTalkgroup(day + 2 * hour, day + 2 * hour + 10, "000416", "Police")});
    ActivityReader reader(folder.path());
    // The second argument chooses talkgroups over channels, and the third limits the number of
    // rows. Channel 12 comes first with 3 transmissions against 1.
    const QList<ActivityReader::HeatRow> channels = reader.heatMap({}, false, 10);
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels[0].label, "012 Dispatch");
    EXPECT_EQ(channels[0].total, 3);
    EXPECT_EQ(channels[0].counts[1], 2);
    EXPECT_EQ(channels[0].counts[23], 1);
    // Without a description the label is the three-digit number alone, with no blank after it.
    EXPECT_EQ(channels[1].label, "003");
    EXPECT_EQ(channels[1].counts[5], 1);
    const QList<ActivityReader::HeatRow> talkgroups = reader.heatMap({}, true, 10);
    ASSERT_EQ(talkgroups.size(), 1);
    EXPECT_EQ(talkgroups[0].label, "000416 Police");
    EXPECT_EQ(talkgroups[0].counts[2], 1);
    EXPECT_EQ(reader.heatMap({}, false, 1).size(), 1);
}

} // namespace
