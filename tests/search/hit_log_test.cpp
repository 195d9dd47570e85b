/*
 * Runs a HitLog in a temporary folder through its whole life: hear() merges hearings into entries,
 * write() or the end of the object puts them into HitLog.csv, and load() reads them back at the
 * next start. load(), write() and exportTo() answer with an error text that is empty on success,
 * so most checks compare with "". A failed write() is also told through the problem signal, which
 * QSignalSpy counts. Tests that must control the moment of writing pass 3600000 ms, an hour, so
 * that no timed write happens while they run.
 */
#include "search/hit_log.h"
#include "search_fixture.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// The pattern has to fit exactly: a text of another shape gives an invalid QDateTime without any
// error here, and two invalid times compare equal.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(HitLog, CountsEachHearingAndKeepsTheFirstAndLastTime) {
    QTemporaryDir folder;
    HitLog log(folder.path());
    log.hear("462.5925", "", at("2026-12-14 02:05:09"));
    log.hear("000416", "Fire, \"north\"", at("2026-12-14 02:06:12"));
    // The second hearing brings the first name for 462.5925, and the hearing at 02:08:00 has none.
    // The row must still say FRS, so an empty description does not wipe a known one.
    log.hear("462.5925", "FRS", at("2026-12-14 02:07:41"));
    log.hear("462.5925", "", at("2026-12-14 02:08:00"));
    // A text starting with = would be run as a formula by a spreadsheet. The CSV puts an
    // apostrophe in front of it; there is no comma or double quote in it, so the field stays
    // unquoted.
    log.hear("154.4300", "=cmd|' /C calc'!A0", at("2026-12-14 02:09:00"));
    // Rows stand in the order first heard: 462.5925 stays on top although it was also heard last.
    // Its three hearings at 02:05:09, 02:07:41 and 02:08:00 give 3 hits with the outer two times.
    // A field with a comma or quote is quoted and its inner quotes are doubled.
    EXPECT_EQ(log.toCsv(), "First heard,Last heard,Hits,Frequency or ID,Service or description\r\n"
                           "2026-12-14 02:05:09,2026-12-14 02:08:00,3,462.5925,FRS\r\n"
                           "2026-12-14 02:06:12,2026-12-14 02:06:12,1,000416,\"Fire, \"\"north\"\"\"\r\n"
                           "2026-12-14 02:09:00,2026-12-14 02:09:00,1,154.4300,'=cmd|' /C calc'!A0\r\n");
}

TEST(HitLog, IsWrittenBesideTheDataFilesAndReadBackAtTheNextStart) {
    QTemporaryDir folder;
    {
        // There is no write() in this block. The file read after it comes from the log's
        // destructor, which writes what is still pending.
        HitLog log(folder.path(), 3600000);
        EXPECT_EQ(log.load(), "") << "no log yet is an empty log";
        log.hear("462.5925", "FRS", at("2026-12-14 02:05:09"));
        log.hear("000416", "Fire, north", at("2026-12-14 02:06:12"));
        // A leading minus is another start that spreadsheets take for a formula. Whatever the CSV
        // does to it, loading must give back the bare text.
        log.hear("154.4300", "-minus", at("2026-12-14 02:06:13"));
        EXPECT_FALSE(QFile::exists(folder.filePath("HitLog.csv"))) << "written a moment later";
    }
    const QByteArray written = readBytes(folder.filePath("HitLog.csv"));
    EXPECT_TRUE(written.startsWith("First heard,")) << written.toStdString();
    HitLog again(folder.path());
    EXPECT_EQ(again.load(), "");
    ASSERT_EQ(again.entries().size(), 3);
    EXPECT_EQ(again.entries()[1], (HitLog::Entry{at("2026-12-14 02:06:12"), at("2026-12-14 02:06:12"), 1,
                                                 "000416", "Fire, north"}));
    EXPECT_EQ(again.entries()[2].service, "-minus");
    // The loaded entry goes on counting, from 1 hit to 2, and keeps its name although this hearing
    // has none.
    again.hear("000416", "", at("2026-12-14 03:00:00"));
    EXPECT_EQ(again.write(), "");
    EXPECT_EQ(again.toCsv(), readBytes(folder.filePath("HitLog.csv")));
    EXPECT_EQ(again.entries()[1].hits, 2);
}

