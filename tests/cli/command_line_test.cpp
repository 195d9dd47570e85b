#include "cli/command_line.h"

#include "support/printers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

constexpr int WaitLimitMs = 60000;

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One run of the command line, with what it wrote.
struct CommandRun {
    int status = -1;
    QString out;
    QString err;
};

CommandRun run(const QStringList& arguments) {
    CommandRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    CommandIo io{out, err};
    result.status = runCommandLine(QStringList{"scanwright"} + arguments,
                                   {QCommandLineOption("simulate", "Talk to a simulated radio.")}, io);
    out.flush();
    err.flush();
    return result;
}

const QByteArray Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

class CommandLine : public testing::Test {
protected:
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST(CommandLineChoice, CommandsAndHelpGoWithoutAWindow) {
    const struct {
        QStringList arguments;
        bool commandLine;
    } cases[] = {
        {{"scanwright"}, false},
        {{"scanwright", "--simulate"}, false},
        {{"scanwright", "--screenshot", "shot.png"}, false},
        {{"scanwright", "export-csv", "a.scb", "b.csv"}, true},
        {{"scanwright", "nonsense"}, true},
        {{"scanwright", "--help"}, true},
        {{"scanwright", "--simulate", "-h"}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wantsCommandLine(c.arguments), c.commandLine) << c.arguments.join(' ').toStdString();
}

TEST_F(CommandLine, HelpListsTheWindowOptionsAndEveryCommand) {
    const CommandRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, QString());
    EXPECT_TRUE(help.out.startsWith("Usage: scanwright [OPTIONS]\n       scanwright COMMAND ARGUMENTS\n"));
    for (const char* line : {"\n  --simulate                    Talk to a simulated radio.\n",
                             "\n  -h, --help                    Show this help.\n",
                             "\n  export-csv FILE.scb OUT.csv   Write the channels of FILE.scb to OUT.csv",
                             "\n  import-csv IN.csv FILE.scb    Merge the channels of IN.csv",
                             "\n  upload --port N [--speed S] [--changed] FILE.scb\n",
                             "\n  compare --port N [--speed S] FILE.scb\n"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(line))) << line << "\n" << help.out.toStdString();
}

TEST_F(CommandLine, ArgumentsThatDoNotFit) {
    const CommandRun unknown = run({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "scanwright: there is no command \"frobnicate\". Run scanwright --help to see the "
                           "commands.\n");
    const CommandRun tooFew = run({"export-csv", "a.scb"});
    EXPECT_EQ(tooFew.status, 2);
    EXPECT_EQ(tooFew.err,
              "scanwright: export-csv takes 2 arguments.\nUsage: scanwright export-csv FILE.scb OUT.csv\n");
    const CommandRun compareNoPort = run({"compare", "a.scb"});
    EXPECT_EQ(compareNoPort.status, 2);
    EXPECT_EQ(compareNoPort.err,
              "scanwright: the radio's serial port is missing: give it as --port N (1 for the "
              "first).\nUsage: scanwright compare --port N [--speed S] FILE.scb\n");
}

TEST_F(CommandLine, ExportWritesTheChannelFileAsCsv) {
    writeBytes(path("Pro2052.scb"), "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                                    "2,1,\"00000000\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                                    "3,1,\"01215000\",\"TWR\",\"TF\",\"DF\",\"Tower, north\",0,0,0\r\n");
    const CommandRun exported = run({"export-csv", path("Pro2052.scb"), path("out.csv")});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.err, QStringLiteral("Wrote 2 channels to %1.\n").arg(path("out.csv")));
    EXPECT_EQ(readBytes(path("out.csv")),
              Header + "1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,\r\n"
                       "3,TWR,121.500000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,\"Tower, north\",,,,\r\n");

    const CommandRun unreadable = run({"export-csv", path("missing.scb"), path("other.csv")});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, QStringLiteral("scanwright: %1 could not be read: No such file or directory.\n")
                                  .arg(path("missing.scb")));
    EXPECT_FALSE(QFile::exists(path("other.csv")));
}

