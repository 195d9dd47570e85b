/*
 * Checks the command line from two sides: most tests call the parsing and command functions inside
 * the test process, and the last three start the built program as a child process. In-process runs
 * go through run(), which collects the exit status and both text streams for comparison with exact
 * messages. Tests that touch files work in a temporary folder of their own and compare file
 * contents afterwards, above all to show that a refused command changed nothing. The expected
 * statuses follow one scheme: 0 for work done, 1 for work that failed, 2 for arguments that do not
 * fit.
 */
#include "cli/command_line.h"
#include "cli/window_options.h"
#include "support/files.h"

#include "db/data_folder_lock.h"
#include "support/file_size_limit.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace scanwright {
namespace {

// Bounds each wait for a child process, in milliseconds. A program that hangs makes
// waitForFinished return false after a minute, so the test fails instead of blocking the whole
// run.
constexpr int WaitLimitMs = 60000;

// One run of the command line, with what it wrote.
struct CommandRun {
    // Stays at a value no test expects until a run has really returned, so an unfilled result
    // cannot pass for a success.
    int status = -1;
    QString out;
    QString err;
};

// Runs a command in this process. The streams write through pointers into the strings of the
// result, so both are flushed before it is handed back. The program name is put in front here;
// callers give only what follows it.
CommandRun run(const QStringList& arguments) {
    CommandRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    CommandIo io{out, err};
    // The window options belong to the caller and are handed in as a list. This one sample is what
    // lets the help test find a --simulate line without the real option table.
    result.status = runCommandLine(QStringList{"scanwright"} + arguments,
                                   {QCommandLineOption("simulate", "Talk to a simulated radio.")}, io);
    out.flush();
    err.flush();
    return result;
}

// The exact first line of an export, with its CR LF end. Tests use it in two ways: as the start of
// expected output, and as the content of an existing file that the export accepts as CSV and may
// replace.
const QByteArray Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Bank,Trunk,Delay\r\n";

// Gives each test a fresh folder that QTemporaryDir removes with everything in it when the test
// ends. Tests can therefore reuse names such as in.csv without seeing each other's files.
class CommandLine : public testing::Test {
protected:
    // Only builds the full name; nothing is created, so it also serves for files that must be
    // missing.
    QString path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// The cases pin the rule: a first argument that is no option is taken as a command, even an
// unknown one, so that the command line can report it. Help and version count at any position. A
// plain word after an option, such as shot.png or offscreen, is that option's value and does not
// make a command.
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
        {{"scanwright", "--version"}, true},
        {{"scanwright", "--skip-prompt", "--version"}, true},
        {{"scanwright", "-platform", "offscreen"}, false},
    };
    // The arguments are printed on failure, because the line number alone is the same for every
    // row of the table.
    for (const auto& c : cases)
        EXPECT_EQ(wantsCommandLine(c.arguments), c.commandLine) << c.arguments.join(' ').toStdString();
}

TEST_F(CommandLine, HelpListsTheWindowOptionsAndEveryCommand) {
    const CommandRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, QString());
    EXPECT_TRUE(help.out.startsWith("Usage: scanwright [OPTIONS]\n       scanwright COMMAND ARGUMENTS\n"));
    // A leading line break in a fragment ties it to the start of a line, so indentation, column
    // width and wrapping are checked along with the words. Changing a help text or its wrap width
    // means changing these strings too.
    for (const char* line :
         {"\n  --simulate                    Talk to a simulated radio.\n",
          "\n  -h, --help                    Show this help.\n",
          "\n  export-csv [--force] [--drop-unloaded] FILE.scb OUT.csv\n                                "
          "Write the channels of FILE.scb",
          "\n  import-csv [--drop-unloaded] [--from N] IN.csv FILE.scb\n                  "
          "              Merge the "
          "channels of IN.csv",
          "is no CSV file is not replaced unless --force is given; lines of\n",
          "few or too many fields) stop it unless --drop-unloaded is given.\n  import-csv",
          "given. --from N places the rows in file order from channel N instead\n",
          "\n  download --port N [--speed S] [--drop-unloaded] FILE.scb\n",
          "\n  upload --port N [--speed S] [--changed] FILE.scb\n",
          "\n  compare --port N [--speed S] FILE.scb\n"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(line))) << line << "\n" << help.out.toStdString();
}

