// download and upload on the simulated radio: the radio on a pseudo-terminal in its own thread of the
// test, the program itself started on it where its own start, signals and exit status matter.
#include "cli/sync_commands.h"
#include "cli/transfer_commands.h"
#include "support/files.h"

#include "sim/radio_simulator.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include <unistd.h>

namespace scanwright {
namespace {

// A limit and not a delay: the waits return as soon as what they wait for has happened. Two
// minutes leave room for a slow machine and are used up only when a test is failing anyway.
constexpr int WaitLimitMs = 120000;

// The channel file the tests start from: channel 1 with its call sign and description, and the
// trunked channel 601.
const QByteArray StartingFile = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",7,8,9\r\n"
                                "601,13,\"04655500\",\"\",\"TN\",\"DN\",\"Talk group\",0,0,0\r\n";

// A command is run in one of two ways. runProgram and startProgram start the program itself, for
// the tests about signals, exit status and the text as a user gets it. runHere calls the command
// function in the test's process with short time limits. Both find the radio through
// SCANWRIGHT_PORT1, so startRadio comes first.
class TransferCommands : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override { qunsetenv("SCANWRIGHT_PORT1"); }

    // The radio on a pseudo-terminal, reporting nothing by itself, at the speed given (0: as fast as
    // it can); port 1 names it.
    void startRadio(int baud = 0) {
        // A second call replaces the simulator, and its list of received commands starts empty
        // again. Tests that go through several cases rely on this to look at one case at a time.
        simulator = std::make_unique<RadioSimulator>(SimOptions{.baud = baud, .reportIntervalMs = 0});
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        qputenv("SCANWRIGHT_PORT1", QFile::encodeName(simulator->devicePath()));
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // The radio has taken "QUN" after the last channel question, and its reports are on: what the
    // program wrote last may still be on its way when the program has ended.
    bool reportsBackOn() {
        return QTest::qWaitFor(
            [this] {
                // The list is fetched anew at each poll, since the radio's thread goes on adding
                // to it.
                const QList<QByteArray> received = simulator->receivedCommands();
                // lastIndexOf gives -1 when there is no "QUN" yet. Asking for `on > 0` turns away
                // that and a "QUN" in first place, so on - 1 is a valid index.
                const qsizetype on = received.lastIndexOf("QUN");
                return on > 0 && received.at(on - 1).startsWith("MA") &&
                       simulator->withRadio([](SimulatedRadio& radio) { return radio.reportsOn(); });
            },
            WaitLimitMs);
    }

    // The program started with the arguments on port 1 as set now.
    void startProgram(QProcess& program, const QStringList& arguments) {
        // Takes the environment as it is at this call, so the program gets the port that
        // startRadio, or the test itself, set last.
        program.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        program.start(SCANWRIGHT_PROGRAM, arguments);
        ASSERT_TRUE(program.waitForStarted(WaitLimitMs));
    }
    struct Run {
        int status = -1;
        QString err;
    };
    Run runProgram(const QStringList& arguments) {
        QProcess program;
        startProgram(program, arguments);
        EXPECT_TRUE(program.waitForFinished(WaitLimitMs));
        // The exit code means something only after a normal end, so a crash is reported here and
        // not mistaken for a status.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }
    // The command run inside the test, on a line with short time limits.
    using TimedCommand = int (*)(const QStringList&, const QCommandLineParser&, CommandIo&,
                                 const LinkTimings&);
    // The counterpart of runProgram without a second process. The reply limit of 100 ms lets the
    // three attempts on a silent radio end soon. The call returns when the command is done, so
    // whatever must happen in the middle of a job has to be set up before it, as the timers in the
    // tests below are.
    Run runHere(TimedCommand command, const QStringList& options, const QString& file) {
        QCommandLineParser parser;
        parser.addOptions(radioLineOptions());
        EXPECT_TRUE(parser.parse(QStringList{"scanwright"} + options));
        Run result;
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&result.err);
        CommandIo io{outStream, errStream};
        result.status = command({file}, parser, io, LinkTimings{.uploadSettleMs = 1, .replyLimitMs = 100});
        errStream.flush();
        return result;
    }

    QTemporaryDir folder;
    std::unique_ptr<RadioSimulator> simulator;
};

TEST_F(TransferCommands, DownloadReadsEveryChannelAndKeepsWhatTheFileHeldBesides) {
    startRadio();
    // Each channel tests something else: 1 is in the file but with "DF" where the radio has the
    // flag set, 2 is not in the file, 601 is in the file with "DN" where the radio has it cleared,
    // and 1000 is the last slot.
    simulator->withRadio([](SimulatedRadio& radio) {
        radio.setChannel(1, {"01554750", false, true});
        radio.setChannel(2, {"46256250", false, false});
        radio.setChannel(601, {"04655500", true, false});
        radio.setChannel(1000, {"15100000", false, false});
    });
    writeBytes(path("Pro2052.scb"), StartingFile);

    const Run run = runProgram({"download", "--port", "1", path("Pro2052.scb")});

    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QString progress;
    // Progress is printed once in 100 channels: "channel 100 of 1000 (10 %)" up to "channel 1000
    // of 1000 (100 %)", ten lines in all.
    for (int percent = 10; percent <= 100; percent += 10)
        progress += QStringLiteral("Reading channel %1 of 1000 (%2 %)\n").arg(percent * 10).arg(percent);
    EXPECT_EQ(run.err, progress + QStringLiteral("Read all 1000 channels from the radio into %1.\n")
                                      .arg(QDir::toNativeSeparators(path("Pro2052.scb"))));
    const QList<QByteArray> lines = readBytes(path("Pro2052.scb")).split('\n');
    ASSERT_EQ(lines.size(), 1001); // the last line ends the file
    // Frequency and "DN" come from the radio; call sign, description and the last three numbers
    // come from the line the file had. The starting line said "DF", so this shows which side wins
    // for that field.
    EXPECT_EQ(lines[0], "\"001\",1,\"01554750\",\"KNFX612\",\"TF\",\"DN\",\"County dispatch\",7,8,9\r");
    // The file had no line for channel 2, so the fields the radio does not hold stay empty,
    // without quotes. In a newly made file, checked at the end of this test, the same fields are
    // written as "" and 0.
    EXPECT_EQ(lines[1], "\"002\",1,\"46256250\",,\"TF\",\"DF\",,,,\r");
    EXPECT_EQ(lines[600], "\"601\",13,\"04655500\",\"\",\"TN\",\"DF\",\"Talk group\",0,0,0\r");
    // Channel 1000 is written with three digits as "000", just as it is asked for with "MA000".
    // Its bank is 20: (1000 - 1) / 50 + 1, rounded down.
    EXPECT_EQ(lines[999], "\"000\",20,\"15100000\",,\"TF\",\"DF\",,,,\r");
    ASSERT_TRUE(reportsBackOn());
    const QList<QByteArray> received = simulator->receivedCommands();
    // One "QUF", 1000 channel questions and one "QUN" make 1002. More may follow the "QUN", so
    // this is a lower bound.
    ASSERT_GE(received.size(), 1002);
    EXPECT_EQ(received.mid(0, 3), (QList<QByteArray>{"QUF", "MA001", "MA002"}));
    // The reports are switched on again only after the last channel has been asked for.
    EXPECT_EQ(received.at(received.lastIndexOf("QUN") - 1), "MA000");

    // A file that is not there yet is made as a new channel file would be.
    EXPECT_EQ(runProgram({"download", "--port", "1", path("new.scb")}).status, 0);
    const QList<QByteArray> made = readBytes(path("new.scb")).split('\n');
    ASSERT_EQ(made.size(), 1001);
    EXPECT_EQ(made[0], "\"001\",1,\"01554750\",\"\",\"TF\",\"DN\",\"\",0,0,0\r");
    EXPECT_EQ(made[999], "\"000\",20,\"15100000\",\"\",\"TF\",\"DF\",\"\",0,0,0\r");
}

// Ctrl+C, or the system ending the program, stops the download at once: the radio's reports go back on
// and the file is not replaced with a part of a channel table.
TEST_F(TransferCommands, AStoppedDownloadLeavesTheFileAsItWas) {
    // The expected statuses are 128 plus the signal's number: 2 for SIGINT gives 130, 15 for
    // SIGTERM gives 143.
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.signal);
        // At the pace of a real line, so that the download still runs when the signal comes.
        startRadio(9600);
        writeBytes(path("Pro2052.scb"), StartingFile);
        QProcess program;
        startProgram(program, {"download", "--port", "1", path("Pro2052.scb")});
        QByteArray err;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                err += program.readAllStandardError();
                // The 10 % line means that 100 of the 1000 channels are read, so the download is
                // under way. The second condition ends the wait at once if the program has already
                // stopped, and does not leave it to the time limit.
                return err.contains("(10 %)\n") || program.state() == QProcess::NotRunning;
            },
            WaitLimitMs));
        // The signal below goes to a process number, so the program must still be running at this
        // point. The text it printed so far explains a failure.
        ASSERT_EQ(program.state(), QProcess::Running) << err.toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), each.signal), 0);
        ASSERT_TRUE(program.waitForFinished(WaitLimitMs));
        // The message about the stop comes after the last read of the loop above, so the rest is
        // collected once the program has ended.
        err += program.readAllStandardError();

        // A program killed by the signal would show as CrashExit. A normal exit shows that it
        // caught the signal and ended by itself, after putting the radio back in order.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), each.status) << err.toStdString();
        EXPECT_EQ(readBytes(path("Pro2052.scb")), StartingFile);
        const QString said = QString::fromUtf8(err);
        // How many channels were read depends on when the signal arrived, so the count is a
        // pattern. The pattern starts at the end of a progress line and is tied to the end of the
        // text, which leaves no room for another message between or after.
        EXPECT_TRUE(said.contains(QRegularExpression(
            QStringLiteral("%\\)\nDownload stopped after \\d+ of 1000 channels; %1 is as it was\\.\n$")
                .arg(QRegularExpression::escape(QDir::toNativeSeparators(path("Pro2052.scb")))))))
            << said.toStdString();
        ASSERT_TRUE(reportsBackOn());
        const QList<QByteArray> received = simulator->receivedCommands();
        // The question just before "QUN" is the last one asked. Had it been "MA000", the download
        // would have run to its end and the signal would have stopped nothing.
        const QByteArray lastAsked = received.at(received.lastIndexOf("QUN") - 1);
        EXPECT_TRUE(lastAsked.startsWith("MA") && lastAsked != "MA000") << lastAsked.toStdString();
        // Ends this radio before the next case starts its own.
        simulator.reset();
    }
}

