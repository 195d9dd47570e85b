/*
 * Fills the SetUp page's device list and answering panel, and carries the program's own settings
 * over from one run to the next. bindSettings() connects the signals and fills both once; later
 * the device list is built afresh when it opens, when the port number changes or when the source
 * of devices is replaced. Changes go into ownSettings first, and storeProgramSettings() compares
 * that with storedSettings to see whether a write is needed.
 */
#include "app/device_choice_list.h"
#include "app/display_field.h"
#include "app/main_controller.h"
#include "link/port_names.h"
#include "link/serial_devices.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>

namespace scanwright {

void MainController::bindSettings() {
    serialDevices = std::make_unique<SystemSerialDevices>();
    MainWindow& w = *mainWindow;
    connect(w.portDeviceList, &DeviceChoiceList::aboutToOpen, this, &MainController::showPortDevices);
    connect(w.portList, &QComboBox::currentTextChanged, this, &MainController::showPortDevices);
    connect(&answerWatch, &AnswerWatch::changed, this, &MainController::showAnswering);
    showPortDevices();
    showAnswering();
}

void MainController::setSerialDevices(std::unique_ptr<SerialDeviceList> devices) {
    serialDevices = std::move(devices);
    showPortDevices();
}

void MainController::showPortDevices() {
    DeviceChoiceList& list = *mainWindow->portDeviceList;
    const QString shownPort = mainWindow->portList->currentText();
    // A port list showing anything but 1 or 2 falls back to the port in the settings, so an empty
    // text still gives a number.
    const int port = shownPort == QLatin1String("1") || shownPort == QLatin1String("2") ? shownPort.toInt()
                                                                                        : settings.port;
    // Clearing and refilling moves the current entry; with signals blocked until the return, these
    // moves do not pass for a choice by the user.
    const QSignalBlocker quiet(list);
    list.clear();
    // The environment names the device for the simulated radio or a test: the list cannot change it.
    const QString overridden = qEnvironmentVariable(qPrintable(portVariableName(port)));
    list.setEnabled(overridden.isEmpty());
    if (!overridden.isEmpty()) {
        list.addItem(QStringLiteral("%1 (set by %2)").arg(overridden, portVariableName(port)));
        return;
    }
    list.addItem(QStringLiteral("Usual for port %1: %2").arg(port).arg(devicePathForPort(port)), QString());
    const QString chosen = ownSettings.portDevices.value(port);
    // With no device chosen nothing can be missing, so this starts true and no entry for an absent
    // adapter is added.
    bool chosenListed = chosen.isEmpty();
    for (const SerialDevice& device : serialDevices->devices()) {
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

void MainController::showAnswering() {
    DisplayField& panel = *mainWindow->radioPanel;
    if (panel.text() != answerWatch.text())
        panel.setText(answerWatch.text());
    panel.setToolTip(answerWatch.hint());
}

void MainController::storeProgramSettings(bool evenUnchanged) {
    if (isReadOnly() || (!evenUnchanged && ownSettings == storedSettings))
        return;
    if (const QString failure = writeProgramSettings(data.directory(), ownSettings); !failure.isEmpty()) {
        emit problem(failure);
        return;
    }
    // Moved on only after a write that went through: after a failure the two still differ, and the
    // next call tries again.
    storedSettings = ownSettings;
}

void MainController::keepWindowPlacement() {
    const MainWindow& w = *mainWindow;
    // normalGeometry() is the window's place when not maximised, so a window closed maximised
    // still has a size to go back to.
    ownSettings.window = WindowPlacement{w.normalGeometry(), w.isMaximized(), w.pageTabs->currentIndex()};
    storeProgramSettings();
}

void MainController::showMainWindow() {
    MainWindow& w = *mainWindow;
    const std::optional<WindowPlacement>& placement = ownSettings.window;
    if (!placement) {
        w.show();
        return;
    }
    w.pageTabs->setCurrentIndex(placement->tab);
    // A screen that has gone since (a second monitor unplugged) would leave the window out of sight: it
    // then keeps the place the system gives it.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Any overlap is enough. A window starting at x 1920 does not touch a lone screen covering 0
    // to 1919, so only its size is taken over.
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
