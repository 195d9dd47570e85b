#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace scanwright {

// The options of the window (`scanwright [OPTIONS]`), read before anything of the window system is
// made, so that options that do not fit end the program without a display.

// Where the program keeps Zuzurivu.ini and its data files.
enum class DataFolder {
    Working, // the folder it was started in: Zuzurivu.ini must be there
    Chosen,  // --data DIR: made when missing, Zuzurivu.ini written when missing
    User,    // --user-data: the user's standard data folder, as for --data
};

struct WindowOptions {
    bool skipPrompt = false;
    bool simulate = false;
    bool offline = false;       // --offline: the window opens without the radio's line
    bool platformGiven = false; // -platform NAME: Qt is told where to show the window
    QString screenshotPath;     // absolute, so that it does not follow the data folder
    bool quitAfterScreenshot = false;
    std::optional<quint16> rigControlPort;
    DataFolder dataFolder = DataFolder::Working;
    QString dataDirectory; // absolute; for Working, the folder the program was started in
};

struct WindowOptionsRead {
    std::optional<WindowOptions> options;
    QString error; // when options is empty: what does not fit, and the usage, one line each
};

// The user's standard data folder (for example ~/.local/share/Scanwright), which --user-data works
// in. The application's name must be set first.
QString userDataDirectory();

// The window's options as the help lists them.
QList<QCommandLineOption> windowOptions();

// Reads the arguments (the program's name first). The options Qt itself takes (-platform NAME,
// -style NAME, ...) are let through for the application object. Relative paths are taken from the
// current folder.
WindowOptionsRead readWindowOptions(const QStringList& arguments);

// Why the window cannot be shown, asked before anything is written: "" when it can. On a system with X11
// or Wayland there must be a display (DISPLAY or WAYLAND_DISPLAY) unless Qt is told another platform
// (-platform NAME, or QT_QPA_PLATFORM).
QString missingDisplay(const WindowOptions& options);

} // namespace scanwright