// Ctrl+C while the download waits on a radio that does not answer: it stops there, instead of asking
// again until the time-out, and the program ends as for any Ctrl+C.
TEST_F(TransferCommands, CtrlCStopsADownloadWaitingOnASilentRadio) {
    startRadio();
    // Set before the program starts, so that the very first channel question stays unanswered.
    simulator->setFault(Fault::NoAnswer);
    writeBytes(path("Pro2052.scb"), StartingFile);
    QProcess program;
    startProgram(program, {"download", "--port", "1", path("Pro2052.scb")});
    // A radio that does not answer gives no progress line to wait for, so the wait looks at what
    // the radio received.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return simulator->receivedCommands().contains("MA001"); }, WaitLimitMs));
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGINT), 0);
    ASSERT_TRUE(program.waitForFinished(WaitLimitMs));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 130);
    // The whole error text is compared: no progress, no complaint about a missing answer, just the
    // stop after 0 channels.
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
              QStringLiteral("Download stopped after 0 of 1000 channels; %1 is as it was.\n")
                  .arg(QDir::toNativeSeparators(path("Pro2052.scb"))));
    EXPECT_EQ(readBytes(path("Pro2052.scb")), StartingFile);
    // Asked once, and its reports switched back on as at the normal end.
    ASSERT_TRUE(QTest::qWaitFor([this] { return simulator->receivedCommands().size() >= 4; }, WaitLimitMs));
    // A second "MA001" in the list would mean that the program went on asking after Ctrl+C.
    EXPECT_EQ(simulator->receivedCommands(), (QList<QByteArray>{"QUF", "MA001", "QUN", "KEY00"}));
}