// The version text is joined to its neighbours at compile time, so the macro must be a string
// literal and not a number.
TEST_F(CommandLine, VersionNamesTheProgram) {
    const CommandRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Scanwright " SCANWRIGHT_VERSION "\n");
    EXPECT_EQ(version.err, QString());
    EXPECT_TRUE(
        run({"--help"})
            .out.contains("\n  --version                     Show the program's name and version.\n"));
}

// Folders and the screenshot come back as absolute, cleaned paths: a relative "folder" is placed
// under the current directory, and /tmp/radio/../scanner becomes /tmp/scanner. With no folder
// option the current directory itself is the data folder. The value may follow --data as its own
// argument or after an equals sign.
TEST(WindowOptionsRead, OptionsAndFolders) {
    const QString here = QDir::currentPath();
    const struct {
        QStringList arguments;
        DataFolder folder;
        QString directory;
        QString screenshot;
    } cases[] = {
        {{}, DataFolder::Working, here, {}},
        {{"--data", "/tmp/radio/../scanner"}, DataFolder::Chosen, "/tmp/scanner", {}},
        {{"--data=folder"}, DataFolder::Chosen, here + "/folder", {}},
        {{"--user-data", "--screenshot", "shot.png"},
         DataFolder::User,
         userDataDirectory(),
         here + "/shot.png"},
        // Qt's own options are left to the application object.
        {{"-platform", "offscreen", "-style", "Fusion", "-reverse"}, DataFolder::Working, here, {}},
    };
    for (const auto& c : cases) {
        const WindowOptionsRead read = readWindowOptions(QStringList{"scanwright"} + c.arguments);
        // An assertion that ends the test, since the lines below dereference the options and there
        // are none when reading failed.
        ASSERT_TRUE(read.options) << read.error.toStdString();
        EXPECT_EQ(read.options->dataFolder, c.folder) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(read.options->dataDirectory, c.directory);
        EXPECT_EQ(read.options->screenshotPath, c.screenshot);
    }
    // Flags are read together in one call to show that they do not disturb each other, and the
    // port arrives as the number 4532, converted from text.
    const WindowOptionsRead all = readWindowOptions(
        {"scanwright", "--skip-prompt", "--simulate", "--quit-after-screenshot", "--rig-control", "4532"});
    ASSERT_TRUE(all.options);
    EXPECT_TRUE(all.options->skipPrompt);
    EXPECT_TRUE(all.options->simulate);
    EXPECT_TRUE(all.options->quitAfterScreenshot);
    EXPECT_EQ(all.options->rigControlPort, 4532);
}

// A failed read carries an error and no options. The short usage text follows when an option is
// unknown, lacks its value or clashes with another, but not when only the port number is out of
// range. An empty value, as in "--data=", has its own message, apart from a value that is missing
// altogether.
TEST(WindowOptionsRead, ThatDoNotFitSayWhy) {
    const QString usage = "Usage: scanwright [OPTIONS]\n"
                          "       scanwright COMMAND ARGUMENTS\n"
                          "Run scanwright --help to see the options and the commands.\n";
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"--frobnicate"}, "scanwright: Unknown option 'frobnicate'.\n" + usage},
        {{"--screenshot"}, "scanwright: Missing value after '--screenshot'.\n" + usage},
        {{"--simulate", "export-csv"},
         "scanwright: \"export-csv\" is not an option; a command comes first.\n" + usage},
        {{"--data", "a", "--user-data"},
         "scanwright: --data and --user-data name two folders; give one.\n" + usage},
        {{"--data="}, "scanwright: --data needs the name of a folder.\n" + usage},
        {{"--rig-control", "0"}, "scanwright: --rig-control takes a port number from 1 to 65535.\n"},
    };
    for (const auto& c : cases) {
        const WindowOptionsRead read = readWindowOptions(QStringList{"scanwright"} + c.arguments);
        EXPECT_FALSE(read.options) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(read.error, c.error);
    }
}

