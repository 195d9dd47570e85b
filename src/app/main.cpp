#include "app/connect_prompt.h"
#include "app/fonts.h"
#include "app/main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

namespace {

struct Options {
    bool skipPrompt = false;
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
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the main window to <file> (PNG)."),
                                        QStringLiteral("file"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after-screenshot"),
                                       QStringLiteral("End the program once the screenshot is saved."));
    parser.addOptions({skipPrompt, screenshot, quitAfter});
    parser.process(app);
    return {parser.isSet(skipPrompt), parser.value(screenshot), parser.isSet(quitAfter)};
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

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Scanwright"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(scanwright::windowFont());
    const Options options = parseOptions(app);

    if (!options.skipPrompt) {
        scanwright::ConnectPrompt prompt;
        if (prompt.exec() != QDialog::Accepted) {
            return 0;
        }
    }

    scanwright::MainWindow window;
    window.fillChoiceLists();
    window.show();
    if (!options.screenshotPath.isEmpty()) {
        scheduleScreenshot(window, options);
    }
    return app.exec();
}
