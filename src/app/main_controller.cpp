#include "app/main_controller.h"

#include "app/caption_button.h"
#include "app/channel_entry.h"
#include "app/clock_status_bar.h"
#include "app/device_choice_list.h"
#include "app/display_field.h"
#include "app/files_window.h"
#include "app/front_panel.h"
#include "app/list_editing.h"
#include "app/program_files.h"
#include "app/twips.h"
#include "link/commands.h"
#include "link/scanner_link.h"
#include "link/serial_devices.h"
#include "radio/start_up.h"
#include "rigctl/rig_control_server.h"
#include "rigctl/scanner_rig.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace scanwright {

namespace {

// The view shows grid row 0 as its header, so only the column widths need carrying over; a
// column is never narrower than its heading.
void applyColumnWidths(QTableView& view, const GridModel& grid) {
    for (int column = 0; column < grid.columns(); ++column) {
        const int twips = grid.columnWidthTwips(column);
        if (twips >= 0)
            view.setColumnWidth(column,
                                std::max(fromTwips(twips), view.horizontalHeader()->sectionSizeHint(column)));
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

// Writing a text repaints the field (and the faceplate under it) even when the text stays the
// same; a display change mostly touches one or two of the fields, so only those are written.
template <typename Field> void showText(Field& field, const QString& text) {
    if (field.text() != text)
        field.setText(text);
}

} // namespace

MainController::MainController(const QString& directory, std::unique_ptr<SerialPort> port,
                               LinkTimings timings)
    : data(directory)
    , radioSession(std::move(port), timings)
    , radio(radioSession, data)
    , searchState(radio, data)
    , mainWindow(std::make_unique<MainWindow>())
    , filesWindow(std::make_unique<FilesWindow>())
    , answerWatch(radio)
    , settingsRead(readProgramSettings(directory))
    , ownSettings(settingsRead.settings)
    , storedSettings(settingsRead.settings) {
    radioSession.setChosenDevices(ownSettings.portDevices);
    bindGrids();
    bindDisplay();
    bindFrontPanel();
    bindEditors();
    editing = std::make_unique<ListEditing>(
        data, ListEditing::Lists{*mainWindow->pageTabs, *mainWindow->channelGrid, *mainWindow->trunkIdGrid},
        *mainWindow->editMenu,
        [this](const QString& text) { mainWindow->clockStatusBar->showMessage(text, StatusMessageMs); },
        [this](const QString& text, const QList<ReportSection>& sections) {
            emit problemWithList(text, sections);
        },
        [this](const QString& question) { return askToClear(question); });
    bindSearches();
    bindCsv();
    bindRigControl();
    bindTransfers();
    connect(mainWindow->applyPortButton, &QAbstractButton::clicked, this, &MainController::applyPortSettings);
    connect(mainWindow->aboutAction, &QAction::triggered, this,
            [this] { showAboutBox(mainWindow.get(), data.directory()); });
    connect(&radioSession, &RadioSession::lineLost, this, &MainController::reportLineLost);
    connect(&radioSession, &RadioSession::longOperationChanged, this,
            [this](bool running) { enableRadioControls(!running); });
    bindSettings();
}

// A transfer still running ends here, while the window it reports to is still there: it leaves the
// radio as its normal end does.
MainController::~MainController() {
    radioSession.cancelAll();
}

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
    if (!radioSession.open(settings.port, settings.lineSettings())) {
        const QString hint = radioSession.openHint();
        error =
            radioSession.errorText() + u'.' + u'\n' +
            (hint.isEmpty() ? QStringLiteral("Check that the radio's cable is plugged in and that no other "
                                             "program uses the port, or put another port number into %1.")
                                  .arg(QDir::toNativeSeparators(settingsPath()))
                            : hint);
        return false;
    }

    // From here on nothing stops the start: a file that cannot be read leaves its table empty and
    // is named once the window shows.
    sendOpeningCommands(radio);
    data.layoutChannelGrid();
    data.layoutTrunkIdGrid();
    data.layoutBankGrid();
    noteLoad(data.loadBankFile());
    mainWindow->fillChoiceLists();
    // Whatever came in until the bank answer (the answers to "IDN" and "QUN" too) is decoded as
    // one read.
    readOpeningBanks(radio, [this](bool answered) {
        answerWatch.openingRead(answered);
        finishStart(answered);
    });
    return true;
}

void MainController::finishStart(bool answered) {
    data.layoutChannelGrid();
    filesWindow->show();
    filesWindow->repaint();
    data.setChannelGridHeadings();
    noteLoad(data.loadChannelFile());
    noteLoad(data.loadTrunkIdFile());
    loadHitLog();
    // A radio that has not answered is not known to scan: the mode panel does not say so.
    radio.runOnLine([this, answered](ScannerLink& line) {
        if (answered)
            radio.updateDisplay([](DisplayState& shown) { shown.mode = QStringLiteral("SCANNING"); });
        line.sendCommand(keyCommand(Key::Scan));
    });
    filesWindow->close();
    showMainWindow();
    // The rig-control setting taken over from RigControl.ini is kept in Scanwright.ini from now on.
    if (settingsRead.tookOverRigControl && settingsRead.problem.isEmpty())
        storeProgramSettings(true);
    QStringList startMessages;
    for (const QString& message : {startMessage, settingsRead.problem})
        if (!message.isEmpty())
            startMessages << message;
    if (!startMessages.isEmpty())
        mainWindow->clockStatusBar->showMessage(startMessages.join(u' '));
    // A line lost during the start stays quiet until Apply opens it again.
    if (radioSession.isOpen())
        radio.polls().status.start();
    startRigControl();
    startedUp = true;
    if (!loadProblems.isEmpty())
        emit problem(loadProblems.join(QStringLiteral("\n\n")));
    loadProblems.clear();
    emit started();
}

void MainController::noteLoad(const LoadResult& result) {
    if (result.problem.isEmpty())
        return;
    QString text = result.problem;
    if (result.state == LoadResult::State::Unreadable)
        text += QStringLiteral(" Its list starts empty; saving it will ask before the file is replaced.");
    loadProblems << text;
}

void MainController::applyPortSettings() {
    PollMode& polls = radio.polls();
    // The search poll would take the channel replies of ordinary scanning for search hits: it comes
    // back only when a search was running.
    const bool searching = polls.search.isActive();
    polls.status.stop();
    polls.search.stop();
    // Whatever held the line or waited for it ends here (cancelled), before the port closes.
    radioSession.close();
    // A text that is not one of the list's entries leaves that setting as it was.
    PortSettings chosen = settings;
    const QString port = mainWindow->portList->currentText();
    if (port == QLatin1String("1") || port == QLatin1String("2"))
        chosen.port = port.toInt();
    // The device chosen in the list belongs to the port number from now on.
    QMap<int, QString> devices = ownSettings.portDevices;
    // While the environment names the device, the list offers no choice and the stored one stays.
    if (mainWindow->portDeviceList->isEnabled()) {
        if (const QString device = mainWindow->portDeviceList->currentData().toString(); device.isEmpty())
            devices.remove(chosen.port);
        else
            devices.insert(chosen.port, device);
    }
    radioSession.setChosenDevices(devices);
    radioSession.setPortNumber(chosen.port);
    const QString speed = mainWindow->speedList->currentText();
    if (speed == QLatin1String("9600") || speed == QLatin1String("19200")) {
        chosen.speed = speed.toInt();
        radioSession.setSettings(chosen.lineSettings());
    }

    answerWatch.restart();
    if (!radioSession.reopen()) {
        // The polls stay off until an Apply that works; the file keeps the last good values.
        const QString hint = radioSession.openHint();
        emit problem(
            radioSession.errorText() + QStringLiteral(".\n") + (hint.isEmpty() ? QString() : hint + u' ') +
            QStringLiteral("The settings were not stored. Choose another port and press Apply again."));
        return;
    }
    mainWindow->clockStatusBar->clearMessage();
    // A radio that was switched off or restarted meanwhile has its reports off and may have other banks
    // on: it is told what the start tells it, and its bank answer lights the indicators.
    sendOpeningCommands(radio);
    readOpeningBanks(radio, [this](bool answered) { answerWatch.openingRead(answered); });
    polls.status.start();
    PollMode::setOn(polls.search, searching);
    settings = chosen;
    ownSettings.portDevices = devices;
    if (isReadOnly())
        return;
    storeProgramSettings();
    if (const QString failure = writePortSettings(settingsPath(), settings); !failure.isEmpty())
        emit problem(QStringLiteral("The port settings could not be stored in %1: %2.")
                         .arg(QDir::toNativeSeparators(settingsPath()), failure));
}

void MainController::openReadOnly(const QString& reason) {
    readOnlyReason = reason;
    searchState.log().leaveFileAlone();
    restWritingControls();
    mainWindow->clockStatusBar->showMessage(
        QStringLiteral("Read-only: %1 Nothing is saved in that folder.").arg(reason));
}

void MainController::restWritingControls() {
    if (!isReadOnly())
        return;
    MainWindow& w = *mainWindow;
    const QString why = QStringLiteral("Read-only: %1").arg(readOnlyReason);
    for (CaptionButton* control : {w.saveChannelFileButton, w.saveTrunkIdFileButton, w.updateBankButton,
                                   w.saveFrequencyHitsButton, w.saveIdHitsButton}) {
        control->setEnabled(false);
        control->setToolTip(why);
    }
}

void MainController::reportLineLost(const QString& message) {
    mainWindow->clockStatusBar->showMessage(message);
    emit problem(message);
}

void MainController::enableRadioControls(bool enabled) {
    MainWindow& w = *mainWindow;
    const QList<QWidget*> controls = {
        w.frontPanel,           w.tuneFrequencyButton,    w.gotoChannelButton,    w.autoModeButton,
        w.uploadChannelsButton, w.downloadChannelsButton, w.allBanksOnButton,     w.unlockAllChannelsButton,
        w.applyPortButton,      w.applyPriorityButton,    w.uploadTrunkIdsButton, w.downloadTrunkIdsButton,
        w.manualSearchButton,   w.serviceSearchButton,    w.idSearchButton,       w.idTrunkButton,
        w.idResumeButton,       w.idHoldButton,           w.frequencyHoldButton,  w.frequencyLockOutButton,
        w.stepUpButton,         w.stepDownButton};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void MainController::bindGrids() {
    const std::pair<QTableView*, GridModel*> grids[] = {{mainWindow->channelGrid, &data.channelGrid},
                                                        {mainWindow->trunkIdGrid, &data.trunkIdGrid},
                                                        {mainWindow->bankGrid, &data.bankGrid}};
    data.channelGrid.setCellMark(markUnreadableFrequency);
    for (auto [view, grid] : grids) {
        view->setModel(grid);
        view->verticalHeader()->hide();
        connect(grid, &GridModel::columnWidthsChanged, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
        connect(grid, &QAbstractItemModel::modelReset, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
        connect(grid, &QAbstractItemModel::headerDataChanged, view,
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
    showText(*panel.channelDisplay, shown.channel);
    showText(*panel.frequencyDisplay, shown.frequency);
    showText(*panel.descriptionLine, shown.description);
    showText(*panel.bankNameLine, shown.bankName);
    showText(*w.delayLockoutPanel, shown.delayLockout);
    showText(*w.modePanel, shown.mode);
    showText(*w.bankNameHeading, shown.bankNameHeading);
    if (w.windowTitle() != shown.caption)
        w.setWindowTitle(shown.caption);
    if (const QColor colour = indicatorColour(shown.autoIndicator);
        colour.isValid() && w.autoModeIndicator->background() != colour)
        w.autoModeIndicator->setBackground(colour);
    for (int bank = 1; bank <= DisplayState::Banks; ++bank)
        showText(*panel.bankIndicator(bank), shown.bankIndicators[bank]);
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow.get() && event->type() == QEvent::WindowStateChange)
        radio.setWindowMinimized(mainWindow->isMinimized());
    if (watched == mainWindow.get() && event->type() == QEvent::Close) {
        if (!confirmClose()) {
            event->ignore();
            return true;
        }
        keepWindowPlacement();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace scanwright
