#pragma once

#include "app/port_settings.h"
#include "app/program_settings.h"
#include "app/window_areas.h"

#include <QObject>

#include <memory>

namespace scanwright {

class AnswerWatch;
class ControlGate;
class RadioConnection;
class RadioSession;
class Scanner;
class SerialDeviceList;
class StatusReporter;

// The SetUp page's port, speed and device with Apply, the panel that says whether the radio answers,
// and the program's own settings (Scanwright.ini): the devices chosen for the port numbers, the
// window's place, the rig-control setting.
class SettingsBinder : public QObject {
    Q_OBJECT
public:
    // Scanwright.ini is looked for in `directory`; the port and the speed are kept in `portFile`.
    SettingsBinder(SetUpArea area, RadioConnection& connection, Scanner& radio, AnswerWatch& answers,
                   const QString& directory, const QString& portFile, const ControlGate& gate,
                   StatusReporter& status);
    ~SettingsBinder() override;

    // What the program last stored or started with.
    const LineSettings& portSettings() const { return port; }
    void usePortSettings(const LineSettings& settings) { port = settings; }
    // Apply: reopens the link with the port and speed chosen in the lists, runs the opening of the start
    // (RadioConnection) and stores them for the next start.
    void applyPortSettings();
    // Radio > Connect: opens the line with the settings in use and runs the opening of the start.
    void connectRadio();
    // The device for port number `port` from now on (stored once a start or an Apply opens it).
    void chooseDevice(int port, const QString& device);
    const SerialDeviceList& serialDevices() const { return *serialDeviceList; }

    // Scanwright.ini as it was read at start, and the settings as they are now.
    const ProgramSettingsRead& programSettingsRead() const { return settingsRead; }
    const ProgramSettings& programSettings() const { return own; }
    // Scanwright.ini, replaced when the settings differ from what it holds (not while read-only).
    void storeProgramSettings(bool evenUnchanged = false);
    // The channels and talkgroups the Activity page announces, kept in Scanwright.ini.
    void keepAlerts(const QList<int>& channels, const QStringList& talkgroups);
    void keepRigControl(const RigControlSettings& settings);
    void keepTransferQuestions(const TransferQuestions& questions);

    // Where the SetUp page learns which serial devices there are; the system's unless replaced.
    void setSerialDevices(std::unique_ptr<SerialDeviceList> devices);
    // The SetUp page's device list, filled with the devices there are now, showing the one the port
    // number in the port list uses.
    void showPortDevices();
    // The SetUp page's device list as showPortDevices last filled it.
    const DeviceChoiceList& portDevices() const;
    // Chooses `device` in the SetUp page's device list (where the list may change), shows the SetUp page
    // and applies the port settings.
    void applyDevice(const QString& device);

    // The window as Scanwright.ini keeps it: taken on close, put back on start.
    void keepWindowPlacement();
    // Shows the main window where and as Scanwright.ini says it was.
    void showMainWindow();

private:
    void showAnswering();
    // What the window says when the line would not open; "" when it opened.
    QString openFailure(const QString& then) const;

    SetUpArea area;
    RadioConnection& connection;
    RadioSession& session;
    AnswerWatch& answers;
    const QString directory;
    const QString portFile;
    const ControlGate& gate;
    StatusReporter& status;
    std::unique_ptr<SerialDeviceList> serialDeviceList;
    LineSettings port;
    ProgramSettingsRead settingsRead;
    ProgramSettings own;
    ProgramSettings stored;
};

} // namespace scanwright
