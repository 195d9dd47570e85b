#pragma once

#include "activity/activity_recorder.h"
#include "activity/activity_store.h"
#include "app/list_report.h"
#include "app/main_window.h"
#include "app/port_settings.h"
#include "app/program_settings.h"
#include "app/prompts.h"
#include "db/data_store.h"
#include "radio/answer_watch.h"
#include "radio/radio_connection.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/searches.h"

#include <QObject>

#include <memory>

namespace scanwright {

class ActivityAlerts;
class ControlGate;
class CsvBinder;
class EditorBinder;
class FilesWindow;
class ListEditing;
class FrontPanelBinder;
class RigControlBinder;
class RigControlServer;
class SearchBinder;
class SerialDeviceList;
class SettingsBinder;
class StatusReporter;
class TransferBinder;
class WelcomeBinder;

// Owns the program's state for its whole life (the database, the link, the scanner with its polls)
// and the main window that shows it, runs the start-up sequence, and makes one binder for each area of
// the window, which runs the operations that area's controls trigger. The questions the binders ask
// the user are the Prompts hooks, which tests replace to answer for the user.
class MainController : public QObject, public Prompts {
    Q_OBJECT
public:
    static inline const QString SettingsFileName = QStringLiteral("Zuzurivu.ini");

    // The data files and Zuzurivu.ini are looked for in `directory`; the radio is reached
    // through `port`.
    MainController(const QString& directory, std::unique_ptr<SerialPort> port, LinkTimings timings = {});
    ~MainController() override;

    // How the start treats the radio's line: opens it, or leaves it closed (the window works without the
    // radio; `--offline`, or the user's choice when the port would not open).
    enum class LineAtStart { Open, Without };

    // The start-up sequence. False when it had to stop before the window could be shown:
    // errorText() then says what is wrong and what to do, and nothing has been shown;
    // lineWouldNotOpen() says whether it was the radio's port (the start can then go on without it).
    // Once the radio has answered which banks are on (or the reply limit has passed) the rest of the
    // start runs and the window shows; started() says so. With the answer already there, or without
    // the line, that happens before this returns.
    bool loadMainWindow(LineAtStart line = LineAtStart::Open);
    bool lineWouldNotOpen() const { return portFailed; }
    bool hasStarted() const { return startedUp; }
    QString errorText() const { return error; }

    // Apply on the SetUp page: reopens the link with the port and speed chosen in the lists, tells the
    // radio what the start tells it ("IDN", "QUN", "SB": its reports on, its banks lit) and stores them
    // for the next start.
    void applyPortSettings();
    // The radio's line: open, not connected or lost; Connect and the reconnect watch.
    RadioConnection& connection() { return radioConnection; }
    // The device chosen for port number `port` before the start opens it (the start's "Choose Device…").
    void chooseDevice(int port, const QString& device);
    // The start's port number, as Zuzurivu.ini gives it (1 before it was read).
    int startPort() const;
    // The serial devices there are now, as the SetUp page lists them.
    const SerialDeviceList& serialDevices() const;

    MainWindow& window() { return *mainWindow; }
    Database& database() { return data; }
    RadioSession& session() { return radioSession; }
    Scanner& scanner() { return radio; }
    Searches& searches() { return searchState; }
    ActivityRecorder& activityLog() { return activity; }
    ActivityAlerts& activityAlerts() { return *alerts; }
    // What the program last stored or started with.
    LineSettings portSettings() const;
    // The program's own settings (Scanwright.ini) as they are now.
    const ProgramSettings& programSettings() const;
    // Whether the radio answers, as the status bar shows it.
    AnswerWatch& answers() { return answerWatch; }
    // Where the SetUp page learns which serial devices there are; the system's unless replaced.
    void setSerialDevices(std::unique_ptr<SerialDeviceList> devices);

    // The rig-control server; whether it listens follows the SetUp page's setting.
    RigControlServer& rigControl();
    // Lets rig-control programs tune the radio through 127.0.0.1:port (0: a free port) until the
    // program ends, whatever the stored setting; the setting itself is not changed.
    void allowRigControlForThisRun(quint16 port);

    // A message the status bar shows once the window shows (a first start in a new data folder).
    void showOnStart(const QString& message) { startMessage = message; }
    // The first start in a new data folder: the welcome window opens once the window shows, with the
    // message of showOnStart.
    void welcomeOnStart() { openWelcome = true; }
    // The welcome window's choices; Help, Welcome opens it again.
    WelcomeBinder& welcome() { return *welcoming; }

    // Another program holds the data folder (`reason` says which): this one shows and edits the lists
    // as usual but writes none of the folder's files. Save File, the bank editor's Update and Save List
    // rest, the hit log is left alone, and the port and rig-control settings are not stored.
    void openReadOnly(const QString& reason);
    bool isReadOnly() const;

    // Undo and Redo, Cut, Copy, Paste, Delete, moving and sorting in the lists (the Edit menu).
    ListEditing& listEditing() { return *editing; }

    // The session is ending (SIGTERM, Ctrl+C): the program ends as Exit does but asks nothing, so
    // unsaved changes to the lists are dropped. A window that shows keeps its place for the next start.
    void endWithoutQuestions();

signals:
    // Something failed that the user should hear about, in plain words.
    void problem(const QString& text);
    // The same with lists that may be long (the rows an import could not use): the message shows the
    // first entries and the rest in a scrollable list (ListReport).
    void problemWithList(const QString& text, const QList<ReportSection>& sections);
    // The start-up sequence has ended and the main window shows.
    void started();

private:
    // The start-up steps after the radio's bank answer.
    void finishStart(bool answered);
    // A data file that could not be read, or lines of it that were not kept, are told once the
    // window shows.
    void noteLoad(const LoadResult& result);
    // The line failed: said once, in the status bar and in a message.
    void reportLineLost(const QString& message);
    // The line's state as the window shows it: the controls that send to the radio rest while it is
    // not open.
    void showLineState();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString settingsPath() const;

    Database data;
    RadioSession radioSession;
    Scanner radio;
    Searches searchState;
    ActivityStore activityStore;
    ActivityRecorder activity;
    std::unique_ptr<ActivityAlerts> alerts;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<FilesWindow> filesWindow;
    AnswerWatch answerWatch;
    RadioConnection radioConnection;
    std::unique_ptr<StatusReporter> status;
    std::unique_ptr<ControlGate> gate;
    std::unique_ptr<SettingsBinder> settings;
    std::unique_ptr<FrontPanelBinder> frontPanel;
    std::unique_ptr<EditorBinder> editors;
    std::unique_ptr<SearchBinder> searchPage;
    std::unique_ptr<CsvBinder> csv;
    std::unique_ptr<RigControlBinder> rigControlSetting;
    std::unique_ptr<TransferBinder> transfers;
    std::unique_ptr<ListEditing> editing;
    std::unique_ptr<WelcomeBinder> welcoming;
    QString error;
    QStringList loadProblems;
    QString startMessage;
    bool startedUp = false;
    bool openWelcome = false;
    bool portFailed = false;
};

} // namespace scanwright