// The files named here are never created by the test. Status 2 with a usage message shows that the
// arguments are judged before the work on the files starts.
TEST_F(CommandLine, ArgumentsThatDoNotFit) {
    const CommandRun unknown = run({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "scanwright: there is no command \"frobnicate\". Run scanwright --help to see the "
                           "commands.\n");
    const CommandRun tooFew = run({"export-csv", "a.scb"});
    EXPECT_EQ(tooFew.status, 2);
    EXPECT_EQ(tooFew.err, "scanwright: export-csv takes 2 arguments.\nUsage: scanwright export-csv [--force] "
                          "[--drop-unloaded] FILE.scb OUT.csv\n");
    // The value of --port is not counted as an argument: "1" belongs to the option, which leaves
    // two file names where one is wanted. The message also switches to the singular "1 argument".
    const CommandRun one = run({"download", "--port", "1", "a.scb", "b.scb"});
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(one.err,
              "scanwright: download takes 1 argument.\nUsage: scanwright download --port N [--speed S] "
              "[--drop-unloaded] FILE.scb\n");
    // The two numbers lie just outside the range 1 to 1000, and the letter is no number at all;
    // the three share one message.
    for (const char* from : {"0", "1001", "x"}) {
        const CommandRun badFrom = run({"import-csv", "--from", from, "a.csv", "b.scb"});
        EXPECT_EQ(badFrom.status, 2);
        EXPECT_EQ(badFrom.err, "scanwright: --from takes a channel number from 1 to 1000.\nUsage: scanwright "
                               "import-csv [--drop-unloaded] [--from N] IN.csv FILE.scb\n");
    }
    // The file name is right here, so the complaint is about the missing option and not about the
    // count of arguments.
    const CommandRun compareNoPort = run({"compare", "a.scb"});
    EXPECT_EQ(compareNoPort.status, 2);
    EXPECT_EQ(compareNoPort.err,
              "scanwright: the radio's serial port is missing: give it as --port N (1 for the "
              "first).\nUsage: scanwright compare --port N [--speed S] FILE.scb\n");
}

TEST_F(CommandLine, ExportWritesTheChannelFileAsCsv) {
    // The frequency field counts steps of 100 Hz: "01554750" is 1554750 steps, or 155.475 MHz.
    // Channel 2 has frequency zero and counts as empty, so it must be missing from the output and
    // from the count of 2. The comma in "Tower, north" forces quotes in the CSV.
    writeBytes(path("Pro2052.scb"), "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                                    "2,1,\"00000000\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                                    "3,1,\"01215000\",\"TWR\",\"TF\",\"DF\",\"Tower, north\",0,0,0\r\n");
    const CommandRun exported = run({"export-csv", path("Pro2052.scb"), path("out.csv")});
    EXPECT_EQ(exported.status, 0);
    // The closing message goes to the error stream, not to standard output.
    EXPECT_EQ(exported.err, QStringLiteral("Wrote 2 channels to %1.\n").arg(path("out.csv")));
    EXPECT_EQ(readBytes(path("out.csv")),
              Header +
                  "1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,,1,TF,DF\r\n"
                  "3,TWR,121.500000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,\"Tower, north\",,,,,1,TF,DF\r\n");

    // The input is missing, so the command fails and must not leave an empty or half-made CSV
    // behind.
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
    // Unusable rows alone do not fail the import: one good row is enough for status 0, and the
    // others are listed.
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.err, QStringLiteral("Rows of %1 that cannot be used:\n"
                                           "  Line 3: Location \"1001\" is not a channel from 1 to 1000.\n"
                                           "  Line 4: No frequency.\n"
                                           "Imported 1 channel into %2.\n")
                                .arg(path("in.csv"), path("Pro2052.scb")));
    const QByteArray saved = readBytes(path("Pro2052.scb"));
    // Channel 1 has no row in the CSV and keeps its record. Channel 2 takes the new frequency,
    // name and comment, 462.5625 MHz being written as "04625625", but keeps its own "TN" and "DN",
    // for which the CSV has no columns.
    EXPECT_TRUE(saved.startsWith("1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                                 "2,1,\"04625625\",\"GMRS\",\"TN\",\"DN\",\"Family, one\",0,0,0\r\n"))
        << saved.left(200).toStdString();
}

