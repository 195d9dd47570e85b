#pragma once

#include "rigctl/rig_control_settings.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace scanwright {

// Where the main window was and how it showed when it was last closed.
struct WindowPlacement {
    QRect geometry; // the normal (not maximised) frame-less geometry, in screen pixels
    bool maximised = false;
    int tab = 0; // the page shown, 0 for "Frequencies"
    bool operator==(const WindowPlacement&) const = default;
};

// The program's own settings beside Zuzurivu.ini, which keeps only the speed and the port number:
// Scanwright.ini, in the INI form QSettings reads and writes.
//
//     [Ports]
//     1="/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"
//     [Questions]
//     DownloadChannels=0
//     UploadChannels=0
//     [RigControl]
//     Enabled=1
//     MaxClients=16
//     Port=4532
//     [Window]
//     Height=500
//     Maximised=0
//     Tab=3
//     Width=746
//     X=40
//     Y=30
// The questions asked before a transfer that replaces a whole list; "Don't ask again" turns one off. The
// file holds a question only once it is off (0).
struct TransferQuestions {
    bool uploadChannels = true;
    bool downloadChannels = true;
    bool operator==(const TransferQuestions&) const = default;
};

struct ProgramSettings {
    static inline const QString FileName = QStringLiteral("Scanwright.ini");

    QMap<int, QString> portDevices; // port number (1, 2) to the device chosen for it
    TransferQuestions questions;
    RigControlSettings rigControl;
    std::optional<WindowPlacement> window;
    // Channels (1..1000) and talkgroup IDs whose transmissions are announced as they begin.
    QList<int> alertChannels;
    QStringList alertTalkgroups;
    bool operator==(const ProgramSettings&) const = default;
};

struct ProgramSettingsRead {
    ProgramSettings settings;
    // Plain words for the status bar when the file was there but could not be used whole; the settings
    // then hold what could be read, defaults for the rest.
    QString problem;
    // The rig-control setting came from the old RigControl.ini: the file should be written so that
    // it is not read again.
    bool tookOverRigControl = false;
};

// Reads Scanwright.ini in `directory`; without a rig-control section there, the rig-control setting
// of RigControl.ini, when that file is there. Never fails: a missing file gives the defaults, a damaged
// one the defaults and a problem.
ProgramSettingsRead readProgramSettings(const QString& directory);

// Replaces Scanwright.ini in `directory` whole or leaves it as it was; "" on success, else the reason in
// plain words naming the file.
QString writeProgramSettings(const QString& directory, const ProgramSettings& settings);

// The bytes writeProgramSettings writes.
QByteArray programSettingsText(const ProgramSettings& settings);

} // namespace scanwright