// A file the download could not write at its end stops it before the radio is asked anything.
TEST_F(TransferCommands, ADownloadIntoAFileThatCannotBeWrittenDoesNotStart) {
    // The radio is running although it should not be needed. Its empty list at the end of the test
    // is what proves that no case got as far as asking it.
    startRadio();
    const QString folderPath = QDir::toNativeSeparators(folder.path());
    writeBytes(path("plain.txt"), "text");
    // Two links that lead nowhere: the folder "gone" of the first target does not exist, while the
    // second target is missing from a folder that does. Both must be refused, with the target
    // named.
    ASSERT_TRUE(QFile::link(path("gone/target.scb"), path("dangling.scb")));
    ASSERT_TRUE(QFile::link(path("missing.scb"), path("nothing-there.scb")));
    struct Case {
        QString file;
        QString reason; // empty: whatever the system says
    };
    QList<Case> cases = {
        {path("none/new.scb"), QStringLiteral("the folder %1/none is not there").arg(folderPath)},
        {path("plain.txt/new.scb"), QStringLiteral("%1/plain.txt is a file, not a folder").arg(folderPath)},
        {path("dangling.scb"),
         QStringLiteral("it is a link to %1/gone/target.scb, which is not there").arg(folderPath)},
        {path("nothing-there.scb"),
         QStringLiteral("it is a link to %1/missing.scb, which is not there").arg(folderPath)},
        // A folder no one may write into.
        {QStringLiteral("/proc/scanwright-test.scb"), QString()},
    };
    // The system lets its administrator write into a read-only folder.
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
        // The owner may read and enter the folder but not write into it. It stays empty, so the
        // temporary folder can still be removed after the test.
        ASSERT_TRUE(QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner));
        cases.append({path("locked/new.scb"), QStringLiteral("Permission denied")});
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file.toStdString());
        const Run run = runHere(downloadCommand, {"--port", "1"}, each.file);
        EXPECT_EQ(run.status, 1);
        const QString start =
            QStringLiteral("scanwright: %1 could not be written: ").arg(QDir::toNativeSeparators(each.file));
        const QString end = QStringLiteral(". Nothing was asked of the radio.\n");
        // Where the reason is left to the system, the start and the end are compared, and the
        // single line break shows that nothing else was printed.
        if (each.reason.isEmpty()) {
            EXPECT_TRUE(run.err.startsWith(start) && run.err.endsWith(end)) << run.err.toStdString();
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, start + each.reason + end);
        }
        // QFileInfo::exists follows links, so for the two links this checks that the target was
        // not created.
        EXPECT_FALSE(QFileInfo::exists(each.file));
    }
    EXPECT_TRUE(simulator->receivedCommands().isEmpty());
    // QDir::System is needed to list links whose target is missing. The exact list also shows that
    // no temporary file was left beside them; the folder "locked" is not in it because folders are
    // not asked for.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              QStringList({"dangling.scb", "nothing-there.scb", "plain.txt"}));
}