TEST_F(CommandLine, ImportWithNothingUsableLeavesTheChannelFileWhole) {
    const QByteArray channels = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n";
    writeBytes(path("Pro2052.scb"), channels);
    // Location 0 is one below the first channel. Besides the usual line for the row, it brings a
    // hint to use --from, which places rows by their order instead of by their Location.
    writeBytes(path("bad.csv"), "Location,Frequency\n0,462.5625\n");
    const CommandRun nothing = run({"import-csv", path("bad.csv"), path("Pro2052.scb")});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err,
              QStringLiteral("Rows of %1 that cannot be used:\n"
                             "  Line 2: Location \"0\" is not a channel from 1 to 1000.\n"
                             "A row is at location 0, as lists from radios that number their memories from 0 "
                             "have: import with --from 1 to place the rows from channel 1 on.\n"
                             "scanwright: %1 holds no row that can be imported; %2 is unchanged.\n")
                  .arg(path("bad.csv"), path("Pro2052.scb")));
    // This CSV has neither a Location nor a Frequency column. The comparison below covers both
    // failed imports, since the channel file was written only once, before them.
    writeBytes(path("notes.csv"), "Name,Comment\nx,y\n");
    EXPECT_EQ(run({"import-csv", path("notes.csv"), path("Pro2052.scb")}).status, 1);
    EXPECT_EQ(readBytes(path("Pro2052.scb")), channels);
}

// This record and the next constant belong together: exporting a channel file that holds just this
// line must give the header followed by the other. Change one and the other has to follow.
const QByteArray ChannelLine = "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n";
const QByteArray ExportedLine =
    "1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,,1,TF,DF\r\n";

// What the export refuses to write over: a file it would destroy or one no export can replace.
// Whatever is refused is left exactly as it was.
TEST_F(CommandLine, ExportRefusesToDestroyAFile) {
    writeBytes(path("Pro2052.scb"), ChannelLine);
    writeBytes(path("in.csv"), Header + ExportedLine);
    writeBytes(path("notes.txt"), "my notes\n");
    // A real pipe with nobody at the other end. Opening it for writing in the usual way would
    // block, so the refusal has to come from looking at the file type first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    // The first argument is the target and the second the name of the link. The first link points
    // at a name that does not exist yet; the second closes the circle.
    ASSERT_TRUE(QFile::link(path("loop2"), path("loop1")));
    ASSERT_TRUE(QFile::link(path("loop1"), path("loop2")));
    const struct {
        const char* name;
        QStringList arguments;
        QString err;
    } cases[] = {
        {"arguments swapped",
         {path("in.csv"), path("Pro2052.scb")},
         path("in.csv") + " holds no channel records: is it the CSV? The channel file comes first."},
        {"the output is the input",
         {path("Pro2052.scb"), path("Pro2052.scb")},
         path("Pro2052.scb") + " is the channel file itself; give the CSV file another name."},
        {"a file that is no CSV",
         {path("Pro2052.scb"), path("notes.txt")},
         path("notes.txt") +
             " is there and is not a CSV file (its first line is no CSV header), so it is not "
             "replaced. Give another name, or add --force to replace it."},
        {"a pipe",
         {path("Pro2052.scb"), path("pipe")},
         path("pipe") + " is not replaced: it is a pipe, not a regular file. Nothing was written."},
        {"a pipe, forced",
         {"--force", path("Pro2052.scb"), path("pipe")},
         path("pipe") + " is not replaced: it is a pipe, not a regular file. Nothing was written."},
        {"a link loop",
         {path("Pro2052.scb"), path("loop1")},
         path("loop1") + " is not replaced: it is a link that leads to no file (a loop or a missing target). "
                         "Nothing was written."},
    };
    // The listing includes hidden entries, pipes and broken links, so a leftover temporary file or
    // a replaced link or pipe name would show up in the comparison after the refusals.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun refused = run(QStringList{"export-csv"} + c.arguments);
        EXPECT_EQ(refused.status, 1);
        // The whole text is compared, so a refusal may not print anything in addition, such as a
        // count of channels written.
        EXPECT_EQ(refused.err, "scanwright: " + c.err + "\n");
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    EXPECT_EQ(readBytes(path("Pro2052.scb")), ChannelLine);
    EXPECT_EQ(readBytes(path("in.csv")), Header + ExportedLine);
    EXPECT_EQ(readBytes(path("notes.txt")), "my notes\n");
    // The pipe is judged by its type only; reading its content, as done for the files above, could
    // wait for a writer that never comes.
    EXPECT_TRUE(QFileInfo(path("pipe")).exists() && !QFileInfo(path("pipe")).isFile());

    // A CSV file, an empty file and, with --force, any regular file are replaced.
    writeBytes(path("empty.csv"), "");
    // The last argument is the output in each case. The three files end up with the same content,
    // whatever they held before.
    for (const QStringList& arguments : {QStringList{path("Pro2052.scb"), path("in.csv")},
                                         QStringList{path("Pro2052.scb"), path("empty.csv")},
                                         QStringList{"--force", path("Pro2052.scb"), path("notes.txt")}}) {
        const CommandRun replaced = run(QStringList{"export-csv"} + arguments);
        EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
        EXPECT_EQ(readBytes(arguments.last()), Header + ExportedLine);
    }
}

