/*
 * Two DataFolderLock objects on one temporary folder stand in for two programs, although both live
 * in the test's own process. The tests follow Scanwright.lock in that folder: it appears with the
 * lock, goes with its holder, and does not block a newcomer when the process it names has ended.
 */
#include "db/data_folder_lock.h"

#include "support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(DataFolderLock, ASecondProgramLearnsWhoHoldsTheFolder) {
    QTemporaryDir dir;
    DataFolderLock first(dir.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.isLocked());
    EXPECT_TRUE(QFile::exists(dir.filePath("Scanwright.lock")));

    DataFolderLock second(dir.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.isLocked());
    const QString host = QSysInfo::machineHostName();
    // Both locks belong to this process, so the holder's process number is the test's own. The
    // host part falls away when the machine has no name.
    EXPECT_EQ(second.problem(),
              QStringLiteral("The data folder %1 is in use by another Scanwright (process %2%3).")
                  .arg(QDir::toNativeSeparators(dir.path()))
                  .arg(QCoreApplication::applicationPid())
                  .arg(host.isEmpty() ? QString() : " on " + host));
}

TEST(DataFolderLock, TheFolderIsFreeAgainOnceItsHolderHasEnded) {
    QTemporaryDir dir;
    {
        DataFolderLock first(dir.path());
        ASSERT_TRUE(first.tryLock());
    }
    // The inner block has destroyed the first lock, which is what removes the file.
    EXPECT_FALSE(QFile::exists(dir.filePath("Scanwright.lock")));
    DataFolderLock second(dir.path());
    EXPECT_TRUE(second.tryLock());
    EXPECT_EQ(second.problem(), QString());
}

// A program that crashed leaves its lock file behind; its process is gone, so the lock is taken over.
TEST(DataFolderLock, ALockLeftByAnEndedProgramIsTakenOver) {
    QTemporaryDir dir;
    QFile left(dir.filePath("Scanwright.lock"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("2147483646\nscanwright\n\n");
    // Closing flushes the bytes, so tryLock finds the full file on the disk.
    left.close();
    DataFolderLock lock(dir.path());
    EXPECT_TRUE(lock.tryLock()) << lock.problem().toStdString();
}

} // namespace
} // namespace scanwright
