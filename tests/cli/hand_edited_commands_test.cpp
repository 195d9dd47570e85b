// The commands on channel files edited by hand: each line is one record, and lines that are not one
// record as written stop a command that would write what it read, naming them, unless
// --drop-unloaded is given.
#include "cli/command_line.h"
#include "db/data_files.h"
#include "sim/radio_simulator.h"
#include "support/files.h"
#include "support/hand_edits.h"
#include "support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace scanwright {
namespace {

// What one run leaves behind for the checks. The status starts at -1 so that a run that did not
// set it matches neither the 0 nor the 1 the tests expect.
struct CommandRun {
    int status = -1;
    QString err;
};

// Runs the command line inside the test's own process. The program name goes in front because
// runCommandLine is given the whole argument list, and the window options are left empty. Standard
// output is collected in `out` and dropped; the tests here check the status, the error text and
// the files.
CommandRun run(const QStringList& arguments) {
    CommandRun result;
    QString out;
    QTextStream outStream(&out);
    QTextStream errStream(&result.err);
    CommandIo io{outStream, errStream};
    result.status = runCommandLine(QStringList{"scanwright"} + arguments, {}, io);
    errStream.flush();
    return result;
}

QList<HandEdit> channelFileEdits() {
    QList<HandEdit> edits;
    for (const HandEdit& edit : handEdits())
        if (edit.file == "Pro2052.scb")
            edits << edit;
    return edits;
}

// Lines count from 1, as in the messages. The split is at '\n' alone, so a line of a "\r\n" file
// keeps its '\r' and can go back through withLine unchanged. `line` must exist in the file.
QByteArray lineOf(const QByteArray& bytes, int line) {
    return bytes.split('\n').at(line - 1);
}

// Counts from 1 like lineOf. Splitting and joining at the same '\n' leaves every other byte as it
// was, the empty piece after the last line end included. `with` has to bring its own '\r' and hold
// no '\n', or the lines after it would shift.
QByteArray withLine(const QByteArray& bytes, int line, const QByteArray& with) {
    QList<QByteArray> lines = bytes.split('\n');
    lines[line - 1] = with;
    return lines.join('\n');
}

// The whole refusal for an edit that has odd lines, so callers use it when edit.named is not
// empty. It ends without a line break because the download puts one more sentence after it. The
// three values go in with one arg() call, so a '%' in the path is not taken for a place marker.
QString refusal(const QString& path, const HandEdit& edit, const QString& job) {
    return QStringLiteral(
               "scanwright: Some lines of %1 were loaded as far as they go: %2. Nothing was written; "
               "mend the file, or add --drop-unloaded to %3 with the lines as they were loaded.")
        .arg(QDir::toNativeSeparators(path), edit.named, job);
}

QString tookAsFarAsTheyGo(const QString& path, const HandEdit& edit) {
    return edit.named.isEmpty() ? QString()
                                : QStringLiteral("Took line %1 of %2 as far as it goes.\n")
                                      .arg(edit.named.section(u' ', 1, 1), QDir::toNativeSeparators(path));
}

class HandEditedCommands : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_F(HandEditedCommands, ImportTakesEachLineAsOneRecordAndNamesOddLines) {
    writeBytes(path("in.csv"), "Location,Frequency\n3,462.5625\n");
    // The import into the file as the program wrote it, for the line it changes.
    writeBytes(path("Pro2052.scb"), sampleFile("Pro2052.scb"));
    ASSERT_EQ(run({"import-csv", path("in.csv"), path("Pro2052.scb")}).status, 0);
    const QByteArray imported = lineOf(readBytes(path("Pro2052.scb")), 3);
    ASSERT_TRUE(imported.contains("\"04625625\"")) << imported.toStdString();