TEST_F(CommandLine, AnExportThatDoesNotFitOnTheDiskFailsAndKeepsTheOldFile) {
    writeBytes(path("Pro2052.scb"), ChannelLine);
    writeBytes(path("out.csv"), Header);
    // Declared outside the block so that the result outlives the size limit.
    CommandRun full;
    {
        // The limit holds only within this block, so that the checks and their own output run
        // without it. The header line alone has 159 bytes, more than the 100 allowed, so the
        // export cannot finish. The old out.csv is written before the limit starts.
        const FileSizeLimit limit(100);
        full = run({"export-csv", path("Pro2052.scb"), path("out.csv")});
    }
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err,
              QStringLiteral("scanwright: The channel list could not be written to %1: the file would be "
                             "larger than this system allows.\n")
                  .arg(path("out.csv")));
    EXPECT_EQ(readBytes(path("out.csv")), Header);
    // No temporary file may remain beside the two. The order of the names is QDir's default, which
    // ignores case; otherwise the capital P would sort first.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"out.csv", "Pro2052.scb"}));
}

// A channel file that does not exist yet is made: New File's blank list with the rows in it.
TEST_F(CommandLine, ImportMakesANewChannelFile) {
    // Only two channels are given, far enough apart to fall into different groups of 50.
    writeBytes(path("in.csv"), "Location,Frequency,Name,Comment\n2,462.5625,GMRS,One\n51,151.625,MURS,Two\n");
    const CommandRun made = run({"import-csv", path("in.csv"), path("New.scb")});
    EXPECT_EQ(made.status, 0);
    EXPECT_EQ(made.err,
              QStringLiteral("Imported 2 channels into %1, a new channel file.\n").arg(path("New.scb")));
    // Splitting at line breaks leaves an empty piece after the last one, so 1000 channels give
    // 1001 entries. Channel n is at index n - 1, and each piece keeps its carriage return.
    const QList<QByteArray> lines = readBytes(path("New.scb")).split('\n');
    ASSERT_EQ(lines.size(), 1001);
    // A channel without a row is written with empty fields, not with a frequency of zeros.
    EXPECT_EQ(lines[0], "1,\"\",\"\",\"\",\"\",\"\",\"\",0,0,0\r");
    EXPECT_EQ(lines[1], "2,1,\"04625625\",\"GMRS\",\"TF\",\"DF\",\"One\",0,0,0\r");
    // The second field follows from the channel number in groups of 50: channel 2 gets 1, channel
    // 51 gets 2.
    EXPECT_EQ(lines[50], "51,2,\"01516250\",\"MURS\",\"TF\",\"DF\",\"Two\",0,0,0\r");
    EXPECT_EQ(lines[999], "1000,\"\",\"\",\"\",\"\",\"\",\"\",0,0,0\r");
    EXPECT_EQ(lines[1000], "");
}

