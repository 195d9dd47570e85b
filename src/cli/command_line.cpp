/*
 * Routes arguments to the commands that run without a window and prints the help. One table,
 * commands(), holds the name, arguments, options, summary and function of each command, and
 * lookup, parsing, usage lines and help are all drawn from it. runCommandLine handles help and
 * version first, finds the command by name, parses with that command's options alone, checks the
 * number of arguments and then runs it. wantsCommandLine makes the earlier decision between this
 * path and the window.
 */
#include "cli/command_line.h"

#include "cli/activity_commands.h"
#include "cli/csv_commands.h"
#include "cli/sync_commands.h"
#include "cli/transfer_commands.h"
#include "cli/unloaded_lines.h"

#include "scanwright/version.h"

#include <algorithm>

namespace scanwright {

namespace {

// Descriptions start after 32 characters and lines end by 100, which leaves 68 for the text.
constexpr int HelpColumn = 32;
constexpr int HelpWidth = 100;

bool asksForHelp(const QString& argument) {
    return argument == QLatin1String("-h") || argument == QLatin1String("--help");
}

bool asksForVersion(const QString& argument) {
    return argument == QLatin1String("--version");
}

// One-letter names get one dash and longer ones two, joined by commas, with the value's name once
// at the end: "--data DIR".
QString optionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += u' ' + option.valueName();
    return text;
}

// The text wrapped at word boundaries to the help's width, continued under its first line; after a
// left part too long for its column, the text starts on the next line.
void helpEntry(QTextStream& out, const QString& left, const QString& text) {
    // Two blanks, 29 padded characters and one more blank make the 32 of HelpColumn. A left part
    // of exactly 29 still fits; one of 30 sends the text to the next line.
    out << "  " << left.leftJustified(HelpColumn - 3);
    out << (left.size() > HelpColumn - 3 ? u'\n' + QString(HelpColumn, u' ') : QStringLiteral(" "));
    qsizetype used = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word: with 60 characters used, a word of 7 makes 68 and
        // stays, one of 8 wraps. A word too long for a whole line is written uncut, since nothing
        // wraps while used is 0.
        if (used > 0 && used + 1 + word.size() > HelpWidth - HelpColumn) {
            out << '\n' << QString(HelpColumn, u' ');
            used = 0;
        } else if (used > 0) {
            out << ' ';
            ++used;
        }
        out << word;
        used += word.size();
    }
    out << '\n';
}

void printHelp(QTextStream& out, const QList<QCommandLineOption>& windowOptions) {
    out << UsageLines
        << "\n"
           "Remote control and channel database for the PRO-2052 scanner.\n"
           "\n"
           "Without a command the program opens its window, with these options:\n";
    for (const QCommandLineOption& option : windowOptions)
        helpEntry(out, optionNames(option), option.description());
    // Written by hand because runCommandLine recognises these two itself and they belong to no
    // command's options.
    helpEntry(out, QStringLiteral("-h, --help"), QStringLiteral("Show this help."));
    helpEntry(out, QStringLiteral("--version"), QStringLiteral("Show the program's name and version."));
    out << "\n"
           "Commands (no window; messages on stderr; exit status 0 on success, 1 when the job\n"
           "failed, 2 for arguments that do not fit, 3 when compare finds channels that differ,\n"
           "130 when Ctrl+C stopped it):\n";
    // A command added to the table appears here without further work.
    for (const Command& command : commands())
        helpEntry(out, command.usage(), command.summary);
    out << "\n"
           "The window works without the radio too (--offline): the lists, Undo and Redo, Cut, Copy\n"
           "and Paste, Find, moving and sorting, CSV, Print. Help, Read Help in the window explains\n"
           "every page and menu; man scanwright describes the commands.\n";
    out.flush();
}

} // namespace

// An entry of options stands bare unless it has a default value, in which case it can be left out
// and is bracketed like the optional ones. So monitor reads "monitor --port N [--speed S] [--data
// DIR]". The file arguments come last.
QString Command::usage() const {
    QStringList parts{name};
    for (const QCommandLineOption& option : options)
        parts << (option.defaultValues().isEmpty() ? optionNames(option)
                                                   : QStringLiteral("[%1]").arg(optionNames(option)));
    for (const QCommandLineOption& option : optionalOptions)
        parts << QStringLiteral("[%1]").arg(optionNames(option));
    return (parts + arguments).join(u' ');
}

