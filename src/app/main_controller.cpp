/*
 * Owns the program's data, radio session, windows and page binders, and joins them by signals and
 * callbacks. The constructor only builds and connects; the start itself is loadMainWindow(), which
 * reads the port settings, opens the line if asked and loads the bank file, and then
 * finishStart(), which loads the other files, shows the main window and emits started(). Problems
 * met while loading are gathered in loadProblems and shown together at the end. Afterwards the
 * controller passes changes of the radio's line on to the gate and the window, and watches the
 * main window for closing and minimizing.
 */
#include "app/main_controller.h"

#include "app/activity_alerts.h"
#include "app/activity_page.h"
#include "app/clock_status_bar.h"
#include "app/control_gate.h"
#include "app/csv_binder.h"
#include "app/editor_binder.h"
#include "app/files_window.h"
#include "app/front_panel_binder.h"
#include "app/list_editing.h"
#include "app/program_files.h"
#include "app/rig_control_binder.h"
#include "app/search_binder.h"
#include "app/settings_binder.h"
#include "app/status_reporter.h"
#include "app/transfer_binder.h"
#include "app/welcome_binder.h"
#include "link/commands.h"
#include "link/scanner_link.h"
#include "link/serial_devices.h"
#include "link/serial_port.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>

namespace scanwright {

// Later members are given references to earlier ones: searchState and activity use radio, which
// uses radioSession and data. C++ initializes members in the order of their declaration, so the
// declarations must keep this order.
MainController::MainController(const QString& directory, std::unique_ptr<SerialPort> port,
                               LinkTimings timings)
    : data(directory)
    , radioSession(std::move(port), timings)
    , radio(radioSession, data)
    , searchState(radio, data)
    , activityStore(directory)
    , activity(radio, data, activityStore)
    , mainWindow(std::make_unique<MainWindow>())
    , filesWindow(std::make_unique<FilesWindow>())
    , answerWatch(radio)
    , radioConnection(radio, answerWatch)
    , status(std::make_unique<StatusReporter>(mainWindow->statusLine()))
    , gate(std::make_unique<ControlGate>(*mainWindow, radioSession)) {
    MainWindow& w = *mainWindow;
    connect(status.get(), &StatusReporter::problem, this, &MainController::problem);
    connect(status.get(), &StatusReporter::problemWithList, this, &MainController::problemWithList);
    // The settings binder comes first among the binders because the rig-control, transfer and
    // welcome binders are each handed a reference to it.
    settings = std::make_unique<SettingsBinder>(w.setUpArea(), radioConnection, radio, answerWatch, directory,
                                                settingsPath(), *gate, *status);
    editors = std::make_unique<EditorBinder>(w.editorsArea(), data, *filesWindow, *gate, *status, *this);
    frontPanel = std::make_unique<FrontPanelBinder>(w.frontPanelArea(), radio, data, *gate, *status);
    searchPage =
        std::make_unique<SearchBinder>(w.searchesArea(), searchState, directory, *gate, *status, *this);
    csv = std::make_unique<CsvBinder>(w.csvArea(), data, *status, *this);
    rigControlSetting = std::make_unique<RigControlBinder>(w.rigControlArea(), radio, *settings, *status);
    transfers = std::make_unique<TransferBinder>(w.transfersArea(), radioSession, radio, data, *gate, *status,
                                                 *settings, *this);
    const ListEditingArea lists = w.listEditingArea();
    editing = std::make_unique<ListEditing>(
        data, ListEditing::Lists{*lists.pageTabs, *lists.channelGrid, *lists.trunkIdGrid}, *lists.editMenu,
        [this](const QString& text) { status->say(text); },
        [this](const QString& text, const QList<ReportSection>& sections) {
            status->warnWithList(text, sections);
        },
        [this](const QString& question) { return askToClear(question); });
    // While a transfer reads or fills the tables, the Edit menu leaves them alone too.
    connect(gate.get(), &ControlGate::lineHeldChanged, editing.get(),
            [this](bool held) { editing->setEnabled(!held); });
    connect(&w, &MainWindow::aboutAsked, this, [this] { showAboutBox(mainWindow.get(), data.directory()); });
    connect(&w, &MainWindow::readHelpAsked, this, [this] { mainWindow->showHelp(data.directory()); });
    connect(&radioSession, &RadioSession::lineLost, this, &MainController::reportLineLost);
    connect(&searchState.log(), &HitLog::hitHeard, &activity, &ActivityRecorder::searchHit);
    connect(&activityStore, &ActivityStore::problem, status.get(), &StatusReporter::warn);
    activityStore.openExisting();
    alerts = std::make_unique<ActivityAlerts>(activity);
    // The stored alerts are put in before alertsChanged is connected, so taking them over cannot
    // send them back to be stored again.
    alerts->setAlerts(settings->programSettings().alertChannels, settings->programSettings().alertTalkgroups);
    connect(alerts.get(), &ActivityAlerts::alertsChanged, settings.get(), &SettingsBinder::keepAlerts);
    w.activity().bind(directory, activity, *alerts, radio, *status);
    // The callback looks at the recorder each time it is called: a carrier counts as present while
    // an activity is in progress.
    rigControlSetting->setCarrierDetector([this] { return activity.inProgress().has_value(); });
    // Made after the list editing, whose undo steps the last callback clears.
    welcoming = std::make_unique<WelcomeBinder>(w.welcomeArea(), data, radioSession, *settings, *gate,
                                                *status, [this] { editing->undoStack().clear(); });
    // openWelcome and startMessage are read when started() comes, not here, so values set between
    // construction and the end of the start still count.
    connect(this, &MainController::started, this, [this] {
        if (openWelcome)
            welcoming->show(startMessage);
    });
    connect(&radioSession, &RadioSession::refused, this, [this](const QString& message) {
        status->say(message + QStringLiteral(" Radio \u25B8 Connect, or Apply on the SetUp page, opens it."));
    });
    connect(&radioConnection, &RadioConnection::stateChanged, this, &MainController::showLineState);
    connect(&radioConnection, &RadioConnection::cameBack, this,
            [this](const QString& message) { status->keep(message); });
    // Lets eventFilter() see the window's close and state events before the window itself does.
    w.installEventFilter(this);
}

// A transfer still running ends here, while the window it reports to is still there: it leaves the
// radio as its normal end does.
MainController::~MainController() {
    radioSession.cancelAll();
}

QString MainController::settingsPath() const {
    return QDir(data.directory()).filePath(SettingsFileName);
}

LineSettings MainController::portSettings() const {
    return settings->portSettings();
}

const ProgramSettings& MainController::programSettings() const {
    return settings->programSettings();
}

void MainController::setSerialDevices(std::unique_ptr<SerialDeviceList> devices) {
    settings->setSerialDevices(std::move(devices));
}

RigControlServer& MainController::rigControl() {
    return rigControlSetting->server();
}

void MainController::allowRigControlForThisRun(quint16 port) {
    rigControlSetting->listenForThisRun(port);
}

void MainController::applyPortSettings() {
    settings->applyPortSettings();
}

bool MainController::isReadOnly() const {
    return gate->isReadOnly();
}

int MainController::startPort() const {
    return settings->portSettings().port;
}

const SerialDeviceList& MainController::serialDevices() const {
    return settings->serialDevices();
}

void MainController::chooseDevice(int port, const QString& device) {
    settings->chooseDevice(port, device);
}

// Can be called again after a failure. False leaves the reason in error; true means the start is
// under way, and with an open line it ends only later, when finishStart() has run.
bool MainController::loadMainWindow(LineAtStart line) {
    // Remembers whether the try before this one failed at the port, then clears the mark for this
    // one. Open fails and sets portFailed; a following call with Without finds triedBefore true,
    // keeps the failure's reason on show and watches for the device. Without as the first choice
    // finds it false and does not watch.
    const bool triedBefore = portFailed;
    portFailed = false;
    // Read afresh on each call, so a port number corrected in the file between two tries is used.
    const PortSettingsRead read = readPortSettings(settingsPath());
    // The port was not tried here, so portFailed stays false.
    if (!read.settings) {
        error = read.error;
        return false;
    }
    settings->usePortSettings(*read.settings);
    radioSession.setPortNumber(read.settings->port);
    radioSession.setBaudRate(read.settings->baud);
    if (line == LineAtStart::Open && !radioConnection.openLine()) {
        const QString hint = radioConnection.hint();
        // The connection's own hint, when it has one, takes the place of the general advice about
        // cable and port number.
        error =
            radioConnection.reason() + u'\n' +
            (hint.isEmpty() ? QStringLiteral("Check that the radio's cable is plugged in and that no other "
                                             "program uses the port, or put another port number into %1.")
                                  .arg(QDir::toNativeSeparators(settingsPath()))
                            : hint);
        portFailed = true;
        return false;
    }
    if (line == LineAtStart::Without) {
        // Asked for at once (--offline), the program does not look for the radio until the user opens
        // the line; after a port that would not open it watches for the device.
        radioConnection.setWatching(triedBefore);
        radioConnection.stayWithoutLine(triedBefore
                                            ? radioConnection.reason()
                                            : QStringLiteral("The program was opened without the radio."));
    }

    // From here on nothing stops the start: a file that cannot be read leaves its table empty and
    // is named once the window shows.
    if (radioConnection.isConnected())
        radioConnection.sendOpening();
    data.layoutChannelGrid();
    data.layoutTrunkIdGrid();
    data.layoutBankGrid();
    // Only the bank file is read at this point; the channels, trunk IDs and hit log wait for
    // finishStart().
    noteLoad(data.loadBankFile());
    mainWindow->fillChoiceLists();
    // Without a line there is no answer to wait for: finishStart() runs inside this call, so
    // started() is emitted before loadMainWindow() returns.
    if (!radioConnection.isConnected()) {
        finishStart(false);
        return true;
    }
    // Whatever came in until the bank answer (the answers to "IDN" and "QUN" too) is decoded as
    // one read.
    radioConnection.readOpening([this](bool answered) { finishStart(answered); });
    return true;
}

// Second half of the start, reached directly without a line or from readOpening() with one.
// `answered` is false in the first case and is only passed on to finishOpening().
void MainController::finishStart(bool answered) {
    data.layoutChannelGrid();
    filesWindow->show();
    // repaint() draws at once. A mere update() would wait for the event loop, which does not run
    // while the files below are loaded.
    filesWindow->repaint();
    data.setChannelGridHeadings();
    noteLoad(data.loadChannelFile());
    noteLoad(data.loadTrunkIdFile());
    if (const QString failure = searchState.log().load(); !failure.isEmpty())
        loadProblems << failure;
    // Looks for unfinished saves of all four data files; what it finds joins the load problems, so
    // the user gets one warning.
    if (const QString unfinished =
            unfinishedSavesMessage(unfinishedSaves({data.channelFilePath(), data.bankFilePath(),
                                                    data.trunkIdFilePath(), searchState.log().filePath()}));
        !unfinished.isEmpty())
        loadProblems << unfinished;
    radioConnection.finishOpening(answered);
    filesWindow->close();
    settings->showMainWindow();
    // The rig-control setting taken over from RigControl.ini is kept in Scanwright.ini from now on.
    const ProgramSettingsRead& settingsRead = settings->programSettingsRead();
    // Skipped when reading the settings met a problem.
    if (settingsRead.tookOverRigControl && settingsRead.problem.isEmpty())
        settings->storeProgramSettings(true);
    QStringList startMessages;
    // Empty messages are left out, so the joined text has no stray space; the start message comes
    // before the settings problem.
    for (const QString& message : {startMessage, settingsRead.problem})
        if (!message.isEmpty())
            startMessages << message;
    if (!startMessages.isEmpty())
        status->keep(startMessages.join(u' '));
    // A device chosen at the start that opened is kept for the next.
    if (radioConnection.isConnected())
        settings->storeProgramSettings();
    // Called directly, so the gate and the Connect offer match the line even if no stateChanged
    // came during the start.
    showLineState();
    rigControlSetting->start();
    startedUp = true;
    // The problems are shown as one warning with a blank line between them, ahead of started(),
    // which may open the welcome window. The list is then emptied so that nothing is named twice.
    if (!loadProblems.isEmpty())
        status->warn(loadProblems.join(QStringLiteral("\n\n")));
    loadProblems.clear();
    emit started();
}

// Collects a file's problem instead of showing it, since the main window is not up yet. An empty
// problem adds nothing; the sentence about the empty list is added only for a file in the state
// Unreadable.
void MainController::noteLoad(const LoadResult& result) {
    if (result.problem.isEmpty())
        return;
    QString text = result.problem;
    if (result.state == LoadResult::State::Unreadable)
        text += QStringLiteral(" Its list starts empty; saving it will ask before the file is replaced.");
    loadProblems << text;
}

// Three parts have to be told separately: the gate for the controls, the hit log for its file and
// the activity recorder for its writing. One left out would go on as in a normal run.
void MainController::openReadOnly(const QString& reason) {
    gate->setReadOnly(reason);
    searchState.log().leaveFileAlone();
    activity.setWriting(false);
    status->keep(QStringLiteral("Read-only: %1 Nothing is saved in that folder.").arg(reason));
}

void MainController::reportLineLost(const QString& message) {
    const QString text =
        message +
        QStringLiteral(" The program opens it again once the device is back; Radio \u25B8 Connect, or "
                       "Apply on the SetUp page, tries at once.");
    status->keep(text);
    status->warn(text);
}

// `why` stays empty while connected, and that empty text is what tells the gate that the line is
// not closed. The other two states give a reason and the way to open the line.
void MainController::showLineState() {
    QString why;
    switch (radioConnection.state()) {
    case RadioConnection::State::Connected:
        break;
    case RadioConnection::State::NotConnected:
        why =
            QStringLiteral("Not connected to the radio: %1 Radio \u25B8 Connect, or Apply on the SetUp page, "
                           "opens the line.")
                .arg(radioConnection.reason());
        break;
    case RadioConnection::State::Lost:
        why = QStringLiteral("The radio's line is lost: %1 Radio \u25B8 Connect, or Apply on the SetUp page, "
                             "opens it again.")
                  .arg(radioConnection.reason());
        break;
    }
    gate->setLineClosed(why);
    mainWindow->offerConnect(!radioConnection.isConnected());
}

void MainController::endWithoutQuestions() {
    // Before the start has shown the window there is no placement of the user's to keep.
    if (mainWindow->isVisible())
        settings->keepWindowPlacement();
    // exit() rather than quit(): quit() asks each window to close, which asks about unsaved lists, and
    // does nothing while a dialog of the start runs before the main event loop. exit() ends every
    // event loop there is, a dialog's too.
    QCoreApplication::exit(0);
}

// A state change is noted and goes on to the window. A close goes on only if confirmClose()
// agrees.
bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow.get() && event->type() == QEvent::WindowStateChange)
        radio.setWindowMinimized(mainWindow->isMinimized());
    if (watched == mainWindow.get() && event->type() == QEvent::Close) {
        if (!editors->confirmClose()) {
            // Both steps are needed: returning true keeps the event from the window, and ignoring
            // it tells Qt that the close was refused, so the window stays open.
            event->ignore();
            return true;
        }
        // Kept now, while the window is still open, and only once the close is agreed.
        settings->keepWindowPlacement();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace scanwright