TEST_F(TransferCommands, UploadWritesTheChannelsOfTheFileIntoTheRadio) {
    startRadio();
    // Channel 5 is added after 601 in the file. It has to be sent between 1 and 601, so the upload
    // goes by channel number and not by the order of the lines.
    writeBytes(path("Pro2052.scb"), StartingFile + "5,1,\"01516250\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n");
    QByteArray banks;
    for (int bank = 1; bank <= 20; ++bank)
        banks += bank == 13 ? "\"Trunk\",\"2\"\r\n" : "\"\",\"0\"\r\n";
    writeBytes(path("Bank.dat"), banks);

    const Run run = runProgram({"upload", "--port", "1", "--speed", "19200", path("Pro2052.scb")});

    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Percentages are rounded down: 1 of 3 is 33, 2 of 3 is 66. Of the 999 slots an upload looks
    // at, 3 hold a channel, which leaves 996.
    EXPECT_EQ(
        run.err,
        "Writing channel 1 of 3 (33 %)\nWriting channel 2 of 3 (66 %)\nWriting channel 3 of 3 (100 %)\n"
        "Sent 3 channels to the radio. Slots left out, holding no channel number from 1 to 999: 996.\n");
    // The program can end while its last bytes are still on the way to the radio, so the test
    // waits for all eight commands before comparing them.
    ASSERT_TRUE(QTest::qWaitFor([this] { return simulator->receivedCommands().size() >= 8; }, WaitLimitMs));
    const QList<QByteArray> received = simulator->receivedCommands();
    // The two conventional channels take one command each. The other six belong to channel 601:
    // the bank's type, the keys for bank 13, the channel itself and a closing key.
    EXPECT_EQ(received, (QList<QByteArray>{"PM001 01554750", "PM005 01516250", "TR M 2", "KEY13H", "KEY02 13",
                                           "KEY04", "PM601 04655500", "KEY13"}));
    EXPECT_EQ(simulator->withRadio([](SimulatedRadio& radio) { return radio.channel(5).frequency; }),
              "01516250");
    EXPECT_EQ(simulator->withRadio([](SimulatedRadio& radio) { return radio.channel(601); }),
              (RadioChannel{"04655500", true, false}));
}