TEST_F(CommandLine, ImportMergesUsableRowsAndListsTheOthers) {
    const QByteArray channels = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                                "2,1,\"01555950\",\"OLD\",\"TN\",\"DN\",\"Old two\",0,0,0\r\n";
    writeBytes(path("Pro2052.scb"), channels);
    writeBytes(path("in.csv"), "Frequency,Location,Name,Comment\n"
                               "462.5625,2,GMRS,\"Family, one\"\n"
                               "462.5625,1001,BAD,Out of range\n"
                               ",4,NONE,No frequency\n");
    const CommandRun imported = run({"import-csv", path("in.csv"), path("Pro2052.scb")});
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.err, QStringLiteral("Rows of %1 that cannot be used:\n"
                                           "  Line 3: Location \"1001\" is not a channel from 1 to 1000.\n"
                                           "  Line 4: No frequency.\n"
                                           "Imported 1 channel into %2.\n")
                                .arg(path("in.csv"), path("Pro2052.scb")));
    const QByteArray saved = readBytes(path("Pro2052.scb"));
    EXPECT_TRUE(saved.startsWith("1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                                 "2,1,\"04625625\",\"GMRS\",\"TN\",\"DN\",\"Family, one\",0,0,0\r\n"))
        << saved.left(200).toStdString();
}

TEST_F(CommandLine, ImportWithNothingUsableLeavesTheChannelFileWhole) {
    const QByteArray channels = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n";
    writeBytes(path("Pro2052.scb"), channels);
    writeBytes(path("bad.csv"), "Location,Frequency\n0,462.5625\n");
    const CommandRun nothing = run({"import-csv", path("bad.csv"), path("Pro2052.scb")});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err,
              QStringLiteral("Rows of %1 that cannot be used:\n"
                             "  Line 2: Location \"0\" is not a channel from 1 to 1000.\n"
                             "scanwright: %1 holds no row that can be imported; %2 is unchanged.\n")
                  .arg(path("bad.csv"), path("Pro2052.scb")));
    writeBytes(path("notes.csv"), "Name,Comment\nx,y\n");
    EXPECT_EQ(run({"import-csv", path("notes.csv"), path("Pro2052.scb")}).status, 1);
    writeBytes(path("good.csv"), "Location,Frequency\n1,462.5625\n");
    const CommandRun noChannelFile = run({"import-csv", path("good.csv"), path("missing.scb")});
    EXPECT_EQ(noChannelFile.status, 1);
    EXPECT_EQ(noChannelFile.err,
              QStringLiteral("scanwright: %1 could not be read: No such file or directory.\n")
                  .arg(path("missing.scb")));
    EXPECT_FALSE(QFile::exists(path("missing.scb")));
    EXPECT_EQ(readBytes(path("Pro2052.scb")), channels);
}

// The program itself takes the command line without a display: no window system is asked for.
TEST_F(CommandLine, TheProgramRunsCommandsWithoutADisplay) {
    writeBytes(path("Pro2052.scb"),
               "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const auto runProgram = [&](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(SCANWRIGHT_PROGRAM, arguments);
        EXPECT_TRUE(program.waitForFinished(WaitLimitMs));
        return std::pair{program.exitCode(),
                         program.readAllStandardOutput() + program.readAllStandardError()};
    };
    const auto [helpStatus, help] = runProgram({"--help"});
    EXPECT_EQ(helpStatus, 0);
    EXPECT_TRUE(help.contains("\n  --rig-control PORT            Let rig-control programs tune the radio"))
        << help.toStdString();
    const auto [exportStatus, exported] = runProgram({"export-csv", path("Pro2052.scb"), path("out.csv")});
    EXPECT_EQ(exportStatus, 0) << exported.toStdString();
    EXPECT_EQ(exported, QStringLiteral("Wrote 1 channel to %1.\n").arg(path("out.csv")).toUtf8());
    const auto [missingStatus, missing] = runProgram({"export-csv", path("none.scb"), path("out.csv")});
    EXPECT_EQ(missingStatus, 1) << missing.toStdString();

    // A window option that does not fit stops the program before any window opens.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const auto [portStatus, port] = runProgram({"--skip-prompt", "--rig-control", "70000"});
    EXPECT_EQ(portStatus, 2);
    EXPECT_TRUE(port.endsWith("scanwright: --rig-control takes a port number from 1 to 65535.\n"))
        << port.toStdString();
}

} // namespace
} // namespace scanwright
