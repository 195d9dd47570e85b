#include "app/connect_prompt.h"
#include "app/data_folder.h"
#include "app/fonts.h"
#include "app/list_report.h"
#include "app/main_controller.h"
#include "app/program_files.h"
#include "app/start_choices.h"
#include "app/welcome_binder.h"
#include "cli/command_line.h"
#include "cli/stop_signals.h"
#include "cli/window_options.h"
#include "db/data_folder_lock.h"
#include "db/file_access.h"
#include "link/qt_serial_port.h"
#include "rigctl/open_file_limit.h"
#include "sim/radio_simulator.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

// The command line's jobs run without a window, so they need no display.
int runWithoutWindow(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    scanwright::CommandIo io{out, err};
    return scanwright::runCommandLine(QCoreApplication::arguments(), scanwright::windowOptions(), io);
}

// Whether a screenshot can be written there, asked before any window is made: "" when it can.
QString screenshotProblem(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.cancelWriting();
    return {};
}

// Saves a picture of the window once it has settled on the screen. A picture that cannot be written
// ends the program with status 1.
void scheduleScreenshot(scanwright::MainWindow& window, const scanwright::WindowOptions& options) {
    QTimer::singleShot(1500, &window, [&window, options] {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        const QString reason = window.grab().save(&png, "PNG")
                                   ? scanwright::replaceFile(options.screenshotPath, png.data())
                                   : QStringLiteral("the picture could not be made");
        if (!reason.isEmpty()) {
            QTextStream(stderr) << "scanwright: the screenshot " << options.screenshotPath
                                << " could not be written: " << reason << '.' << Qt::endl;
            QCoreApplication::exit(scanwright::ExitFailure);
            return;
        }
        QTextStream(stdout) << options.screenshotPath << Qt::endl;
        if (options.quitAfterScreenshot) {
            QCoreApplication::quit();
        }
    });
}

