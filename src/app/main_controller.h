#pragma once

#include "app/list_report.h"
#include "app/main_window.h"
#include "app/port_settings.h"
#include "app/program_settings.h"
#include "db/data_store.h"
#include "radio/answer_watch.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/searches.h"

#include <QObject>

#include <functional>
#include <memory>

namespace scanwright {

class FilesWindow;
class ListEditing;
class RigControlServer;
class ScannerRig;
class SerialDeviceList;
struct TransferRequest;

// Owns the program's state for its whole life (the database, the link, the scanner with its
// polls) and the main window that shows it, and runs the operations the window's controls
// trigger.
class MainController : public QObject {
    Q_OBJECT
public:
    static inline const QString SettingsFileName = QStringLiteral("Zuzurivu.ini");
    // How long a message stays in the status bar: long enough to be read.
    static constexpr int StatusMessageMs = 8000;

    // The data files and Zuzurivu.ini are looked for in `directory`; the radio is reached
    // through `port`.
    MainController(const QString& directory, std::unique_ptr<SerialPort> port, LinkTimings timings = {});
    ~MainController() override;

    // The start-up sequence. False when it had to stop before the window could be shown:
    // errorText() then says what is wrong and what to do, and nothing has been shown. Once the
    // radio has answered which banks are on (or the reply limit has passed) the rest of the
    // start runs and the window shows; started() says so. With the answer already there, that
    // happens before this returns.
    bool loadMainWindow();
    bool hasStarted() const { return startedUp; }
    QString errorText() const { return error; }

    // Apply on the SetUp page: reopens the link with the port and speed chosen in the lists, tells the
    // radio what the start tells it ("IDN", "QUN", "SB": its reports on, its banks lit) and stores them
    // for the next start.
    void applyPortSettings();

    MainWindow& window() { return *mainWindow; }
    Database& database() { return data; }
    RadioSession& session() { return radioSession; }
    Scanner& scanner() { return radio; }
    Searches& searches() { return searchState; }
    // What the program last stored or started with.
    PortSettings portSettings() const { return settings; }
    // The program's own settings (Scanwright.ini) as they are now.
    const ProgramSettings& programSettings() const { return ownSettings; }
    // Whether the radio answers, as the status bar shows it.
    AnswerWatch& answers() { return answerWatch; }
    // Where the SetUp page learns which serial devices there are; the system's unless replaced.
    void setSerialDevices(std::unique_ptr<SerialDeviceList> devices);

    // The rig-control server; whether it listens follows the SetUp page's setting.
    RigControlServer& rigControl() { return *rigServer; }
    // Lets rig-control programs tune the radio through 127.0.0.1:port (0: a free port) until the
    // program ends, whatever the stored setting; the setting itself is not changed.
    void allowRigControlForThisRun(quint16 port);

    // A message the status bar shows once the window shows (a first start in a new data folder).
    void showOnStart(const QString& message) { startMessage = message; }

    // The channel table now differs from Pro2052.scb (a download filled it): closing the window
    // asks before the change is lost, as after an edit.

    // Another program holds the data folder (`reason` says which): this one shows and edits the lists
    // as usual but writes none of the folder's files. Save File, the bank editor's Update and Save List
    // rest, the hit log is left alone, and the port and rig-control settings are not stored.
    void openReadOnly(const QString& reason);
    bool isReadOnly() const { return !readOnlyReason.isEmpty(); }

    enum class SaveChoice { Save, Discard, Cancel };
    // Asks whether to save the tables before the window closes; a message box unless replaced
    // (tests answer for the user).
    std::function<SaveChoice(const QString& question)> askToSave;
    // Says why the report was not printed and asks for a PDF file to save it in instead; ""
    // when the user wants none. A message box and a file dialog unless replaced.
    std::function<QString(const QString& reason)> askReportPdf;
    // Asks whether a data file that could not be read at start-up, or that another program has
    // changed since, may be replaced by the list as it is now; a message box unless replaced.
    std::function<bool(const QString& question)> askToReplace;
    // Asks whether to close the window and lose changes that cannot be saved (the program is
    // read-only); a message box unless replaced.
    std::function<bool(const QString& question)> askToDiscard;
    // Asks where to export the hit log, starting from `suggested`; "" when the user wants none. A file
    // dialog unless replaced.
    std::function<QString(const QString& suggested)> askHitLogExportPath;
    // Asks where to write the channel list as CSV, suggesting a file; "" when the user wants none.
    // A file dialog unless replaced.
    std::function<QString(const QString& suggested)> askCsvExportPath;
    // Asks which CSV channel list to import; "" when the user wants none. A file dialog unless replaced.
    std::function<QString()> askCsvImportPath;
    // Asks whether to clear the rows selected in a list; a message box unless replaced.
    std::function<bool(const QString& question)> askToClear;

