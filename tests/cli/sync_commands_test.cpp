// compare and upload --changed on the simulated radio: the radio on a pseudo-terminal in its own thread
// of the test, the commands run here with short time limits, on both ways the radio may hand over its
// answers.
#include "cli/sync_commands.h"
#include "support/files.h"

#include "cli/transfer_commands.h"
#include "sim/radio_simulator.h"
#include "support/answer_forms.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace scanwright {
namespace {

// Channel 1 conventional, 17 conventional, 601 trunked in bank 13 (type 2 in Bank.dat), 1000 never
// written.
const QByteArray ChannelFile = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                               "17,1,\"04625625\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                               "601,13,\"04655500\",\"\",\"TN\",\"DF\",\"Talk group\",0,0,0\r\n"
                               "1000,20,\"01234500\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n";

// Twenty lines, one for each bank, in order. Bank 13 alone gets type "2", the others "0". Channel
// 601 falls into it: with 50 channels to a bank, (601 - 1) / 50 + 1 is 13. The line for it reads
// "Bank 13","2".
QByteArray bankFile() {
    QByteArray banks;
    for (int bank = 1; bank <= 20; ++bank)
        banks +=
            QByteArray("\"Bank ") + QByteArray::number(bank) + "\",\"" + (bank == 13 ? "2" : "0") + "\"\r\n";
    return banks;
}

// Output and error text are kept apart because compare prints the differing channels on the one
// and its progress and summary on the other.
struct CommandRun {
    int status = -1;
    QString out;
    QString err;
};

// The parameter is the way the radio hands over its answers, and each test runs once for every way
// in AnswerFormsUnderTest. The file and the radio start out equal, so a test states just the
// differences it makes.
class SyncCommands : public testing::TestWithParam<Answers> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        simulator = std::make_unique<RadioSimulator>(withAnswers({.reportIntervalMs = 0}, GetParam()));
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        qputenv("SCANWRIGHT_PORT1", QFile::encodeName(simulator->devicePath()));
        writeBytes(file(), ChannelFile);
        writeBytes(folder.filePath("Bank.dat"), bankFile());
        // The radio holds the file as an upload writes it, but for what each test changes.
        simulator->withRadio([](SimulatedRadio& radio) {
            // The same frequencies as in ChannelFile, with the second value true for the trunked
            // channel 601. The change goes through withRadio because the radio runs in a thread of
            // its own.
            radio.setChannel(1, {"01554750", false, false});
            radio.setChannel(17, {"04625625", false, false});
            radio.setChannel(601, {"04655500", true, false});
            radio.setChannel(1000, {"01234500", false, false});
        });
    }
    void TearDown() override { qunsetenv("SCANWRIGHT_PORT1"); }

    QString file() const { return folder.filePath("Pro2052.scb"); }

    using TimedCommand = int (*)(const QStringList&, const QCommandLineParser&, CommandIo&,
                                 const LinkTimings&);
    // Calls the command function directly, without runCommandLine, so that the time limits can be
    // handed in. Both commands get the same parser, which knows --changed as well, and both work
    // on file().
    CommandRun run(TimedCommand command, const QStringList& options = {"--port", "1"}) {
        QCommandLineParser parser;
        parser.addOptions(radioLineOptions() << changedOption());
        EXPECT_TRUE(parser.parse(QStringList{"scanwright"} + options));
        CommandRun result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        CommandIo io{out, err};
        result.status = command({file()}, parser, io, LinkTimings{.uploadSettleMs = 1, .replyLimitMs = 1000});
        out.flush();
        err.flush();
        return result;
    }

    QTemporaryDir folder;
    std::unique_ptr<RadioSimulator> simulator;
};

TEST_P(SyncCommands, ComparesUploadsTheChangesAndThenFindsNoneLeft) {
    // Three kinds of difference: channel 17 has another frequency, 601 has the right frequency but
    // is not trunked, and 1000 differs where an upload does not write at all. Channel 1 stays
    // equal and should not be mentioned.
    simulator->withRadio([](SimulatedRadio& radio) {
        radio.setChannel(17, {"04625500", false, false});
        radio.setChannel(601, {"04655500", false, false});
        radio.setChannel(1000, {"04625500", false, false});
    });

    const CommandRun before = run(compareCommand);
    EXPECT_EQ(before.status, ExitDiffers) << before.err.toStdString();
    EXPECT_EQ(
        before.out.toStdString(),
        "17: the program holds 462.5625 MHz, the radio 462.5500 MHz; an upload writes the frequency\n"
        "601: the program holds 465.5500 MHz, trunked, the radio 465.5500 MHz; an upload writes it as a "
        "trunked channel\n"
        "1000: the program holds 123.4500 MHz, the radio 462.5500 MHz; an upload changes nothing: an "
        "upload does not write channel 1000\n");
    // Two counts: 17 and 601 are what an upload would change, 1000 is the one it would not. Only
    // the end of the text is compared, since progress lines may come before it.
    EXPECT_TRUE(
        before.err.endsWith("2 channels of the radio differ from what an upload would write; upload "
                            "--changed sends them. 1 channel differs where an upload changes nothing.\n"))
        << before.err.toStdString();

    const CommandRun upload = run(uploadChangesCommand, {"--port", "1", "--changed"});
    EXPECT_EQ(upload.status, ExitSuccess) << upload.err.toStdString();
    EXPECT_TRUE(upload.err.endsWith("Sent 2 channels to the radio; it holds all 2 as sent.\n"))
        << upload.err.toStdString();
    EXPECT_EQ(upload.out, "");

    const CommandRun after = run(compareCommand);
    // Channel 1000 still differs and is still printed, yet the status is success. Differences that
    // an upload would not remove do not make compare report ExitDiffers.
    EXPECT_EQ(after.status, ExitSuccess) << after.err.toStdString();
    EXPECT_EQ(after.out.toStdString(),
              "1000: the program holds 123.4500 MHz, the radio 462.5500 MHz; an upload "
              "changes nothing: an upload does not write channel 1000\n");
    EXPECT_EQ(readBytes(file()), ChannelFile);

    const QList<QByteArray> received = simulator->receivedCommands();
    QList<QByteArray> written;
    // Leaves out the channel questions ("MA") and the commands sent around the reading, so that
    // what remains is what the upload wrote.
    for (const QByteArray& command : received)
        if (!command.startsWith("MA") && command != "QUF" && command != "QUN" && command != "KEY00")
            written << command;
    // Channel 17 takes a single "PM". The trunked 601 needs the bank's type and the keys for bank
    // 13 before its "PM", and "KEY13" after it. Channel 1 is missing because it was equal, and
    // 1000 because an upload does not write it.
    EXPECT_EQ(written, (QList<QByteArray>{"PM017 04625625", "TR M 2", "KEY13H", "KEY02 13", "KEY04",
                                          "PM601 04655500", "KEY13"}));
    EXPECT_EQ(simulator->withRadio([](SimulatedRadio& radio) { return radio.channel(601); }),
              (RadioChannel{"04655500", true, false, false}));
}

