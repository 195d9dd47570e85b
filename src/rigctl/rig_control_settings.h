#pragma once

#include <QString>

namespace scanwright {

// Whether rig-control programs may tune the radio, on which port, and how many of them at once: kept in the
// program's settings file now. Earlier versions kept them in RigControl.ini beside Zuzurivu.ini, three
// lines "Enabled=0" (or 1), "Port=4532" and "MaxClients=16", each ending in CR LF; that file is still
// read once, to take the setting over.
struct RigControlSettings {
    static inline const QString FileName = QStringLiteral("RigControl.ini");
    static constexpr int DefaultMaxClients = 16;
    // Each client holds a descriptor of the program's; the program's own files, dialogs and serial line
    // need theirs too.
    static constexpr int MostClients = 256;

    bool enabled = false;
    quint16 port = 4532;
    int maxClients = DefaultMaxClients; // 1 to MostClients
    bool operator==(const RigControlSettings&) const = default;
};

// The settings in RigControl.ini; the defaults (off, port 4532, 16 clients) for a missing file and for any
// line that is not one of the three or holds no usable value.
RigControlSettings readRigControlSettings(const QString& path);

} // namespace scanwright