TEST(HitLog, AFileOfAnotherFormIsReportedAndLeftAlone) {
    QTemporaryDir folder;
    const QByteArray foreign = "frequency;count\r\n462.5925;3\r\n";
    {
        // The inner block closes the file, so its bytes are on the disk before the log loads it.
        QFile file(folder.filePath("HitLog.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(foreign);
    }
    HitLog log(folder.path());
    EXPECT_NE(log.load(), "");
    log.hear("462.5925", "", at("2026-12-14 02:05:09"));
    // Leaving a foreign file alone counts as success: write() returns no error, yet the bytes stay
    // as they were.
    EXPECT_EQ(log.write(), "");
    EXPECT_EQ(readBytes(folder.filePath("HitLog.csv")), foreign);
    EXPECT_EQ(log.entries().size(), 1) << "the hits are still there to export";
}

TEST(HitLog, AFailedWriteIsSaidOnceAndExportWritesTheCsv) {
    QTemporaryDir folder;
    // The folder "gone" is never created, so each write into it fails.
    HitLog log(folder.filePath("gone"), 3600000);
    QSignalSpy problems(&log, &HitLog::problem);
    log.hear("462.5925", "FRS", at("2026-12-14 02:05:09"));
    EXPECT_NE(log.write(), "");
    EXPECT_NE(log.write(), "");
    // Both calls return the error to their caller, but the signal for the user comes once.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().first().toString().startsWith("The hit log "))
        << problems.first().first().toString().toStdString();
    EXPECT_EQ(log.exportTo(folder.filePath("export.csv")), "");
    EXPECT_EQ(readBytes(folder.filePath("export.csv")), log.toCsv());
    EXPECT_NE(log.exportTo(folder.filePath("gone/export.csv")), "");
}

// On a full disk every write fails the same way: the log on the disk stays as last written, never
// empty or cut off, and the failure is said once; once the disk has room the next write goes through.
TEST(HitLog, AFullDiskLeavesTheLastWrittenLogWhole) {
    QTemporaryDir folder;
    HitLog log(folder.path(), 3600000);
    QSignalSpy problems(&log, &HitLog::problem);
    log.hear("462.5925", "FRS", at("2026-12-14 02:05:09"));
    ASSERT_EQ(log.write(), "");
    const QByteArray written = readBytes(folder.filePath("HitLog.csv"));
    // Three new entries, 151.0 to 151.2, make the next CSV longer than the file already written.
    // Without them it would fit under the limit set below.
    for (int hit = 0; hit < 3; ++hit)
        log.hear(QStringLiteral("151.%1").arg(hit), "", at("2026-12-14 02:06:00"));
    {
        // The limit is exactly the size of the last good file and ends with this block, which
        // stands for the disk having room again.
        const FileSizeLimit limit(written.size());
        for (int write = 0; write < 3; ++write) {
            EXPECT_EQ(log.write(), "the file would be larger than this system allows");
            EXPECT_EQ(readBytes(folder.filePath("HitLog.csv")), written);
        }
    }
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0][0].toString(),
              QStringLiteral(
                  "The hit log %1 could not be written: the file would be larger than this system allows.")
                  .arg(folder.filePath("HitLog.csv")));
    EXPECT_EQ(log.write(), "");
    EXPECT_EQ(readBytes(folder.filePath("HitLog.csv")), log.toCsv());
    // Hidden files are listed too, so that a temporary file left behind by the failed writes would
    // show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HitLog.csv"});
}

} // namespace
