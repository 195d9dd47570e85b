#include "app/main_controller.h"

#include "app/caption_button.h"
#include "app/display_field.h"
#include "app/files_window.h"
#include "app/front_panel.h"
#include "app/twips.h"
#include "link/commands.h"
#include "link/port_names.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace scanwright {

namespace {

// The view shows grid row 0 as its header, so only the column widths need carrying over.
void applyColumnWidths(QTableView& view, const GridModel& grid) {
    for (int column = 0; column < grid.columns(); ++column) {
        const int twips = grid.columnWidthTwips(column);
        if (twips >= 0)
            view.setColumnWidth(column, fromTwips(twips));
    }
}

QColor indicatorColour(AutoIndicator indicator) {
    switch (indicator) {
    case AutoIndicator::On:
        return QColor(255, 0, 0);
    case AutoIndicator::Off:
        return QColor(255, 255, 255);
    case AutoIndicator::Default:
        break;
    }
    return {};
}

} // namespace

MainController::MainController(const QString& directory, std::unique_ptr<SerialPort> port,
                               LinkTimings timings)
    : data(directory)
    , scannerLink(std::move(port), timings)
    , radio(scannerLink, data)
    , mainWindow(std::make_unique<MainWindow>())
    , filesWindow(std::make_unique<FilesWindow>()) {
    bindGrids();
    bindDisplay();
    bindFrontPanel();
    bindEditors();
    connect(mainWindow->applyPortButton, &QAbstractButton::clicked, this, &MainController::applyPortSettings);
    showPortDevices();
}

void MainController::showPortDevices() {
    mainWindow->portDevices->setText(
        QStringLiteral("Port 1 is %1, port 2 is %2").arg(devicePathForPort(1), devicePathForPort(2)));
}

MainController::~MainController() = default;

QString MainController::settingsPath() const {
    return QDir(data.directory()).filePath(SettingsFileName);
}

bool MainController::loadMainWindow() {
    const PortSettingsRead read = readPortSettings(settingsPath());
    if (!read.settings) {
        error = read.error;
        return false;
    }
    settings = *read.settings;
    if (!scannerLink.open(settings.port, settings.lineSettings())) {
        error = scannerLink.errorText() +
                QStringLiteral(".\nCheck that the radio's cable is plugged in and that no other program uses "
                               "the port, or put another port number into %1.")
                    .arg(QDir::toNativeSeparators(settingsPath()));
        return false;
    }

    // From here on nothing stops the start: a file that cannot be read leaves its table empty.
    scannerLink.sendCommand(trunkIdReportsOnCommand());
    scannerLink.sendCommand(reportsOnCommand());
    scannerLink.sendCommand(queryBanksCommand());
    data.layoutChannelGrid();
    data.layoutTrunkIdGrid();
    data.layoutBankGrid();
    data.loadBankFile();
    mainWindow->fillChoiceLists();
    // The radio has had the time the steps above took to answer "SB"; whatever came in
    // (the answers to "IDN" and "QUN" too) is decoded as one read.
    radio.decodeBankReply(scannerLink.readReply());
    data.layoutChannelGrid();
    filesWindow->show();
    filesWindow->repaint();
    data.setChannelGridHeadings();
    data.loadChannelFile();
    data.loadTrunkIdFile();
    radio.updateDisplay([](DisplayState& shown) { shown.mode = QStringLiteral("SCANNING"); });
    scannerLink.sendCommand(keyCommand(Key::Scan));
    filesWindow->close();
    mainWindow->show();
    // Nothing has processed events since the start, so the first tick comes after this.
    radio.polls().status.start();
    return true;
}

void MainController::applyPortSettings() {
    PollMode& polls = radio.polls();
    polls.status.stop();
    polls.search.stop();
    scannerLink.close();
    // A USB adapter may have come or gone since the start.
    showPortDevices();

    // A text that is not one of the list's entries leaves that setting as it was.
    PortSettings chosen = settings;
    const QString port = mainWindow->portList->currentText();
    if (port == QLatin1String("1") || port == QLatin1String("2")) {
        chosen.port = port.toInt();
        scannerLink.setPortNumber(chosen.port);
    }
    const QString speed = mainWindow->speedList->currentText();
    if (speed == QLatin1String("9600") || speed == QLatin1String("19200")) {
        chosen.speed = speed.toInt();
        scannerLink.setSettings(chosen.lineSettings());
    }

    if (!scannerLink.open()) {
        // The polls stay off until an Apply that works; the file keeps the last good values.
        emit problem(
            scannerLink.errorText() +
            QStringLiteral(".\nThe settings were not stored. Choose another port and press Apply again."));
        return;
    }
    polls.status.start();
    polls.search.start();
    settings = chosen;
    if (const QString failure = writePortSettings(settingsPath(), settings); !failure.isEmpty())
        emit problem(QStringLiteral("The port settings could not be stored in %1: %2.")
                         .arg(QDir::toNativeSeparators(settingsPath()), failure));
}

void MainController::bindGrids() {
    const std::pair<QTableView*, GridModel*> grids[] = {{mainWindow->channelGrid, &data.grid1},
                                                        {mainWindow->trunkIdGrid, &data.grid2},
                                                        {mainWindow->bankGrid, &data.grid3}};
    for (auto [view, grid] : grids) {
        view->setModel(grid);
        view->verticalHeader()->hide();
        connect(grid, &GridModel::columnWidthsChanged, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
        connect(grid, &QAbstractItemModel::modelReset, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
    }
}

void MainController::bindDisplay() {
    connect(&radio, &Scanner::displayChanged, this, &MainController::renderDisplay);
    mainWindow->installEventFilter(this);
    renderDisplay();
}

void MainController::renderDisplay() {
    const DisplayState& shown = radio.display();
    MainWindow& w = *mainWindow;
    FrontPanel& panel = *w.frontPanel;
    panel.channelDisplay->setText(shown.channel);
    panel.frequencyDisplay->setText(shown.frequency);
    panel.descriptionLine->setText(shown.description);
    panel.bankNameLine->setText(shown.bankName);
    w.delayLockoutPanel->setText(shown.delayLockout);
    w.modePanel->setText(shown.mode);
    w.bankNameHeading->setText(shown.bankNameHeading);
    w.setWindowTitle(shown.caption);
    if (const QColor colour = indicatorColour(shown.autoIndicator); colour.isValid())
        w.autoModeIndicator->setBackground(colour);
    for (int bank = 1; bank <= DisplayState::Banks; ++bank)
        panel.bankIndicator(bank)->setText(shown.bankIndicators[bank]);
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow.get() && event->type() == QEvent::WindowStateChange)
        radio.setWindowMinimized(mainWindow->isMinimized());
    if (watched == mainWindow.get() && event->type() == QEvent::Close && !confirmClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace scanwright