TEST_F(TransferCommands, CtrlCStopsAnUploadAfterTheChannelInHand) {
    startRadio();
    QByteArray channels;
    // With 20 channels each one is 5 %, so the "(10 %)" awaited below comes with channel 2 and
    // leaves 18 channels for Ctrl+C to cut off.
    for (int channel = 1; channel <= 20; ++channel)
        channels +=
            QStringLiteral("%1,1,\"01516250\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n").arg(channel).toLatin1();
    writeBytes(path("Pro2052.scb"), channels);
    QProcess program;
    // At the radio's own pace between channels, so that the upload still runs when Ctrl+C comes.
    startProgram(program, {"upload", "--port", "1", path("Pro2052.scb")});
    QByteArray err;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            err += program.readAllStandardError();
            return err.contains("(10 %)\n") || program.state() == QProcess::NotRunning;
        },
        WaitLimitMs));
    ASSERT_EQ(program.state(), QProcess::Running) << err.toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGINT), 0);
    ASSERT_TRUE(program.waitForFinished(WaitLimitMs));
    err += program.readAllStandardError();

    EXPECT_EQ(program.exitCode(), 130) << err.toStdString();
    const QRegularExpressionMatch stopped =
        QRegularExpression(
            "\nUpload stopped after (\\d+) of 20 channels; the radio keeps what was written\\.")
            .match(QString::fromUtf8(err));
    ASSERT_TRUE(stopped.hasMatch()) << err.toStdString();
    // The upload finishes the channel in hand, so the number is not known beforehand. It is taken
    // from the message, and the other message and the radio's own list are then checked against
    // it.
    const int written = stopped.captured(1).toInt();
    EXPECT_LT(written, 20);
    EXPECT_TRUE(
        err.contains(QStringLiteral("Stopping after channel %1 (once more ends the program at once)...\n")
                         .arg(written)
                         .toUtf8()))
        << err.toStdString();
    // Waits for the commands still on the line. The exact count afterwards then shows that no
    // channel was sent beyond the one announced.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return simulator->receivedCommands().size() >= written; }, WaitLimitMs));
    const QList<QByteArray> received = simulator->receivedCommands();
    EXPECT_EQ(received.size(), written);
    // The number is filled up to three digits: after a stop at channel 4 the last command is
    // "PM004 01516250".
    EXPECT_EQ(received.last(),
              QStringLiteral("PM%1 01516250").arg(written, 3, 10, QLatin1Char('0')).toLatin1());
}

