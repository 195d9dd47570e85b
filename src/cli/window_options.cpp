/*
 * Reads the window's command line into a WindowOptions, or into a message ready to print, and
 * tells whether a display is there to open on. Parsing comes first, then the checks on single
 * values, then the choice of data folder; the first thing that does not fit ends the reading, with
 * no options returned. missingDisplay needs the result of that reading, because a platform named
 * in the arguments does away with the need for a display.
 */
#include "cli/window_options.h"

#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace scanwright {

namespace {

const QCommandLineOption skipPromptOption(QStringLiteral("skip-prompt"),
                                          QStringLiteral("Open the main window without the connect prompt."));
const QCommandLineOption simulateOption(
    QStringLiteral("simulate"),
    QStringLiteral(
        "Talk to a simulated radio instead of a real one, on both port numbers. It starts with the "
        "channels and banks of the data folder."));
const QCommandLineOption offlineOption(
    QStringLiteral("offline"),
    QStringLiteral("Open the window without the radio: the lists, files and editing work, what sends to the "
                   "radio rests until Radio > Connect or Apply on the SetUp page opens the line."));
const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                          QStringLiteral("Save a picture of the main window to FILE (PNG)."),
                                          QStringLiteral("FILE"));
const QCommandLineOption quitAfterOption(QStringLiteral("quit-after-screenshot"),
                                         QStringLiteral("End the program once the screenshot is saved."));
const QCommandLineOption rigControlOption(
    QStringLiteral("rig-control"),
    QStringLiteral("Let rig-control programs tune the radio through 127.0.0.1 port PORT for this run, "
                   "whatever the SetUp page says."),
    QStringLiteral("PORT"));
const QCommandLineOption dataOption(
    QStringLiteral("data"),
    QStringLiteral("Keep Zuzurivu.ini and the data files in the folder DIR instead of the current folder. "
                   "The folder is made when missing, and a missing Zuzurivu.ini is written as 9600,1."),
    QStringLiteral("DIR"));

// A function and not a constant like the others: its text holds the user's data folder, which
// depends on the application's name, and constants at this level are built before main can set
// that name.
QCommandLineOption userDataOption() {
    return QCommandLineOption(
        QStringLiteral("user-data"),
        QStringLiteral("Keep Zuzurivu.ini and the data files in the user's data folder, %1, as --data does.")
            .arg(QDir::toNativeSeparators(userDataDirectory())));
}

// Qt's own options, which the application object takes out of the arguments once it is made.
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> options;
    // These take a value and must be declared so: with "-style fusion", a plain flag would leave
    // "fusion" as a positional argument, which readWindowOptions refuses.
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
          "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger"})
        options << QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("VALUE"));
    // Flags without a value, so the word after one of them is still read on its own.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        options << QCommandLineOption(QString::fromLatin1(name));
    return options;
}

// Both texts are filled in by one arg call, so a "%2" typed by the user and quoted in the problem
// is not taken for the place of the usage lines.
QString usageError(const QString& problem) {
    return QStringLiteral("scanwright: %1\n%2Run scanwright --help to see the options and the commands.\n")
        .arg(problem, UsageLines);
}

} // namespace

QString userDataDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// readWindowOptions parses with this same list, so an option added here is both listed and
// accepted; its value must still be copied into WindowOptions there.
QList<QCommandLineOption> windowOptions() {
    return {skipPromptOption, simulateOption,   offlineOption, screenshotOption,
            quitAfterOption,  rigControlOption, dataOption,    userDataOption()};
}

WindowOptionsRead readWindowOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are customarily written with one dash. Without this mode "-platform" would be
    // read as a run of one-letter options, beginning with "p", and refused as unknown.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(windowOptions());
    parser.addOptions(qtOptions());
    if (!parser.parse(arguments))
        return {{}, usageError(parser.errorText())};
    if (!parser.positionalArguments().isEmpty())
        return {{},
                usageError(QStringLiteral("\"%1\" is not an option; a command comes first.")
                               .arg(parser.positionalArguments().constFirst()))};

    WindowOptions options;
    options.skipPrompt = parser.isSet(skipPromptOption);
    options.simulate = parser.isSet(simulateOption);
    options.offline = parser.isSet(offlineOption);
    options.platformGiven = parser.isSet(QStringLiteral("platform"));
    // Made absolute now, while the current folder is still the one the user typed the path in.
    if (parser.isSet(screenshotOption))
        options.screenshotPath = QDir::current().absoluteFilePath(parser.value(screenshotOption));
    options.quitAfterScreenshot = parser.isSet(quitAfterOption);
    if (parser.isSet(rigControlOption)) {
        bool ok = false;
        // toUInt clears ok for an empty text, a word or "-1"; "0" and "70000" do convert and are
        // caught by the range check, which also keeps the cast to quint16 from cutting the number
        // short.
        const uint port = parser.value(rigControlOption).toUInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return {{}, QStringLiteral("scanwright: --rig-control takes a port number from 1 to 65535.\n")};
        options.rigControlPort = static_cast<quint16>(port);
    }

    const bool chosen = parser.isSet(dataOption);
    const bool user = parser.isSet(QStringLiteral("user-data"));
    if (chosen && user)
        return {{}, usageError(QStringLiteral("--data and --user-data name two folders; give one."))};
    // An empty DIR would otherwise resolve to the current folder and pass for a chosen one.
    if (chosen && parser.value(dataOption).isEmpty())
        return {{}, usageError(QStringLiteral("--data needs the name of a folder."))};
    if (chosen) {
        options.dataFolder = DataFolder::Chosen;
        // Started in /srv/radio, "--data ../lists/" gives /srv/lists: the path is joined to the
        // current folder first, then cleaned of ".." and the closing slash.
        options.dataDirectory = QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(dataOption)));
    } else if (user) {
        options.dataFolder = DataFolder::User;
        options.dataDirectory = userDataDirectory();
        // Qt gives an empty path when it cannot determine the location, and the data files would
        // then have no folder to go to.
        if (options.dataDirectory.isEmpty())
            return {{}, usageError(QStringLiteral("the user's data folder is not known (is HOME set?)."))};
    } else {
        // dataFolder keeps its default, Working, so only the path is filled in.
        options.dataDirectory = QDir::currentPath();
    }
    return {options, {}};
}

QString missingDisplay(const WindowOptions& options) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // A DISPLAY or WAYLAND_DISPLAY that is set but empty counts as no display. A platform such as
    // offscreen needs neither, which is why naming one ends the check.
    if (options.platformGiven || qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("scanwright: there is no display to show the window on (neither DISPLAY nor "
                          "WAYLAND_DISPLAY is set). Start it from a desktop session, or give a command: "
                          "scanwright --help lists them.\n");
#else
    Q_UNUSED(options);
    return {};
#endif
}

} // namespace scanwright
