#pragma once

#include "link/serial_devices.h"

#include <QList>
#include <QString>

#include <optional>

namespace scanwright {

class MainController;

// What the user chooses when the radio's port would not open at the start.
enum class StartChoice {
    Retry,        // try the same device again (the cable plugged in meanwhile)
    ChooseDevice, // pick the device from the list the SetUp page shows, then try it
    WithoutRadio, // open the window without the radio's line
    Quit,         // end the program (exit status 1)
};

// The questions the start asks when the radio's port would not open; tests answer them.
class StartPrompts {
public:
    virtual ~StartPrompts() = default;
    // `problem` names the port, the device, the reason and what to do.
    virtual StartChoice askAfterFailedOpen(const QString& problem) = 0;
    // The device for port number `port` among `devices` (`hint`: what the user may have to do first, when
    // permission was refused); nothing when the user chose none.
    virtual std::optional<QString> chooseDevice(int port, const QList<SerialDevice>& devices,
                                                const QString& hint) = 0;
};

// The prompts as dialogs over the desktop.
class StartDialogs : public StartPrompts {
public:
    StartChoice askAfterFailedOpen(const QString& problem) override;
    std::optional<QString> chooseDevice(int port, const QList<SerialDevice>& devices,
                                        const QString& hint) override;
};

// Another program holds the data folder (`holder` says which): the user opens this one read-only or
// quits. True for read-only.
bool askToOpenReadOnly(const QString& holder);

// How the start ended.
enum class StartEnd {
    Started, // the window shows (or will once the radio's bank answer is in)
    Failed,  // something other than the port stopped it: the controller's errorText() says what
    Quit,    // the user chose Quit after the port would not open
};

// Runs the controller's start. When the radio's port would not open, the user is asked what to do and
// the start tries again, takes the chosen device, or goes on without the radio, until it starts or the
// user quits. `withoutRadio` starts without the line at once.
StartEnd startProgram(MainController& controller, bool withoutRadio, StartPrompts& prompts);

} // namespace scanwright