// The problem is passed without its closing full stop, which is added here. The usage line is
// found by the command's name, and a name not in the table leaves it out.
int usageFailure(CommandIo& io, const QString& command, const QString& problem) {
    // commands() builds a new list at each call, so it is kept in a local: the iterator found
    // below points into it.
    const QList<Command> known = commands();
    const auto entry = std::find_if(known.begin(), known.end(),
                                    [&command](const Command& each) { return each.name == command; });
    io.err << QStringLiteral("scanwright: %1.").arg(problem);
    if (entry != known.end())
        io.err << QStringLiteral("\nUsage: scanwright %1").arg(entry->usage());
    io.err << Qt::endl;
    return ExitUsage;
}

// Each entry gives, in order, the name, the positional arguments, the options shown as required,
// the optional ones, the summary and the function to run. The argument names count as well as
// document: runCommandLine demands exactly as many as are listed, so a new argument must be added
// here to be accepted.
QList<Command> commands() {
    return {
        {QStringLiteral("export-csv"),
         {QStringLiteral("FILE.scb"), QStringLiteral("OUT.csv")},
         {},
         exportCsvOptions(),
         QStringLiteral(
             "Write the channels of FILE.scb to OUT.csv in the CSV memory format of the common radio "
             "programming tools. An OUT.csv that is there and is no CSV file is not replaced unless "
             "--force is given; lines of FILE.scb that were not loaded as written (two for one channel, "
             "too few or too many fields) stop it unless --drop-unloaded is given."),
         exportCsvCommand},
        {QStringLiteral("import-csv"),
         {QStringLiteral("IN.csv"), QStringLiteral("FILE.scb")},
         {},
         importCsvOptions(),
         QStringLiteral(
             "Merge the channels of IN.csv (CSV memory format) into FILE.scb, which is made when it is not "
             "there: channels the list does not name stay as they were; rows that cannot be used are "
             "listed and the rest imported. Nothing usable leaves FILE.scb unchanged and fails; so do "
             "lines of FILE.scb that were not loaded as written (two for one channel, too few or too many "
             "fields) unless --drop-unloaded is given. "
             "--from N places the rows in file order from channel N instead of by Location."),
         importCsvCommand},
        {QStringLiteral("download"),
         {QStringLiteral("FILE.scb")},
         radioLineOptions(),
         {dropUnloadedOption()},
         QStringLiteral(
             "Read the 1000 channels of the radio on serial port N (speed S: 9600, the default, or 19200) "
             "into FILE.scb. Call signs, descriptions and the extra fields of a FILE.scb that is there "
             "stay; the file is replaced only when every channel has been read. Lines of FILE.scb that "
             "were not loaded as written stop it before the radio is asked anything, unless "
             "--drop-unloaded is given. Ctrl+C stops at once, leaves FILE.scb as it was and exits with "
             "status 130."),
         [](const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
             return downloadCommand(arguments, parsed, io);
         }},
        {QStringLiteral("upload"),
         {QStringLiteral("FILE.scb")},
         radioLineOptions(),
         {changedOption()},
         QStringLiteral(
             "Write the channels of FILE.scb into the radio on serial port N, trunked channels with the "
             "trunk setup of their bank from the Bank.dat beside FILE.scb. With --changed only the "
             "channels the radio holds otherwise are written, then read back: status 1 names those the "
             "radio does not hold as sent. Ctrl+C stops after the channel in hand (the radio keeps what "
             "was written) and exits with status 130."),
         [](const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
             // One command name covers two functions: --changed picks the one that sends only
             // differing channels and reads them back, and without it everything is written.
             if (parsed.isSet(changedOption()))
                 return uploadChangesCommand(arguments, parsed, io);
             return uploadCommand(arguments, parsed, io);
         }},
        {QStringLiteral("compare"),
         {QStringLiteral("FILE.scb")},
         radioLineOptions(),
         {},
         QStringLiteral(
             "Read the channels of the radio on serial port N and print one line for each channel, "
             "channel number first, where the radio holds other than an upload of FILE.scb would write. "
             "Status 0 when the radio holds what the upload would write, 3 when it does not. Ctrl+C stops "
             "at once."),
         [](const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
             return compareCommand(arguments, parsed, io);
         }},
        {QStringLiteral("activity"),
         {},
         {},
         activityOptions(),
         QStringLiteral("Print the activity log of the data folder, oldest first: one line per transmission "
                        "heard, or CSV "
                        "with a header (times in UTC). TIME is a date and time (2026-12-14 18:30, local; "
                        "ending in Z for "
                        "UTC) or a time ago (90m, 24h, 7d). Reads while the window or a monitor runs."),
         activityCommand},
        {QStringLiteral("monitor"),
         {},
         radioLineOptions(),
         monitorOptions(),
         QStringLiteral(
             "Log what the radio on serial port N hears without a window: opens the line as the window does, "
             "keeps the activity log of the data folder and prints one line per transmission as it ends. "
             "SIGTERM ends it with status 0, Ctrl+C with 130; a lost line with 1."),
         [](const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
             // Calls the three-argument overload, which runs with the default link timings.
             return monitorCommand(arguments, parsed, io);
         }},
    };
}