TEST_F(CommandLine, ImportPlacesRowsFromAChannelAndListsChangesInFull) {
    QByteArray csv = "Location,Frequency,Name\n";
    // The Location column runs from 0 to 24 and would be refused at 0 without --from. A doubled
    // quote inside a quoted CSV field stands for one quote, so row 0 carries the name Marine "0".
    for (int row = 0; row < 25; ++row)
        csv += QByteArray::number(row) + ",446.00625,\"Marine \"\"" + QByteArray::number(row) + "\"\"\"\n";
    writeBytes(path("in.csv"), csv);
    // The 25 rows fill channels 976 to 1000, so the last row lands exactly on the last channel;
    // one more row would have no place.
    const CommandRun placed = run({"import-csv", "--from", "976", path("in.csv"), path("New.scb")});
    EXPECT_EQ(placed.status, 0);
    QString expected = QStringLiteral("Rows of %1 imported with a change:\n").arg(path("in.csv"));
    for (int row = 0; row < 25; ++row)
        expected +=
            QStringLiteral("  Line %1: 446.00625 MHz was rounded to 446.0063 MHz, the radio's nearest "
                           "step of 100 Hz; the name \"Marine \"%2\"\" became \"Marine '%2'\".\n")
                .arg(row + 2)
                .arg(row);
    expected += QStringLiteral("Imported 25 channels into %1, a new channel file.\n").arg(path("New.scb"));
    EXPECT_EQ(placed.err, expected);
    const QList<QByteArray> lines = readBytes(path("New.scb")).split('\n');
    ASSERT_EQ(lines.size(), 1001);
    EXPECT_EQ(lines[975], "976,20,\"04460063\",\"Marine '0'\",\"TF\",\"DF\",\"\",0,0,0\r");
    EXPECT_EQ(lines[999], "1000,20,\"04460063\",\"Marine '24'\",\"TF\",\"DF\",\"\",0,0,0\r");
}