    // Undo and Redo, Cut, Copy, Paste, Delete, moving and sorting in the lists (the Edit menu).
    ListEditing& listEditing() { return *editing; }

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
    // The line failed: said once in the status bar and in a message.
    void reportLineLost(const QString& message);
    // While a transfer or a search holds the line, the controls that would send to the radio rest.
    void enableRadioControls(bool enabled);
    void bindGrids();
    void bindDisplay();
    void renderDisplay();
    // The SetUp page's device list, filled with the devices there are now, showing the one the port
    // number in the port list uses (settings_binding.cpp).
    void showPortDevices();
    void bindSettings();
    void showAnswering();
    // Scanwright.ini, replaced when the settings differ from what it holds (not while read-only).
    void storeProgramSettings(bool evenUnchanged = false);
    // The window as Scanwright.ini keeps it: taken on close, put back on start.
    void keepWindowPlacement();
    // Shows the main window where and as Scanwright.ini says it was.
    void showMainWindow();
    // The front panel's keys, tuning and going to a channel (front_panel_binding.cpp).
    void bindFrontPanel();
    // The channel, bank and trunk ID editors, Save File, New File and Print (editor_binding.cpp).
    void bindEditors();
    // Upload and download of channels and trunk IDs, the priority channel (transfer_binding.cpp).
    void bindTransfers();
    // A transfer started from the window: its progress window, its end said (transfer_binding.cpp).
    using RunTransfer = std::function<void(TransferRequest& request, const QString& title,
                                           const std::function<QString(int done, int total)>& stopping)>;
    // Compare with Radio, Upload Changes and the compare window (transfer_binding.cpp).
    void bindSync(const RunTransfer& run);
    // While a transfer runs, the tables cannot be changed or saved (transfer_binding.cpp).
    void enableTableEditing(bool enabled);
    // Asked before the window closes; false keeps it open (editor_binding.cpp).
    bool confirmClose();
    // True when the data file may be written: the program is not read-only, and the file is as the
    // program read it, or the user agrees to replace the one that could not be read or that another
    // program has changed since.
    bool mayReplace(const QString& path);
    // The controls that write the data folder's files rest while the program is read-only.
    void restWritingControls();
    // The Search page and the Auto Mode button (search_binding.cpp).
    void bindSearches();
    // Reads the hit log at start; says so when it cannot (search_binding.cpp).
    void loadHitLog();
    void saveHitList(const HitList& list, QListView& view);
    void exportHitLog();
    // Export CSV… and Import CSV… on the "Frequencies" page (csv_binding.cpp).
    void bindCsv();
    void exportCsv();
    void importCsv();
    // The rig-control server and its setting on the SetUp page (rig_control_binding.cpp).
    void bindRigControl();
    // Listens as the SetUp page says, unless something already made it listen.
    void startRigControl();
    void applyRigControl(bool enabled, quint16 port);
    // The two Save File buttons; false, with the reason told, when the file was not written.
    bool saveChannels();
    bool saveTrunkIds();
    void printChannelReport();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString settingsPath() const;

    Database data;
    RadioSession radioSession;
    Scanner radio;
    Searches searchState;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ListEditing> editing;
    std::unique_ptr<FilesWindow> filesWindow;
    std::unique_ptr<ScannerRig> rigRadio;
    std::unique_ptr<RigControlServer> rigServer;
    std::unique_ptr<SerialDeviceList> serialDevices;
    AnswerWatch answerWatch;
    PortSettings settings;
    ProgramSettingsRead settingsRead;
    ProgramSettings ownSettings;
    ProgramSettings storedSettings;
    QString error;
    QStringList loadProblems;
    QString readOnlyReason;
    QString startMessage;
    bool startedUp = false;
};

} // namespace scanwright