TEST_P(SyncCommands, ARadioHoldingTheFileComparesEqualAndUploadsNothing) {
    const CommandRun compare = run(compareCommand);
    EXPECT_EQ(compare.status, ExitSuccess) << compare.err.toStdString();
    EXPECT_EQ(compare.out, "");
    const CommandRun upload = run(uploadChangesCommand, {"--port", "1", "--changed"});
    EXPECT_EQ(upload.status, ExitSuccess) << upload.err.toStdString();
    EXPECT_TRUE(upload.err.endsWith("The radio holds what an upload would write. Nothing was sent.\n"))
        << upload.err.toStdString();
    // The list covers both runs, so neither the comparison nor the upload may have written a
    // channel.
    for (const QByteArray& command : simulator->receivedCommands())
        EXPECT_FALSE(command.startsWith("PM")) << command.toStdString();
}

// The job is made before the line is opened (the file is checked first); the message still names the
// device the radio was asked on.
TEST_P(SyncCommands, ASilentRadioIsNamedByItsDevice) {
    simulator->setFault(Fault::NoAnswer);
    // Both commands end with this same advice; the device path in it is the one the simulator
    // opened.
    const QString hint =
        QStringLiteral("Check that the radio is in remote mode (hold its Remote button for 2 seconds), "
                       "that the cable is plugged in, and that --port and --speed name the radio's "
                       "port (%1) and speed.\n")
            .arg(simulator->devicePath());
    const CommandRun compare = run(compareCommand);
    // A comparison that could not be finished is a failure and must not return ExitDiffers, which
    // would say that channels were compared and found different.
    EXPECT_EQ(compare.status, ExitFailure);
    EXPECT_TRUE(compare.err.endsWith(QStringLiteral("scanwright: compare stopped at channel 1 of 1000: the "
                                                    "radio did not answer it (asked 3 times). Nothing was "
                                                    "compared. ") +
                                     hint))
        << compare.err.toStdString();
    const CommandRun upload = run(uploadChangesCommand, {"--port", "1", "--changed"});
    EXPECT_EQ(upload.status, ExitFailure);
    EXPECT_TRUE(
        upload.err.endsWith(QStringLiteral("scanwright: upload --changed stopped at channel 1 of 1000: "
                                           "the radio did not answer it (asked 3 times). Nothing was "
                                           "compared and nothing was sent. ") +
                            hint))
        << upload.err.toStdString();
}

// The TEST_P bodies above run through this line, once for each way of answering, and
// answerFormTestName gives each run its name.
INSTANTIATE_TEST_SUITE_P(Answers, SyncCommands, AnswerFormsUnderTest, answerFormTestName);

TEST(SyncCommandsArguments, AreCheckedBeforeTheRadioIsAsked) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Pro2052.scb");
    // The channel file is missing in all four cases. The first three still end with ExitUsage, so
    // the arguments are checked before the file; the last has good arguments and gets as far as
    // the file.
    const std::pair<QStringList, int> cases[] = {
        {{}, ExitUsage},                                // no --port
        {{"--port", "0"}, ExitUsage},                   // no such port number
        {{"--port", "1", "--speed", "300"}, ExitUsage}, // no such speed
        {{"--port", "1"}, ExitFailure},                 // FILE.scb is not there
    };
    for (const auto& [options, status] : cases) {
        QCommandLineParser parser;
        parser.addOptions(radioLineOptions());
        ASSERT_TRUE(parser.parse(QStringList{"scanwright"} + options));
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        CommandIo io{outStream, errStream};
        // No simulator is running here. The default time limits do, because each case has to end
        // before a line is opened.
        EXPECT_EQ(compareCommand({path}, parser, io, LinkTimings{}), status)
            << options.join(' ').toStdString();
        // Compare only reads the channel file, so it must not create one that is missing.
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
} // namespace scanwright