TEST_F(TransferCommands, ASilentRadioFailsTheDownloadAndTheFileStays) {
    startRadio();
    simulator->setFault(Fault::NoAnswer);
    writeBytes(path("Pro2052.scb"), StartingFile);

    // Run in the test's process for its 100 ms reply limit. The message says the radio was asked
    // three times, and each attempt has to wait that limit out.
    const Run run = runHere(downloadCommand, {"--port", "1"}, path("Pro2052.scb"));

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("scanwright: download stopped at channel 1 of 1000: the radio did not answer "
                             "it (asked 3 times). Check that the radio is in remote mode (hold its Remote "
                             "button for 2 seconds), that the cable is plugged in, and that --port and "
                             "--speed name the radio's port (%1) and speed. %2 is as it was.\n")
                  .arg(simulator->devicePath(), QDir::toNativeSeparators(path("Pro2052.scb"))));
    EXPECT_EQ(readBytes(path("Pro2052.scb")), StartingFile);
}

// The radio falls silent partway through: the message names the channel after the last one read,
// which the radio was asked for three times, and the file stays as it was.
TEST_F(TransferCommands, ARadioFallingSilentPartwayFailsTheDownloadAtTheChannelAfterTheLastRead) {
    startRadio();
    writeBytes(path("Pro2052.scb"), StartingFile);
    QTimer watch;
    // runHere below does not return until the download has ended, so the radio is silenced from a
    // timer, which fires while the command runs the event loop of this same thread.
    QObject::connect(&watch, &QTimer::timeout, [this, &watch] {
        // Does nothing until channel 10 has been asked for. After that the fault is set once and
        // the timer stops.
        if (!simulator->receivedCommands().contains("MA010"))
            return;
        simulator->setFault(Fault::NoAnswer);
        watch.stop();
    });
    watch.start(1);

    const Run run = runHere(downloadCommand, {"--port", "1"}, path("Pro2052.scb"));

    EXPECT_EQ(run.status, 1);
    const QRegularExpressionMatch said =
        QRegularExpression(
            QStringLiteral(
                "^scanwright: download stopped at channel (\\d+) of 1000: the radio did not answer it "
                "\\(asked 3 times\\)\\. Check that the radio is in remote mode \\(hold its Remote button "
                "for 2 seconds\\), that the cable is plugged in, and that --port and --speed name the "
                "radio's port \\(%1\\) and speed\\. %2 is as it was\\.\n$")
                .arg(QRegularExpression::escape(simulator->devicePath()),
                     QRegularExpression::escape(QDir::toNativeSeparators(path("Pro2052.scb")))))
            .match(run.err);
    ASSERT_TRUE(said.hasMatch()) << run.err.toStdString();
    const int channel = said.captured(1).toInt();
    // The radio may answer a few more questions between "MA010" and the moment the fault takes
    // hold, so the channel in the message is 10 or a later one.
    EXPECT_GE(channel, 10);
    const QList<QByteArray> received = simulator->receivedCommands();
    const auto asked = [](int number) {
        return QStringLiteral("MA%1").arg(number, 3, 10, QChar(u'0')).toLatin1();
    };
    // If the message names channel 12, for example, "MA012" was asked three times, "MA011" once
    // because it was answered, and "MA013" not at all.
    EXPECT_EQ(received.count(asked(channel)), 3);
    EXPECT_EQ(received.count(asked(channel - 1)), 1);
    EXPECT_FALSE(received.contains(asked(channel + 1)));
    EXPECT_EQ(readBytes(path("Pro2052.scb")), StartingFile);
}

