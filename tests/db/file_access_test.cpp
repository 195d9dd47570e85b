/*
 * Tries the file functions on real files, folders, pipes, links and devices. Things builds a
 * folder with one of each, and its list of entries, taken before and after, shows whether anything
 * was lost or left over. replaceFile answers with the reason for a failure, or an empty string on
 * success, while readRegularFile returns a state together with the bytes and the reason. The later
 * tests cover the stamps that tell changed contents apart and the wording of sizes.
 */
#include "db/file_access.h"
#include "support/files.h"

#include "support/file_size_limit.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace scanwright {
namespace {

// A folder holding one of each kind of thing a path can lead to.
struct Things {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    Things() {
        writeBytes(path("regular"), "old");
        QDir(dir.path()).mkdir("folder");
        ::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600);
        QFile::link(path("regular"), path("link-to-regular"));
        // The first argument is the target and the second the link to create. Here loop-a is made
        // to lead to loop-b before that exists, which a symbolic link allows; the next call closes
        // the circle.
        QFile::link(path("loop-b"), path("loop-a"));
        QFile::link(path("loop-a"), path("loop-b"));
        QFile::link(path("nothing-here"), path("dangling"));
        QFile::link(path("pipe"), path("link-to-pipe"));
    }
    // What lies in the folder, so that a stray temporary file shows.
    QStringList entries() const {
        // Without QDir::System, pipes and broken links would be missing from the list.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// In the name order that entries() sorts by, since the lists are compared element by element.
const QStringList AllThings = {"dangling", "folder", "link-to-pipe", "link-to-regular",
                               "loop-a",   "loop-b", "pipe",         "regular"};

TEST(ReplaceFile, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
    Things things;
    // Also proves that the set-up worked, as the results of mkfifo and of the link calls are not
    // looked at.
    ASSERT_EQ(things.entries(), AllThings);
    const struct {
        QString name;
        QString refusal;
    } cases[] = {
        {"folder", "it is a folder, not a file"},
        {"pipe", "it is a pipe, not a regular file"},
        {"link-to-pipe", "it is a pipe, not a regular file"},
        {"loop-a", "it is a link that leads to no file (a loop or a missing target)"},
        {"dangling", "it is a link that leads to no file (a loop or a missing target)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Asking beforehand and actually trying must give the same reason, so a caller can warn
        // before it writes.
        EXPECT_EQ(replaceRefusal(things.path(c.name)), c.refusal);
        EXPECT_EQ(replaceFile(things.path(c.name), "new"), c.refusal);
    }
    EXPECT_EQ(things.entries(), AllThings);
    EXPECT_TRUE(QFileInfo(things.path("loop-a")).isSymLink());
    EXPECT_TRUE(QFileInfo(things.path("dangling")).isSymLink());
    // Writing through the dangling link must not create its target.
    EXPECT_FALSE(QFileInfo::exists(things.path("nothing-here")));
    struct stat status {};
    // lstat looks at the entry itself without opening it. Had a new file been moved over the pipe,
    // the entry would no longer be a FIFO.
    ASSERT_EQ(::lstat(QFile::encodeName(things.path("pipe")).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // The system's own devices are told apart without writing near them.
    EXPECT_EQ(replaceRefusal("/dev/null"), "it is a device, not a regular file");
}

TEST(ReplaceFile, WritesNewFilesRegularFilesAndWhatALinkLeadsTo) {
    Things things;
    // An empty result means that the file was written.
    EXPECT_EQ(replaceFile(things.path("new"), "fresh"), QString());
    EXPECT_EQ(readBytes(things.path("new")), "fresh");
    // The new content goes to the link's target and the link stays a link; replacing the link
    // itself would leave "regular" with its old bytes.
    EXPECT_EQ(replaceFile(things.path("link-to-regular"), "through the link"), QString());
    EXPECT_TRUE(QFileInfo(things.path("link-to-regular")).isSymLink());
    EXPECT_EQ(readBytes(things.path("regular")), "through the link");
    // Empty content is a valid replacement and leaves a file of no bytes.
    EXPECT_EQ(replaceFile(things.path("regular"), ""), QString());
    EXPECT_EQ(readBytes(things.path("regular")), "");
    EXPECT_EQ(things.entries(), QStringList({"dangling", "folder", "link-to-pipe", "link-to-regular",
                                             "loop-a", "loop-b", "new", "pipe", "regular"}));
}

// A disk that fills up half way: the old file stays whole and no temporary file is left behind,
// whether the write fails at once (large) or only when the last buffer is flushed (small).
TEST(ReplaceFile, AFullDiskLeavesTheOldFileWhole) {
    for (const qsizetype size : {qsizetype(3000), qsizetype(100000)}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString path = dir.filePath("HitLog.csv");
        writeBytes(path, "old content\r\n");
        QString failure;
        {
            // Both sizes are above this limit of 1024 bytes. The inner block ends the limit before
            // the checks, so it applies to the replacement alone.
            const FileSizeLimit limit(1024);
            failure = replaceFile(path, QByteArray(size, 'x'));
        }
        EXPECT_EQ(failure, "the file would be larger than this system allows");
        EXPECT_EQ(readBytes(path), "old content\r\n");
        // Hidden files are listed too, so a temporary file whose name starts with a dot would
        // show.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HitLog.csv"});
    }
}

TEST(ReadRegularFile, ReadsRegularFilesOnlyAndUpToTheLimit) {
    Things things;
    writeBytes(things.path("big"), QByteArray(2048, 'b'));
    // The limit is inclusive: 2048 bytes are read under a limit of 2048 and refused under 1024. A
    // refused file yields a reason and no bytes, and a missing one is a state of its own without a
    // reason.
    const struct {
        QString name;
        qint64 limit;
        FileContents::State state;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"regular", NoSizeLimit, FileContents::State::Read, "old", ""},
        {"link-to-regular", 3, FileContents::State::Read, "old", ""},
        {"big", 2048, FileContents::State::Read, QByteArray(2048, 'b'), ""},
        {"big", 1024, FileContents::State::Refused, "", "it is larger than 1 KB"},
        {"missing", NoSizeLimit, FileContents::State::Missing, "", ""},
        // A pipe with no writer would hold the program up for ever if it were opened.
        {"pipe", NoSizeLimit, FileContents::State::Refused, "", "it is a pipe, not a regular file"},
        {"folder", NoSizeLimit, FileContents::State::Refused, "", "it is a folder, not a file"},
        {"loop-a", NoSizeLimit, FileContents::State::Refused, "",
         "it is a link that leads to no file (a loop or a missing target)"},
        {"/dev/zero", 64, FileContents::State::Refused, "", "it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Names that start with a slash, such as /dev/zero, are used as they are; the others are
        // looked up in the test's folder. /dev/zero never ends, so it has to be refused for its
        // kind and not read up to the limit.
        const FileContents read =
            readRegularFile(c.name.startsWith('/') ? c.name : things.path(c.name), c.limit);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.reason, c.reason);
    }
}

TEST(FileStamp, TellsAChangedContentFromAFileWrittenAgainAlike) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pro2052.scb");
    const FileStamp none = stampOf(path);
    EXPECT_FALSE(none.exists);
    // Two missing files count as having the same content, even under different names.
    EXPECT_TRUE(none.sameContent(stampOf(dir.filePath("other"))));

    writeBytes(path, "one");
    const FileStamp first = stampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 3);
    EXPECT_FALSE(first.sameContent(none));
    // Here the stamp is given the bytes by the caller, and it must match the one taken from the
    // file alone.
    EXPECT_TRUE(first.sameContent(stampOf(path, "one")));

    // Same size, other bytes, possibly within the same second.
    writeBytes(path, "two");
    EXPECT_FALSE(first.sameContent(stampOf(path)));
    writeBytes(path, "one");
    // With the first bytes back, the stamps match again although the file has been written twice
    // since, so the time of writing does not decide.
    EXPECT_TRUE(first.sameContent(stampOf(path)));
}

TEST(SizeText, NamesLimitsInTheirUnit) {
    // A unit is used where the size is a whole multiple of it: 1024 is 1 KB, while 1500 is not a
    // multiple of 1024 and stays in bytes. A single byte gets the singular.
    EXPECT_EQ(sizeText(64 * 1024 * 1024), "64 MB");
    EXPECT_EQ(sizeText(1024), "1 KB");
    EXPECT_EQ(sizeText(1500), "1500 bytes");
    EXPECT_EQ(sizeText(1), "1 byte");
}

} // namespace
} // namespace scanwright
