#include "app/connect_prompt.h"
#include "app/fonts.h"
#include "app/main_controller.h"
#include "link/qt_serial_port.h"
#include "sim/radio_simulator.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <memory>

namespace {

struct Options {
    bool skipPrompt = false;
    bool simulate = false;
    QString screenshotPath;
    bool quitAfterScreenshot = false;
};

Options parseOptions(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Remote control and channel database for the PRO-2052 scanner."));
    parser.addHelpOption();
    const QCommandLineOption skipPrompt(QStringLiteral("skip-prompt"),
                                        QStringLiteral("Open the main window without the connect prompt."));
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Talk to a simulated radio instead of a real one, on both port numbers. It starts "
                       "with the channels and banks of the working folder."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the main window to <file> (PNG)."),
                                        QStringLiteral("file"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after-screenshot"),
                                       QStringLiteral("End the program once the screenshot is saved."));
    parser.addOptions({skipPrompt, simulate, screenshot, quitAfter});
    parser.process(app);
    return {parser.isSet(skipPrompt), parser.isSet(simulate), parser.value(screenshot),
            parser.isSet(quitAfter)};
}

// Saves a picture of the window once it has settled on the screen.
void scheduleScreenshot(scanwright::MainWindow& window, const Options& options) {
    QTimer::singleShot(1500, &window, [&window, options] {
        QTextStream out(stdout);
        if (window.grab().save(options.screenshotPath, "PNG")) {
            out << options.screenshotPath << Qt::endl;
        } else {
            QTextStream(stderr) << "Could not write the screenshot " << options.screenshotPath << Qt::endl;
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

} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A save past the file-size limit would otherwise end the program with every unsaved edit;
    // ignored, the write fails and the save says so.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scanwright"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(scanwright::windowFont());
    const Options options = parseOptions(app);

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
