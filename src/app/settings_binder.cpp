#include "app/settings_binder.h"

#include "app/caption_button.h"
#include "app/control_gate.h"
#include "app/device_choice_list.h"
#include "app/display_field.h"
#include "app/status_reporter.h"
#include "link/port_names.h"
#include "link/serial_devices.h"
#include "radio/answer_watch.h"
#include "radio/radio_connection.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>

namespace scanwright {

SettingsBinder::SettingsBinder(SetUpArea area, RadioConnection& connection, Scanner& radio,
                               AnswerWatch& answers, const QString& directory, const QString& portFile,
                               const ControlGate& gate, StatusReporter& status)
    : area(area)
    , connection(connection)
    , session(radio.session())
    , answers(answers)
    , directory(directory)
    , portFile(portFile)
    , gate(gate)
    , status(status)
    , serialDeviceList(std::make_unique<SystemSerialDevices>())
    , settingsRead(readProgramSettings(directory))
    , own(settingsRead.settings)
    , stored(settingsRead.settings) {
    session.setChosenDevices(own.portDevices);
    connect(area.applyPortButton, &QAbstractButton::clicked, this, &SettingsBinder::applyPortSettings);
    connect(area.connectAction, &QAction::triggered, this, &SettingsBinder::connectRadio);
    connect(area.portDeviceList, &DeviceChoiceList::aboutToOpen, this, &SettingsBinder::showPortDevices);
    connect(area.portList, &QComboBox::currentTextChanged, this, &SettingsBinder::showPortDevices);
    connect(&answers, &AnswerWatch::changed, this, &SettingsBinder::showAnswering);
    showPortDevices();
    showAnswering();
}

SettingsBinder::~SettingsBinder() = default;

void SettingsBinder::applyPortSettings() {
    // Whatever held the line or waited for it ends here (cancelled), before the port closes.
    session.close();
    // A text that is not one of the list's entries leaves that setting as it was.
    LineSettings chosen = port;
    const QString shownPort = area.portList->currentText();
    if (shownPort == QLatin1String("1") || shownPort == QLatin1String("2"))
        chosen.port = shownPort.toInt();
    // The device chosen in the list belongs to the port number from now on.
    QMap<int, QString> devices = own.portDevices;
    // While the environment names the device, the list offers no choice and the stored one stays.
    if (area.portDeviceList->isEnabled()) {
        if (const QString device = area.portDeviceList->currentData().toString(); device.isEmpty())
            devices.remove(chosen.port);
        else
            devices.insert(chosen.port, device);
    }
    session.setChosenDevices(devices);
    session.setPortNumber(chosen.port);
    if (const std::optional<int> baud = radioSpeed(area.speedList->currentText())) {
        chosen.baud = *baud;
        session.setBaudRate(chosen.baud);
    }

    // A radio that was switched off or restarted meanwhile has its reports off, may have other banks on
    // and may sit in MANUAL: it is told all that the start tells it.
    if (!connection.connectLine()) {
        // The polls stay off until an Apply that works; the file keeps the last good values.
        status.warn(openFailure(
            QStringLiteral("The settings were not stored. Choose another port and press Apply again.")));
        return;
    }
    status.say({});
    port = chosen;
    own.portDevices = devices;
    if (gate.isReadOnly())
        return;
    storeProgramSettings();
    if (const QString failure = writePortSettings(portFile, port); !failure.isEmpty())
        status.warn(QStringLiteral("The port settings could not be stored in %1: %2.")
                        .arg(QDir::toNativeSeparators(portFile), failure));
}

void SettingsBinder::connectRadio() {
    if (!connection.connectLine()) {
        status.warn(
            openFailure(QStringLiteral("Choose the radio's device on the SetUp page and press Apply.")));
        return;
    }
    status.say({});
    storeProgramSettings();
}

QString SettingsBinder::openFailure(const QString& then) const {
    const QString hint = connection.hint();
    return connection.reason() + u'\n' + (hint.isEmpty() ? QString() : hint + u' ') + then;
}

void SettingsBinder::chooseDevice(int number, const QString& device) {
    if (device.isEmpty())
        own.portDevices.remove(number);
    else
        own.portDevices.insert(number, device);
    session.setChosenDevices(own.portDevices);
    session.setPortNumber(number);
}

void SettingsBinder::setSerialDevices(std::unique_ptr<SerialDeviceList> devices) {
    serialDeviceList = std::move(devices);
    showPortDevices();
}

void SettingsBinder::showPortDevices() {
    DeviceChoiceList& list = *area.portDeviceList;
    const QString shownPort = area.portList->currentText();
    const int number =
        shownPort == QLatin1String("1") || shownPort == QLatin1String("2") ? shownPort.toInt() : port.port;
    const QSignalBlocker quiet(list);
    list.clear();
    // The environment names the device for the simulated radio or a test: the list cannot change it.
    const QString overridden = qEnvironmentVariable(qPrintable(portVariableName(number)));
    list.setEnabled(overridden.isEmpty());
    if (!overridden.isEmpty()) {
        list.addItem(QStringLiteral("%1 (set by %2)").arg(overridden, portVariableName(number)));
        return;
    }
    list.addItem(QStringLiteral("Usual for port %1: %2").arg(number).arg(devicePathForPort(number)),
                 QString());
    const QString chosen = own.portDevices.value(number);
    bool chosenListed = chosen.isEmpty();
    for (const SerialDevice& device : serialDeviceList->devices()) {
        list.addItem(device.label(), device.keptName());
        if (!device.stableName.isEmpty())
            list.setItemData(list.count() - 1, device.stableName, Qt::ToolTipRole);
        chosenListed = chosenListed || device.keptName() == chosen;
    }
    // A chosen adapter that is not plugged in stays chosen, and the list says it is missing.
    if (!chosenListed)
        list.addItem(QStringLiteral("%1 (not there now)").arg(chosen), chosen);
    list.setCurrentIndex(std::max(0, list.findData(chosen)));
}

const DeviceChoiceList& SettingsBinder::portDevices() const {
    return *area.portDeviceList;
}

void SettingsBinder::applyDevice(const QString& device) {
    DeviceChoiceList& list = *area.portDeviceList;
    showPortDevices();
    if (list.isEnabled()) {
        const int item = list.findData(device);
        if (item >= 0)
            list.setCurrentIndex(item);
    }
    area.pageTabs->setCurrentIndex(area.pageTabs->indexOf(area.portList->parentWidget()));
    applyPortSettings();
}

void SettingsBinder::showAnswering() {
    DisplayField& panel = *area.radioPanel;
    if (panel.text() != answers.text())
        panel.setText(answers.text());
    panel.setToolTip(answers.hint());
}

void SettingsBinder::storeProgramSettings(bool evenUnchanged) {
    if (gate.isReadOnly() || (!evenUnchanged && own == stored))
        return;
    if (const QString failure = writeProgramSettings(directory, own); !failure.isEmpty()) {
        status.warn(failure);
        return;
    }
    stored = own;
}

void SettingsBinder::keepAlerts(const QList<int>& channels, const QStringList& talkgroups) {
    own.alertChannels = channels;
    own.alertTalkgroups = talkgroups;
    storeProgramSettings();
}

void SettingsBinder::keepRigControl(const RigControlSettings& settings) {
    own.rigControl = settings;
    storeProgramSettings();
}

void SettingsBinder::keepTransferQuestions(const TransferQuestions& questions) {
    own.questions = questions;
    storeProgramSettings();
}

void SettingsBinder::keepWindowPlacement() {
    own.window = WindowPlacement{area.window->normalGeometry(), area.window->isMaximized(),
                                 area.pageTabs->currentIndex()};
    storeProgramSettings();
}

void SettingsBinder::showMainWindow() {
    QWidget& w = *area.window;
    const std::optional<WindowPlacement>& placement = own.window;
    if (!placement) {
        w.show();
        return;
    }
    area.pageTabs->setCurrentIndex(placement->tab);
    // A screen that has gone since (a second monitor unplugged) would leave the window out of sight: it
    // then keeps the place the system gives it.
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&placement](const QScreen* screen) {
        return screen->availableGeometry().intersects(placement->geometry);
    });
    if (onScreen)
        w.setGeometry(placement->geometry);
    else
        w.resize(placement->geometry.size());
    if (placement->maximised)
        w.showMaximized();
    else
        w.show();
}

} // namespace scanwright
