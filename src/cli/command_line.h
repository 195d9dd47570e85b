#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace scanwright {

// The program's command line for scripts and backups: `scanwright COMMAND ARGUMENTS` does one job
// without a window and ends with its exit status; `scanwright --help` lists the commands and the
// window's options.

// The two forms of the command line, as the help and the messages about arguments that do not fit
// begin.
inline const QString UsageLines = QStringLiteral("Usage: scanwright [OPTIONS]\n"
                                                 "       scanwright COMMAND ARGUMENTS\n");

// Exit statuses of the commands. A transfer stopped by a signal ends with ExitInterrupted plus the
// signal's number, as a shell reports it: 130 for Ctrl+C, 143 for SIGTERM.
enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2, ExitInterrupted = 128 };

// Where a command writes: `out` for what a script may read, `err` for messages and progress.
struct CommandIo {
    QTextStream& out;
    QTextStream& err;
};

// One command: its options and arguments, and what it does. A command that talks to the radio adds
// its options (--port N, --speed S) here and reads them from the parser.
struct Command {
    QString name;
    QStringList arguments;                     // as the usage line names them: {"FILE.scb", "OUT.csv"}
    QList<QCommandLineOption> options;         // besides the arguments; required unless they have a default
    QList<QCommandLineOption> optionalOptions; // shown in brackets
    QString summary;                           // one or more sentences for the help
    // Runs with the command line parsed (positionalArguments() without the command's name, exactly
    // as many as `arguments` names) once a QCoreApplication exists, so a command may run its event
    // loop.
    std::function<int(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io)> run;

    // "export-csv [--force] FILE.scb OUT.csv", options first; an optional one, or one with a default
    // value, in brackets.
    QString usage() const;
};

// Every command the program knows, in the order the help lists them.
QList<Command> commands();

// Whether the arguments (the program's name first) ask for the command line rather than the window:
// a first argument that is no option names a command, -h or --help anywhere asks for the help and
// --version for the program's name and version.
bool wantsCommandLine(const QStringList& arguments);

// Says on io.err that the arguments of `command` do not fit, with its usage line, and gives ExitUsage.
// `problem` has no full stop.
int usageFailure(CommandIo& io, const QString& command, const QString& problem);

// Runs what the arguments ask for and returns the exit status. `windowOptions` are the options the
// window takes, listed by the help.
int runCommandLine(const QStringList& arguments, const QList<QCommandLineOption>& windowOptions,
                   CommandIo& io);

} // namespace scanwright
