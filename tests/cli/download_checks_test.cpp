// What the download checks before it asks the radio anything: room on the disk for the new file, and a
// target that a link loop makes unwritable.
#include "cli/transfer_commands.h"
#include "cli/unloaded_lines.h"
#include "db/file_access.h"
#include "support/files.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Calls the download command in-process with a free-space answer chosen by the test, and keeps its
// exit status and error text. download() builds the parser, points port 1 at a device path for the
// length of the call and hands the test's callback through. The tests then compare the message,
// the folder the callback was asked about and the bytes left on disk. A failed open of the line
// also ends with status 1, so it is the message that tells a refusal from a run that got past the
// check.
struct DownloadRun {
    int status = -1;
    QString err;
};

// The download on port 1, which no test opens: every run here ends before the line is opened.
DownloadRun download(const QString& file, const FreeSpace& freeSpace) {
    QCommandLineParser parser;
    // The options have to be declared before parse(), which returns false for one it does not
    // know, such as --port.
    parser.addOptions(radioLineOptions());
    parser.addOption(dropUnloadedOption());
    EXPECT_TRUE(parser.parse({"scanwright", "--port", "1"}));
    DownloadRun result;
    QString out;
    QTextStream outStream(&out);
    QTextStream errStream(&result.err);
    CommandIo io{outStream, errStream};
    qputenv("SCANWRIGHT_PORT1", "/nonexistent/radio");
    result.status = downloadCommand({file}, parser, io, LinkTimings{.replyLimitMs = 100}, freeSpace);
    qunsetenv("SCANWRIGHT_PORT1");
    errStream.flush();
    return result;
}

TEST(DownloadChecks, ADiskWithoutRoomStopsItBeforeTheRadioIsAsked) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Pro2052.scb");
    // 1000 channels with long descriptions: 690,000 bytes.
    QByteArray file;
    // A line is 4 + 18 + 662 + 6 = 690 bytes: the padded number, the fields up to the opening
    // quote, the description, and the closing quote with its commas and CRLF.
    for (int channel = 1; channel <= 1000; ++channel)
        file += QByteArray::number(channel).rightJustified(4, '0') + ",1,\"01554750\",,,,\"" +
                QByteArray(662, 'd') + "\",,,\r\n";
    ASSERT_EQ(file.size(), 690000);
    writeBytes(path, file);
    // The need is twice the file, 2 * 690,000 = 1,380,000 bytes, so the first case is the largest
    // room that is still refused.
    const struct {
        const char* name;
        qint64 room;
        QString needed;
    } cases[] = {
        {"less than twice the file", 2 * 690000 - 1, "1380000 bytes"},
        {"nothing", 0, "1380000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        const DownloadRun run = download(path, [&](const QString& folder) {
            asked << folder;
            return c.room;
        });
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  QStringLiteral("scanwright: %1 could not be written: the disk of %2 has %3 free, and the "
                                 "download needs at least %4. Nothing was asked of the radio.\n")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.path()),
                           sizeText(c.room), c.needed));
        // The room is asked for once, and for the folder that holds the file, not for the file's
        // own path.
        EXPECT_EQ(asked, QStringList{folder.path()});
        EXPECT_EQ(readBytes(path), file);
    }
    // A new file needs 1 MB.
    const DownloadRun small =
        download(folder.filePath("new.scb"), [](const QString&) { return 1024 * 1024 - 1; });
    EXPECT_EQ(small.status, 1);
    EXPECT_TRUE(small.err.endsWith("needs at least 1 MB. Nothing was asked of the radio.\n"))
        << small.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("new.scb")));
    // With room enough the check passes and the download goes on to open the line.
    for (const qint64 room : {qint64(2 * 690000), qint64(-1)}) {
        const DownloadRun roomy = download(path, [room](const QString&) { return room; });
        EXPECT_EQ(roomy.status, 1);
        EXPECT_TRUE(roomy.err.contains("/nonexistent/radio")) << roomy.err.toStdString();
    }
}

TEST(DownloadChecks, ALinkLoopIsNamedAsALoop) {
    QTemporaryDir folder;
    // The first call makes loop1 point to loop2 before loop2 exists; the second closes the ring.
    ASSERT_TRUE(QFile::link(folder.filePath("loop2"), folder.filePath("loop1")));
    ASSERT_TRUE(QFile::link(folder.filePath("loop1"), folder.filePath("loop2")));
    // 2^40 bytes of room, so the refusal cannot come from the disk check.
    const DownloadRun run =
        download(folder.filePath("loop1"), [](const QString&) { return qint64(1) << 40; });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("scanwright: %1 could not be written: it is a link that leads round in a loop, "
                             "to no file. Nothing was asked of the radio.\n")
                  .arg(QDir::toNativeSeparators(folder.filePath("loop1"))));
}

} // namespace
} // namespace scanwright