// The line lost partway: the lost line in its own words, then how far the job got, in the words of the
// command line; the file stays as it was.
TEST_F(TransferCommands, ALineLostPartwaySaysHowFarTheJobGot) {
    QByteArray fifty;
    for (int channel = 1; channel <= 50; ++channel)
        fifty += QByteArray::number(channel) + ',' + QByteArray::number(channel) +
                 ",\"01554750\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n";
    // Each case names the command that triggers the loss and a pattern for what the job says about
    // it. Download and compare go through 1000 channels, while the upload counts the 50 in its
    // file. Only the upload has changed the radio by then, so only its text says what the radio
    // keeps.
    const struct {
        const char* name;
        TimedCommand command;
        QByteArray dropAt; // the command after which the radio's line goes
        QString stopped;   // a pattern
    } cases[] = {
        {"download", downloadCommand, "MA010",
         "download stopped at channel (\\d+) of 1000: the radio's line was lost\\. %1 is as it was\\."},
        {"compare", compareCommand, "MA010",
         "compare stopped at channel (\\d+) of 1000: the radio's line was lost\\. Nothing was compared\\."},
        {"upload", uploadCommand, "PM010",
         "upload stopped at channel (\\d+) of 50: the radio's line was lost\\. The radio keeps the first "
         "(\\d+) "
         "channels of the upload as written, the rest as before; upload --changed sends the rest\\."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startRadio();
        // The upload needs the file of fifty channels: StartingFile holds just 1 and 601, so
        // "PM010" would not be sent. The other two ask the radio for every channel, whatever the
        // file holds.
        const QByteArray file = c.dropAt.startsWith("PM") ? fifty : StartingFile;
        writeBytes(path("Pro2052.scb"), file);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this, &watch, &c] {
            const QList<QByteArray> received = simulator->receivedCommands();
            // Compared by its start, because a "PM" command goes on with the frequency after the
            // channel number.
            if (std::none_of(received.begin(), received.end(),
                             [&c](const QByteArray& each) { return each.startsWith(c.dropAt); }))
                return;
            simulator->setFault(Fault::DropLine);
            watch.stop();
        });
        watch.start(1);

        const Run run = runHere(c.command, {"--port", "1"}, path("Pro2052.scb"));

        EXPECT_EQ(run.status, 1);
        // Two messages in a row: the lost line with the system's reason, left open here, and then
        // how far the job got. Progress lines may come before them, nothing after.
        const QRegularExpression said(
            QStringLiteral(
                "(^|\n)scanwright: The radio's serial line \\(%1\\) was lost: [^\n]+\\.\nscanwright: %2\n$")
                .arg(QRegularExpression::escape(simulator->devicePath()),
                     QString(c.stopped).arg(
                         QRegularExpression::escape(QDir::toNativeSeparators(path("Pro2052.scb"))))));
        EXPECT_TRUE(said.match(run.err).hasMatch()) << run.err.toStdString();
        EXPECT_EQ(readBytes(path("Pro2052.scb")), file);
    }
}