    for (const HandEdit& edit : channelFileEdits()) {
        SCOPED_TRACE(edit.name);
        writeBytes(path("Pro2052.scb"), edit.edited);
        const QString done = QStringLiteral("Imported 1 channel into %1.\n").arg(path("Pro2052.scb"));
        if (!edit.named.isEmpty()) {
            const CommandRun refused = run({"import-csv", path("in.csv"), path("Pro2052.scb")});
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(refused.err, refusal(path("Pro2052.scb"), edit, "import") + "\n");
            // The refused run must leave the file byte for byte as edited. The run with
            // --drop-unloaded below also starts from it.
            EXPECT_EQ(firstDifference(readBytes(path("Pro2052.scb")), edit.edited), "");
        }
        const CommandRun taken = run({"import-csv", "--drop-unloaded", path("in.csv"), path("Pro2052.scb")});
        EXPECT_EQ(taken.status, 0);
        EXPECT_EQ(taken.err, tookAsFarAsTheyGo(path("Pro2052.scb"), edit) + done);
        EXPECT_EQ(firstDifference(readBytes(path("Pro2052.scb")), withLine(edit.saved, 3, imported)), "");
    }
}

TEST_F(HandEditedCommands, ExportTakesEachLineAsOneRecordAndNamesOddLines) {
    for (const HandEdit& edit : channelFileEdits()) {
        SCOPED_TRACE(edit.name);
        // What the export of the file as the program saves it gives.
        writeBytes(path("saved.scb"), edit.saved);
        // The reference for this edit: the export of the already saved form. The edited file has
        // to give the same CSV once its lines are taken as far as they go.
        ASSERT_EQ(run({"export-csv", path("saved.scb"), path("saved.csv")}).status, 0);
        writeBytes(path("Pro2052.scb"), edit.edited);
        // The edit before this one left its out.csv here. It has to go, or the check that a
        // refused export makes no file would find the old one.
        QFile::remove(path("out.csv"));
        if (!edit.named.isEmpty()) {
            const CommandRun refused = run({"export-csv", path("Pro2052.scb"), path("out.csv")});
            EXPECT_EQ(refused.status, 1);
            EXPECT_EQ(refused.err, refusal(path("Pro2052.scb"), edit, "export") + "\n");
            EXPECT_FALSE(QFile::exists(path("out.csv")));
        }
        const CommandRun taken = run({"export-csv", "--drop-unloaded", path("Pro2052.scb"), path("out.csv")});
        EXPECT_EQ(taken.status, 0);
        EXPECT_TRUE(taken.err.startsWith(tookAsFarAsTheyGo(path("Pro2052.scb"), edit) + "Wrote "))
            << taken.err.toStdString();
        EXPECT_EQ(firstDifference(readBytes(path("out.csv")), readBytes(path("saved.csv"))), "");
        // An export reads the channel file and does not rewrite it, even when --drop-unloaded lets
        // it pass over odd lines.
        EXPECT_EQ(firstDifference(readBytes(path("Pro2052.scb")), edit.edited), "");
    }
}

// Two lines for one channel: the export names the earlier it leaves out.
TEST_F(HandEditedCommands, ExportNamesTheEarlierOfTwoLinesForOneChannel) {
    const QByteArray channels = "5,1,\"04625625\",\"FIVE\",\"TF\",\"DF\",\"Original\",0,0,0\r\n"
                                "5,1,\"04625750\",\"AGAIN\",\"TF\",\"DF\",\"Appended\",0,0,0\r\n";
    writeBytes(path("Pro2052.scb"), channels);
    const CommandRun refused = run({"export-csv", path("Pro2052.scb"), path("out.csv")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("scanwright: Line 1 of %1 would be lost, because a later line names the "
                             "same channel or no free slot was left for it. Nothing was written; "
                             "mend the file, or add --drop-unloaded to export and drop them.\n")
                  .arg(path("Pro2052.scb")));
    EXPECT_FALSE(QFile::exists(path("out.csv")));
    const CommandRun dropped = run({"export-csv", "--drop-unloaded", path("Pro2052.scb"), path("out.csv")});
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(dropped.err, QStringLiteral("Dropped line 1 of %1.\nWrote 1 channel to %2.\n")
                               .arg(path("Pro2052.scb"), path("out.csv")));
}

// A short line and a line another line replaces: each sentence of the refusal starts as one.
TEST_F(HandEditedCommands, ARefusalNamingBothKindsOfLinesReadsAsSentences) {
    writeBytes(path("Pro2052.scb"), "5,1,\"04625625\",\"FIVE\",\"TF\",\"DF\",\"Original\",0,0,0\r\n"
                                    "5,1,\"04625750\",\"AGAIN\",\"TF\",\"DF\",\"Appended\",0,0,0\r\n"
                                    "6,1,\"04625875\"\r\n");
    const CommandRun refused = run({"export-csv", path("Pro2052.scb"), path("out.csv")});
    EXPECT_EQ(refused.status, 1);
    // The lines loaded in part come first, then the lines that would be lost. With both kinds
    // present the advice ends "with the lines as they were loaded"; with lost lines alone, as in
    // the test above, it ends "and drop them".
    EXPECT_EQ(refused.err,
              QStringLiteral("scanwright: Some lines of %1 were loaded as far as they go: line 3 holds fewer "
                             "than the 10 fields of a record, the missing ones left empty. Line 1 of %1 "
                             "would be lost, because a later line names the same channel or no free slot "
                             "was left for it. Nothing was written; mend the file, or add --drop-unloaded "
                             "to export with the lines as they were loaded.\n")
                  .arg(path("Pro2052.scb")));
}

// Many lines left out are named as the window names them: the first 20 and how many more.
TEST_F(HandEditedCommands, ManyLinesLeftOutAreNamedTwentyAndHowManyMore) {
    QByteArray channels;
    // All 1000 lines name channel 7, so the last one stands and 999 would be lost. The message
    // names 20 of them, which leaves 979.
    for (int line = 1; line <= 1000; ++line)
        channels += "7,1,\"04625625\",\"SEVEN\",\"TF\",\"DF\",\"\",0,0,0\r\n";
    writeBytes(path("Pro2052.scb"), channels);
    writeBytes(path("in.csv"), "Location,Frequency\n3,462.5625\n");
    const CommandRun refused = run({"import-csv", path("in.csv"), path("Pro2052.scb")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("scanwright: Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "
                             "16, 17, 18, 19, 20 and 979 more of %1 would be lost, because a later "
                             "line names the same channel or no free slot was left for them. "
                             "Nothing was written; mend the file, or add --drop-unloaded to import "
                             "and drop them.\n")
                  .arg(path("Pro2052.scb")));
    EXPECT_EQ(firstDifference(readBytes(path("Pro2052.scb")), channels), "");
}

// The download reads the file first: odd lines stop it before the radio is asked anything; each line
// of a file read whole keeps its own call sign and description.
TEST_F(HandEditedCommands, DownloadTakesEachLineAsOneRecordAndNamesOddLines) {
    auto simulator = std::make_unique<RadioSimulator>(
        SimOptions{.dataDirectory = QStringLiteral(SCANWRIGHT_SAMPLES), .reportIntervalMs = 0});
    ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
    // The commands find the device of `--port 1` through this variable, so it has to be set after
    // the simulator has started and before the first run.
    qputenv("SCANWRIGHT_PORT1", QFile::encodeName(simulator->devicePath()));
    // The refusals have a loop of their own, ahead of the downloads that go through. The simulator
    // keeps one list of received commands for the whole test, and it can be expected empty only
    // until the first download asks something.
    for (const HandEdit& edit : channelFileEdits()) {
        if (edit.named.isEmpty())
            continue;
        SCOPED_TRACE(edit.name);
        writeBytes(path("Pro2052.scb"), edit.edited);
        const CommandRun refused = run({"download", "--port", "1", path("Pro2052.scb")});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err,
                  refusal(path("Pro2052.scb"), edit, "download") + " Nothing was asked of the radio.\n");
        EXPECT_EQ(firstDifference(readBytes(path("Pro2052.scb")), edit.edited), "");
        EXPECT_EQ(simulator->receivedCommands(), QList<QByteArray>());
    }
    for (const HandEdit& edit : channelFileEdits()) {
        SCOPED_TRACE(edit.name);
        writeBytes(path("Pro2052.scb"), edit.edited);
        const CommandRun done = run({"download", "--port", "1", "--drop-unloaded", path("Pro2052.scb")});
        ASSERT_EQ(done.status, 0) << done.err.toStdString();
        EXPECT_TRUE(
            done.err.startsWith(tookAsFarAsTheyGo(path("Pro2052.scb"), edit) + "Reading channel 100 of"))
            << done.err.toStdString();
        ChannelTable expected, downloaded;
        GridModel grid;
        // One grid serves both loads below; the comparison looks at the two channel tables alone.
        grid.setSize(1001, 8);
        writeBytes(path("expected.scb"), edit.saved);
        ASSERT_TRUE(loadChannelFile(path("expected.scb"), expected, grid));
        ASSERT_TRUE(loadChannelFile(path("Pro2052.scb"), downloaded, grid));
        // The frequencies now come from the radio, so they are not compared with the saved form.
        // Call sign and description come from the file, and a line read into the wrong slot would
        // move them.
        for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
            ASSERT_EQ(downloaded[slot].callSign, expected[slot].callSign) << slot;
            ASSERT_EQ(downloaded[slot].description, expected[slot].description) << slot;
        }
        // Fixed values from the sample file for one channel. Without them two tables that both
        // lost their texts would still compare equal.
        EXPECT_EQ(downloaded[51].callSign, FieldValue::text("KNEC790"));
        EXPECT_EQ(downloaded[51].description, FieldValue::text("Fire dispatch"));
    }
    qunsetenv("SCANWRIGHT_PORT1");
}

} // namespace
} // namespace scanwright