// Starts the simulated radio and points both port numbers at it; "" when it runs, else why not.
// A new data folder has no channel file yet: the simulated radio then starts with no channels.
QString startSimulator(std::unique_ptr<scanwright::RadioSimulator>& simulator, const QString& dataDirectory) {
    if (simulator)
        return {};
    const bool hasChannels = QFileInfo::exists(QDir(dataDirectory).filePath(QStringLiteral("Pro2052.scb")));
    auto started = std::make_unique<scanwright::RadioSimulator>(
        scanwright::SimOptions{.dataDirectory = hasChannels ? dataDirectory : QString()});
    if (!started->start())
        return started->errorText();
    for (const char* name : {"SCANWRIGHT_PORT1", "SCANWRIGHT_PORT2"})
        qputenv(name, QFile::encodeName(started->devicePath()));
    simulator = std::move(started);
    return {};
}

} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A save past the file-size limit would otherwise end the program with every unsaved edit;
    // ignored, the write fails and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    scanwright::raiseOpenFileLimit();
    // Named before anything asks for the user's data folder, which is named after the program.
    QCoreApplication::setApplicationName(QStringLiteral("Scanwright"));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (scanwright::wantsCommandLine(arguments))
        return runWithoutWindow(argc, argv);

    // Everything that can end the start without a window is settled before the window system is
    // asked for: options that do not fit, a data folder or a screenshot that cannot be written.
    const scanwright::WindowOptionsRead read = scanwright::readWindowOptions(arguments);
    if (!read.options) {
        QTextStream(stderr) << read.error << Qt::flush;
        return scanwright::ExitUsage;
    }
    const scanwright::WindowOptions& options = *read.options;
    if (!options.screenshotPath.isEmpty()) {
        if (const QString reason = screenshotProblem(options.screenshotPath); !reason.isEmpty()) {
            QTextStream(stderr) << "scanwright: the screenshot " << options.screenshotPath
                                << " could not be written: " << reason << '.' << Qt::endl;
            return scanwright::ExitFailure;
        }
    }
    if (const QString problem = scanwright::missingDisplay(options); !problem.isEmpty()) {
        QTextStream(stderr) << problem << Qt::flush;
        return scanwright::ExitFailure;
    }
    scanwright::DataFolderReady folder;
    if (options.dataFolder != scanwright::DataFolder::Working) {
        folder = scanwright::prepareDataFolder(options.dataDirectory);
        if (!folder.error.isEmpty()) {
            QTextStream(stderr) << "scanwright: " << folder.error << Qt::endl;
            return scanwright::ExitFailure;
        }
        // The help text, the simulated radio and the file dialogs start from the data folder too.
        QDir::setCurrent(options.dataDirectory);
    }

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(scanwright::windowFont());
    QApplication::setWindowIcon(scanwright::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.scanwright.Scanwright"));
    // SIGTERM (the session ending, a kill) and Ctrl+C end the program as Exit does, without the
    // question about unsaved changes: the hit log's pending write is made and the folder let go. A
    // signal that comes while a dialog of the start shows ends that dialog and the start.
    bool stopSignalled = false;
    QPointer<scanwright::MainController> running;
    const scanwright::StopSignals endOnSignal([&stopSignalled, &running](int) {
        stopSignalled = true;
        if (running)
            running->endWithoutQuestions();
        else
            QCoreApplication::exit(0);
    });

    // Two programs on one folder would each save their own tables over the other's.
    scanwright::DataFolderLock folderLock(QDir::currentPath());
    QString readOnlyReason;
    if (!folderLock.tryLock()) {
        if (!scanwright::askToOpenReadOnly(folderLock.problem()) || stopSignalled)
            return 0;
        readOnlyReason = folderLock.problem();
    }

    std::unique_ptr<scanwright::RadioSimulator> simulator;
    if (options.simulate) {
        if (const QString failure = startSimulator(simulator, options.dataDirectory); !failure.isEmpty()) {
            QTextStream(stderr) << "The simulated radio could not be started: " << failure << Qt::endl;
            return 1;
        }
    }

    if (!options.skipPrompt) {
        scanwright::ConnectPrompt prompt;
        if (prompt.exec() != QDialog::Accepted) {
            return 0;
        }
    }

    scanwright::MainController controller(options.dataDirectory,
                                          std::make_unique<scanwright::QtSerialPort>());
    running = &controller;
    if (folder.settingsWritten) {
        controller.showOnStart(scanwright::settingsWrittenMessage());
        controller.welcomeOnStart();
    }
    // The welcome window's "Try it with the simulated radio" starts the radio --simulate starts.
    controller.welcome().setSimulatedRadioStarter(
        [&simulator, &options] { return startSimulator(simulator, options.dataDirectory); });
    // The message waits for the user without holding up the program: the polls and the radio's
    // answers go on while it shows.
    QObject::connect(&controller, &scanwright::MainController::problem, &controller.window(),
                     &scanwright::MainWindow::showWarning);
    QObject::connect(&controller, &scanwright::MainController::problemWithList, &controller.window(),
                     [&controller](const QString& text, const QList<scanwright::ReportSection>& sections) {
                         auto* report = new scanwright::ListReport(text, sections, &controller.window());
                         report->setAttribute(Qt::WA_DeleteOnClose);
                         report->open();
                     });
    if (!readOnlyReason.isEmpty())
        controller.openReadOnly(readOnlyReason);
    if (options.rigControlPort)
        controller.allowRigControlForThisRun(*options.rigControlPort);
    scanwright::StartDialogs startDialogs;
    switch (scanwright::startProgram(controller, options.offline, startDialogs)) {
    case scanwright::StartEnd::Started:
        break;
    case scanwright::StartEnd::Failed:
        QTextStream(stderr) << controller.errorText() << Qt::endl;
        QMessageBox::critical(nullptr, QStringLiteral("Scanwright"), controller.errorText());
        return scanwright::ExitFailure;
    case scanwright::StartEnd::Quit:
        if (stopSignalled)
            return 0;
        QTextStream(stderr) << controller.errorText() << Qt::endl;
        return scanwright::ExitFailure;
    }
    // The main event loop starts afresh: a signal during the start ends the program here.
    if (stopSignalled)
        return 0;
    if (!options.screenshotPath.isEmpty()) {
        scheduleScreenshot(controller.window(), options);
    }
    return app.exec();
}