// Jobs that cannot start: nothing goes to the radio and no file changes.
TEST_F(TransferCommands, JobsThatCannotStartSayWhy) {
    startRadio();
    const QString missing = path("none.scb");
    const QString folderAsFile = path("folder.scb");
    // A folder that has the name of a channel file, for the download that finds it in place of a
    // file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.scb"));
    // A bank file that cannot be read beside a good channel file.
    ASSERT_TRUE(QDir(folder.path()).mkpath("banks/Bank.dat"));
    // The channel file itself is good. The upload also needs the Bank.dat beside it, and there
    // that name belongs to a folder.
    const QString besideBadBanks = path("banks/Pro2052.scb");
    writeBytes(besideBadBanks, StartingFile);
    const struct {
        TimedCommand command;
        QString file;
        QString said;
    } cases[] = {
        {uploadCommand, missing,
         QStringLiteral("scanwright: %1 could not be read: No such file or directory.\n").arg(missing)},
        {downloadCommand, folderAsFile,
         QStringLiteral(
             "scanwright: %1 could not be written: it is a folder, not a file. Nothing was asked of "
             "the radio.\n")
             .arg(folderAsFile)},
        {uploadCommand, besideBadBanks,
         QStringLiteral("scanwright: %1 could not be read: it is a folder, not a file.\n")
             .arg(path("banks/Bank.dat"))},
    };
    for (const auto& each : cases) {
        const Run run = runHere(each.command, {"--port", "1"}, each.file);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, each.said);
    }
    // One check for the three cases together: none of them may have sent the radio a single
    // command.
    EXPECT_TRUE(simulator->receivedCommands().isEmpty());
    EXPECT_EQ(readBytes(besideBadBanks), StartingFile);
    EXPECT_FALSE(QFile::exists(missing));

    // A device that is not there: the message names it.
    const QString device = path("no-such-device");
    // The port now leads to a device that does not exist, which takes the place of the simulator
    // set by startRadio.
    qputenv("SCANWRIGHT_PORT1", QFile::encodeName(device));
    const Run run = runProgram({"download", "--port", "1", path("new.scb")});
    EXPECT_EQ(run.status, 1);
    // The system's own reason stands between the start and the end of the message, so the two are
    // checked apart and the reason is left open.
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("scanwright: Could not open serial port 1 (%1): ").arg(device)))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.endsWith("Check that the radio's cable is plugged in, that no other program uses the port, "
                         "and that --port names the radio's.\n"))
        << run.err.toStdString();
    // The new file is not made when the port cannot be opened, so a failed download leaves no
    // empty channel file behind.
    EXPECT_FALSE(QFile::exists(path("new.scb")));
}

TEST(TransferCommandArguments, TheHelpListsThemWithTheirOptions) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CommandIo io{outStream, errStream};
    ASSERT_EQ(runCommandLine({"scanwright", "--help"}, {}, io), 0);
    // The usage line is too long to share a line with its description, which therefore starts on
    // the next line in the description column. Options in brackets may be left out; --port may
    // not.
    EXPECT_TRUE(
        out.contains("\n  download --port N [--speed S] [--drop-unloaded] FILE.scb\n"
                     "                                Read the 1000 channels of the radio on serial port N"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\n  upload --port N [--speed S] [--changed] FILE.scb\n"
                             "                                Write the channels of FILE.scb into the radio"))
        << out.toStdString();
}

TEST(TransferCommandArguments, ArgumentsThatDoNotFitAreSaid) {
    // Each complaint about a download is followed by this usage line, so it is shared by the cases
    // below.
    const QString download = "Usage: scanwright download --port N [--speed S] [--drop-unloaded] FILE.scb\n";
    const struct {
        QStringList arguments;
        QString said;
    } cases[] = {
        {{"download", "a.scb"},
         "scanwright: the radio's serial port is missing: give it as --port N (1 for the first).\n" +
             download},
        {{"download", "--port", "first", "a.scb"},
         "scanwright: --port takes a serial port number from 1 up.\n" + download},
        {{"download", "--port", "0", "a.scb"},
         "scanwright: --port takes a serial port number from 1 up.\n" + download},
        {{"upload", "--port", "1", "--speed", "4800", "a.scb"},
         "scanwright: --speed takes 9600 or 19200.\nUsage: scanwright upload --port N [--speed S] "
         "[--changed] FILE.scb\n"},
        {{"download", "--port", "1"}, "scanwright: download takes 1 argument.\n" + download},
        {{"download", "--port", "1", "--baud", "9600", "a.scb"},
         "scanwright: Unknown option 'baud'.\n" + download},
    };
    for (const auto& each : cases) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        CommandIo io{outStream, errStream};
        const int status = runCommandLine(QStringList{"scanwright"} + each.arguments, {}, io);
        errStream.flush();
        // Status 2 stands for arguments that do not fit, as against 1 for a job that failed. No
        // radio is started for this test, since every case must end while the arguments are being
        // read.
        EXPECT_EQ(status, 2) << each.arguments.join(' ').toStdString();
        EXPECT_EQ(err, each.said);
    }
}

} // namespace
} // namespace scanwright
