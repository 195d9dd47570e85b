#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace scanwright {

class ControlGate;
class Database;
struct WelcomeArea;
class RadioSession;
class SettingsBinder;
class StatusReporter;
class WelcomeWindow;

// What the welcome window's three choices do. Connect the radio ties the device chosen to the port
// number of the SetUp page and applies it as Apply does. The simulated radio is started by the program
// (the starter main gives) and the line opened on it. The sample lists are copied from the folder
// installed with the program into the data folder and loaded, only where they replace nothing: a data
// folder that holds one of the three data files, or lists with changes not saved, keep them.
class WelcomeBinder : public QObject {
    Q_OBJECT
public:
    // The three data files the samples hold.
    static const QStringList SampleFiles;

    WelcomeBinder(const WelcomeArea& area, Database& data, const RadioSession& session,
                  SettingsBinder& settings, const ControlGate& gate, StatusReporter& status,
                  std::function<void()> forgetEditSteps);
    ~WelcomeBinder() override;

    // Opens the window, or brings it to the front, with `note` above the choices ("" for none).
    void show(const QString& note = {});
    // The window once shown, nullptr before.
    WelcomeWindow* window() const { return welcome; }

    // Where the sample lists are; the folder installed with the program unless replaced.
    void setSamplesFolder(const QString& folder) { samplesFolder = folder; }
    // Starts the simulated radio and points the port numbers at it; "" when it runs, else why not.
    void setSimulatedRadioStarter(std::function<QString()> starter) { startSimulator = std::move(starter); }

    // Copies the sample lists into the data folder and loads them; "" when done, else why not.
    QString startFromSamples();
    // Why the sample lists cannot be copied now, "" when they can.
    QString samplesProblem() const;

private:
    void fillDevices();
    void showPermissionHint();
    void connectRadio(const QString& device);
    void trySimulatedRadio();

    QWidget* mainWindow;
    Database& data;
    const RadioSession& session;
    SettingsBinder& settings;
    const ControlGate& gate;
    StatusReporter& status;
    std::function<void()> forgetEditSteps;
    std::function<QString()> startSimulator;
    QString samplesFolder;
    WelcomeWindow* welcome = nullptr;
};

} // namespace scanwright
