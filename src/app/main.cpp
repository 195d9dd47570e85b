#include "app/connect_prompt.h"
#include "app/fonts.h"
#include "app/list_report.h"
#include "app/main_controller.h"
#include "cli/command_line.h"
#include "db/data_folder_lock.h"
#include "db/file_access.h"
#include "link/qt_serial_port.h"
#include "rigctl/open_file_limit.h"
#include "sim/radio_simulator.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct Options {
    bool skipPrompt = false;
    bool simulate = false;
    QString screenshotPath;
    bool quitAfterScreenshot = false;
    std::optional<quint16> rigControlPort;
};

const QCommandLineOption skipPromptOption(QStringLiteral("skip-prompt"),
                                          QStringLiteral("Open the main window without the connect prompt."));
const QCommandLineOption simulateOption(
    QStringLiteral("simulate"),
    QStringLiteral(
        "Talk to a simulated radio instead of a real one, on both port numbers. It starts with the "
        "channels and banks of the working folder."));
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

QList<QCommandLineOption> windowOptions() {
    return {skipPromptOption, simulateOption, screenshotOption, quitAfterOption, rigControlOption};
}

Options parseOptions(const QApplication& app) {
    QCommandLineParser parser;
    parser.addOptions(windowOptions());
    parser.process(app);
    Options options{parser.isSet(skipPromptOption), parser.isSet(simulateOption),
                    parser.value(screenshotOption), parser.isSet(quitAfterOption), std::nullopt};
    if (parser.isSet(rigControlOption)) {
        bool ok = false;
        const uint port = parser.value(rigControlOption).toUInt(&ok);
        if (!ok || port < 1 || port > 65535) {
            QTextStream(stderr) << "scanwright: --rig-control takes a port number from 1 to 65535."
                                << Qt::endl;
            std::exit(scanwright::ExitUsage);
        }
        options.rigControlPort = static_cast<quint16>(port);
    }
    return options;
}

// The command line's jobs run without a window, so they need no display.
int runWithoutWindow(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    scanwright::CommandIo io{out, err};
    return scanwright::runCommandLine(QCoreApplication::arguments(), windowOptions(), io);
}

// Saves a picture of the window once it has settled on the screen.
void scheduleScreenshot(scanwright::MainWindow& window, const Options& options) {
    QTimer::singleShot(1500, &window, [&window, options] {
        QTextStream out(stdout);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        const QString failure = window.grab().save(&png, "PNG")
                                    ? scanwright::replaceFile(options.screenshotPath, png.data())
                                    : QStringLiteral("the picture could not be made");
        if (failure.isEmpty()) {
            out << options.screenshotPath << Qt::endl;
        } else {
            QTextStream(stderr) << "Could not write the screenshot " << options.screenshotPath << ": "
                                << failure << Qt::endl;
        }
        if (options.quitAfterScreenshot) {
            QCoreApplication::quit();
        }
    });
}

// Starts the simulated radio and points both port numbers at it.
std::unique_ptr<scanwright::RadioSimulator> startSimulator() {
    auto simulator = std::make_unique<scanwright::RadioSimulator>(
        scanwright::SimOptions{.dataDirectory = QDir::currentPath()});
    if (!simulator->start()) {
        QTextStream(stderr) << "The simulated radio could not be started: " << simulator->errorText()
                            << Qt::endl;
        return nullptr;
    }
    for (const char* name : {"SCANWRIGHT_PORT1", "SCANWRIGHT_PORT2"})
        qputenv(name, QFile::encodeName(simulator->devicePath()));
    return simulator;
}

// Another program holds the data folder: the user opens this one read-only or quits. True for
// read-only.
bool askReadOnly(const QString& holder) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Scanwright"),
                    holder + QStringLiteral("\n\nOpen the program read-only? It then shows and edits the "
                                            "lists but saves nothing in that folder."));
    QPushButton* readOnly = box.addButton(QStringLiteral("Open Read-Only"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.exec();
    return box.clickedButton() == readOnly;
}

} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A save past the file-size limit would otherwise end the program with every unsaved edit;
    // ignored, the write fails and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    scanwright::raiseOpenFileLimit();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (scanwright::wantsCommandLine(arguments))
        return runWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scanwright"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(scanwright::windowFont());
    const Options options = parseOptions(app);

    // Two programs on one folder would each save their own tables over the other's.
    scanwright::DataFolderLock folderLock(QDir::currentPath());
    QString readOnlyReason;
    if (!folderLock.tryLock()) {
        if (!askReadOnly(folderLock.problem()))
            return 0;
        readOnlyReason = folderLock.problem();
    }

    std::unique_ptr<scanwright::RadioSimulator> simulator;
    if (options.simulate && !(simulator = startSimulator()))
        return 1;

    if (!options.skipPrompt) {
        scanwright::ConnectPrompt prompt;
        if (prompt.exec() != QDialog::Accepted) {
            return 0;
        }
    }

    scanwright::MainController controller(QDir::currentPath(), std::make_unique<scanwright::QtSerialPort>());
    // The message waits for the user without holding up the program: the polls and the radio's
    // answers go on while it shows.
    QObject::connect(&controller, &scanwright::MainController::problem, &controller.window(),
                     [&controller](const QString& text) {
                         auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Scanwright"), text,
                                                     QMessageBox::Ok, &controller.window());
                         box->setAttribute(Qt::WA_DeleteOnClose);
                         box->open();
                     });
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
    if (!controller.loadMainWindow()) {
        QTextStream(stderr) << controller.errorText() << Qt::endl;
        QMessageBox::critical(nullptr, QStringLiteral("Scanwright"), controller.errorText());
        return 1;
    }
    if (!options.screenshotPath.isEmpty()) {
        scheduleScreenshot(controller.window(), options);
    }
    return app.exec();
}