// A channel file with two lines for one channel loses the earlier when it is saved: the import says
// which and writes nothing, unless the user accepts it.
TEST_F(CommandLine, ImportNamesLinesOfTheChannelFileThatWouldBeLost) {
    const QByteArray channels = ChannelLine +
                                "5,1,\"04625625\",\"FIVE\",\"TF\",\"DF\",\"Original\",0,0,0\r\n" +
                                "5,1,\"04625750\",\"AGAIN\",\"TF\",\"DF\",\"Appended\",0,0,0\r\n";
    writeBytes(path("Pro2052.scb"), channels);
    writeBytes(path("in.csv"), "Location,Frequency\n3,462.5625\n");
    const CommandRun refused = run({"import-csv", path("in.csv"), path("Pro2052.scb")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("scanwright: Line 2 of %1 would be lost, because a later line names the "
                             "same channel or no free slot was left for it. Nothing was written; "
                             "mend the file, or add --drop-unloaded to import and drop them.\n")
                  .arg(path("Pro2052.scb")));
    EXPECT_EQ(readBytes(path("Pro2052.scb")), channels);

    // The same import with the user's consent: it succeeds, but still tells which line was
    // dropped.
    const CommandRun dropped = run({"import-csv", "--drop-unloaded", path("in.csv"), path("Pro2052.scb")});
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(
        dropped.err,
        QStringLiteral("Dropped line 2 of %1.\nImported 1 channel into %1.\n").arg(path("Pro2052.scb")));
    const QByteArray saved = readBytes(path("Pro2052.scb"));
    // Both halves matter: the later record survives and the earlier one is gone.
    EXPECT_TRUE(saved.contains("\"AGAIN\"") && !saved.contains("\"FIVE\"")) << saved.left(400).toStdString();
}

// Nothing is read from a pipe or a device, nothing replaces one, and a folder that another Scanwright
// holds is not written.
TEST_F(CommandLine, ImportRefusesWhatItCannotSafelyReadOrWrite) {
    writeBytes(path("Pro2052.scb"), ChannelLine);
    writeBytes(path("in.csv"), "Location,Frequency\n3,462.5625\n");
    // Serves both as input and as output below. Neither a pipe without a writer nor /dev/zero,
    // which never ends, could be read to completion, so a missing type check would show as a hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    const struct {
        const char* name;
        QStringList arguments;
        QString err;
    } cases[] = {
        {"a pipe to read",
         {path("pipe"), path("Pro2052.scb")},
         path("pipe") + " could not be read: it is a pipe, not a regular file."},
        {"a device to read",
         {"/dev/zero", path("Pro2052.scb")},
         "/dev/zero could not be read: it is a device, not a regular file."},
        {"a pipe to write",
         {path("in.csv"), path("pipe")},
         path("pipe") + " is not replaced: it is a pipe, not a regular file. Nothing was written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun refused = run(QStringList{"import-csv"} + c.arguments);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "scanwright: " + c.err + "\n");
    }

    // The lock is taken by this very process, so it has to turn away a second attempt from the
    // same process too, and the process number in the message is the test's own. It stays held for
    // the two commands that follow.
    DataFolderLock holder(folder.path());
    ASSERT_TRUE(holder.tryLock());
    const CommandRun held = run({"import-csv", path("in.csv"), path("Pro2052.scb")});
    EXPECT_EQ(held.status, 1);
    // The message names the computer only if the system gives a name, so the expected text drops "
    // on ..." when it is empty.
    const QString host = QSysInfo::machineHostName();
    EXPECT_EQ(held.err,
              QStringLiteral("scanwright: The data folder %1 is in use by another Scanwright (process "
                             "%2%3). %4 is unchanged.\n")
                  .arg(folder.path())
                  .arg(QCoreApplication::applicationPid())
                  .arg(host.isEmpty() ? QString() : " on " + host, path("Pro2052.scb")));
    // A download would write the channel file, so it needs the folder as well. The expected
    // refusal is about the folder, so no radio has to be connected at port 1.
    const CommandRun download = run({"download", "--port", "1", path("Pro2052.scb")});
    EXPECT_EQ(download.status, 1);
    EXPECT_TRUE(download.err.contains("is in use by another Scanwright")) << download.err.toStdString();
    EXPECT_EQ(readBytes(path("Pro2052.scb")), ChannelLine);
}

// The program itself takes the command line without a display: no window system is asked for.
TEST_F(CommandLine, TheProgramRunsCommandsWithoutADisplay) {
    writeBytes(path("Pro2052.scb"),
               "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // This asks for the X11 platform while no display is set. A start that created the window
    // application would fail, so a status of 0 shows that the command ran without it.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The environment is captured by reference, so the change of platform further down applies to
    // later calls. Both output streams are joined, standard output first.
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
    // As the streams are joined, equality here also shows that nothing else was printed on either
    // of them.
    EXPECT_EQ(exported, QStringLiteral("Wrote 1 channel to %1.\n").arg(path("out.csv")).toUtf8());
    // The out.csv of the export before is still there; the missing input alone decides the status.
    const auto [missingStatus, missing] = runProgram({"export-csv", path("none.scb"), path("out.csv")});
    EXPECT_EQ(missingStatus, 1) << missing.toStdString();

    // A window option that does not fit stops the program before any window opens.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // 70000 is above the highest port number, 65535. Only the end of the output is compared, so
    // lines printed ahead of the message do not matter.
    const auto [portStatus, port] = runProgram({"--skip-prompt", "--rig-control", "70000"});
    EXPECT_EQ(portStatus, 2);
    EXPECT_TRUE(port.endsWith("scanwright: --rig-control takes a port number from 1 to 65535.\n"))
        << port.toStdString();
}

// Options are read before the window system is asked for: what ends the start needs no display.
TEST_F(CommandLine, WindowOptionsThatEndTheStartNeedNoDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the platform variable gone too, only an option on the command line can choose a
    // platform that needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    // Moves the user's data folder into the test's folder, so the real one is neither named nor
    // touched.
    environment.insert("XDG_DATA_HOME", path("xdg"));
    // A regular file used as if it were a folder: making "file/below" must fail with "Not a
    // directory".
    writeBytes(path("file"), "x");
    // The rows also fix the order of the checks. The bad screenshot path is reported although
    // there is no display, so it is tested before the display. The row with the impossible data
    // folder names the offscreen platform to get past the display check.
    const struct {
        QStringList arguments;
        int status;
        QString out;
        QString err;
    } cases[] = {
        {{"--version"}, 0, "Scanwright " SCANWRIGHT_VERSION "\n", ""},
        {{"--skip-prompt", "--frobnicate"},
         2,
         "",
         "scanwright: Unknown option 'frobnicate'.\nUsage: scanwright [OPTIONS]\n       scanwright COMMAND "
         "ARGUMENTS\nRun scanwright --help to see the options and the commands.\n"},
        {{"--screenshot", path("missing/shot.png")},
         1,
         "",
         QStringLiteral("scanwright: the screenshot %1 could not be written: No such file or directory.\n")
             .arg(path("missing/shot.png"))},
        {{"--data", path("file/below"), "-platform", "offscreen"},
         1,
         "",
         QStringLiteral("scanwright: The data folder %1 could not be made: Not a directory.\n")
             .arg(path("file/below"))},
        // Without a display the window cannot show: said before the data folder is made.
        {{"--data", path("new"), "--skip-prompt"},
         1,
         "",
         "scanwright: there is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
         "set). Start it from a desktop session, or give a command: scanwright --help lists them.\n"},
    };
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(SCANWRIGHT_PROGRAM, c.arguments);
        ASSERT_TRUE(program.waitForFinished(WaitLimitMs));
        // Qt aborts the process when it cannot start a window system, which would count as a
        // crash. A normal exit shows that the program ended by its own decision.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitCode(), c.status) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()), c.out);
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), c.err);
    }

    // The row for this folder stopped at the display check, so the folder must not have been made.
    EXPECT_FALSE(QFile::exists(path("new"))) << "nothing is written without a display";

    // The help names the user's data folder.
    QProcess help;
    help.setProcessEnvironment(environment);
    help.start(SCANWRIGHT_PROGRAM, {"--help"});
    ASSERT_TRUE(help.waitForFinished(WaitLimitMs));
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
    EXPECT_TRUE(text.contains(
        "\n  --user-data                   Keep Zuzurivu.ini and the data files in the user's data "
        "folder,\n"))
        << text.toStdString();
    // The path follows XDG_DATA_HOME as set above, with the program's name added, so the help is
    // worked out at run time and not a fixed text.
    EXPECT_TRUE(text.contains(" " + path("xdg/Scanwright") + ", as --data does.\n")) << text.toStdString();
    // Naming the folder in the help must not create it.
    EXPECT_FALSE(QFile::exists(path("xdg")));
}