bool wantsCommandLine(const QStringList& arguments) {
    // Help and version count anywhere among the arguments, even after window options. Otherwise
    // the first argument after the program's name decides: "scanwright activity" is a command,
    // while "scanwright --offline" or no argument at all opens the window.
    if (std::any_of(arguments.begin(), arguments.end(), asksForHelp) ||
        std::any_of(arguments.begin(), arguments.end(), asksForVersion))
        return true;
    return arguments.size() > 1 && !arguments.at(1).startsWith(u'-');
}

int runCommandLine(const QStringList& arguments, const QList<QCommandLineOption>& windowOptions,
                   CommandIo& io) {
    // Checked ahead of the version and of the command's name, so "compare --help" prints the
    // general help and runs nothing, and help wins when both are given.
    if (std::any_of(arguments.begin(), arguments.end(), asksForHelp)) {
        printHelp(io.out, windowOptions);
        return ExitSuccess;
    }
    if (std::any_of(arguments.begin(), arguments.end(), asksForVersion)) {
        io.out << ProgramName << ' ' << ProgramVersion << Qt::endl;
        return ExitSuccess;
    }
    // value() gives an empty string when there is no such argument, which then ends as an unknown
    // command instead of an access out of range.
    const QString name = arguments.value(1);
    const QList<Command> known = commands();
    const auto command =
        std::find_if(known.begin(), known.end(), [&name](const Command& each) { return each.name == name; });
    if (command == known.end()) {
        io.err << QStringLiteral("scanwright: there is no command \"%1\". Run scanwright --help to see the "
                                 "commands.")
                      .arg(name)
               << Qt::endl;
        return ExitUsage;
    }
    QCommandLineParser parser;
    // The parser knows this command's options alone, so one that belongs to another command is an
    // error. It does not insist on the options shown as required; the command's function has to
    // check them, as monitorCommand does through radioLine.
    parser.addOptions(command->options + command->optionalOptions);
    // parse() reports a failure by its result, where process() would print a message and end the
    // program, bypassing io and the exit status chosen here.
    const bool parsed = parser.parse(arguments);
    // The parser's first positional argument is the command's name.
    const QStringList given = parser.positionalArguments().mid(1);
    // The count must match exactly: import-csv with one file gives "import-csv takes 2 arguments",
    // and an extra word after activity gives "activity takes 0 arguments". When parsing itself
    // failed, the parser's message is used instead.
    if (!parsed || given.size() != command->arguments.size()) {
        const qsizetype wanted = command->arguments.size();
        QString problem = parsed ? QStringLiteral("%1 takes %2 argument%3")
                                       .arg(command->name)
                                       .arg(wanted)
                                       .arg(wanted == 1 ? QString() : QStringLiteral("s"))
                                 : parser.errorText();
        if (problem.endsWith(u'.'))
            problem.chop(1); // the message ends in one full stop
        return usageFailure(io, command->name, problem);
    }
    // The function gets only the arguments after the command's name, in the number the table
    // states, so it can index them without a check. Its result is the exit status.
    return command->run(given, parser, io);
}

} // namespace scanwright
