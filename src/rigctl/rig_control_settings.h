#pragma once

#include <QString>

namespace scanwright {

// Whether rig-control programs may tune the radio, and on which port: kept in RigControl.ini beside
// Zuzurivu.ini, two lines "Enabled=0" (or 1) and "Port=4532", each ending in CR LF.
struct RigControlSettings {
    static inline const QString FileName = QStringLiteral("RigControl.ini");

    bool enabled = false;
    quint16 port = 4532;
    bool operator==(const RigControlSettings&) const = default;
};

// The settings in the file; the defaults (off, port 4532) for a missing file and for any line that is
// not one of the two or holds no usable value.
RigControlSettings readRigControlSettings(const QString& path);

// Replaces the file whole or leaves it as it was; empty on success, else the reason in plain words.
QString writeRigControlSettings(const QString& path, const RigControlSettings& settings);

} // namespace scanwright