// The program started on a folder that is not there yet: the folder is made, Zuzurivu.ini written, and
// the window starts on the simulated radio.
TEST_F(CommandLine, FirstStartInANewDataFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform draws into memory, so a window can open and be captured on a machine
    // without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    // Both "new" and the folder below it are missing, so the parent has to be made as well.
    // Without --quit-after-screenshot the window would stay open and the wait would run into its
    // limit.
    program.start(SCANWRIGHT_PROGRAM, {"--data", path("new/Scanwright"), "--simulate", "--skip-prompt",
                                       "--screenshot", path("shot.png"), "--quit-after-screenshot"});
    ASSERT_TRUE(program.waitForFinished(WaitLimitMs));
    // Read before the checks so that a wrong exit code is shown with what the program complained
    // about.
    const QByteArray err = program.readAllStandardError();
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    // Standard output holds just the path of the picture and a line break, so a script can read it
    // directly.
    EXPECT_EQ(program.readAllStandardOutput(), path("shot.png").toUtf8() + "\n");
    EXPECT_EQ(readBytes(path("new/Scanwright/Zuzurivu.ini")), "9600,1\r\n");
    // Every PNG file starts with these four bytes; this shows that a picture was written and not
    // merely an empty file. What it depicts is not checked.
    EXPECT_TRUE(readBytes(path("shot.png")).startsWith("\x89PNG"));
}

} // namespace
} // namespace scanwright
