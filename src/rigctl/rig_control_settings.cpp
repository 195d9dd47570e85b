/*
 * Starts from the defaults and overwrites one field for each usable key=value line, so a bad line
 * leaves the others' values alone.
 */
#include "rigctl/rig_control_settings.h"

#include <QFile>

namespace scanwright {

namespace {

// Far longer than the three lines the file holds.
constexpr qint64 ReadLimit = 4096;

} // namespace

RigControlSettings readRigControlSettings(const QString& path) {
    RigControlSettings settings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    for (const QByteArray& line : file.read(ReadLimit).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        bool ok = false;
        // Trimming drops the CR, so "Port=4532\r" gives 4532; empty, negative or overflowing text
        // clears ok.
        const uint value = line.mid(equals + 1).trimmed().toUInt(&ok);
        if (!ok)
            continue;
        // Ranges are checked before the casts: 65536 would wrap to port 0. A repeated key's last
        // usable value wins.
        if (key == "Enabled" && value <= 1)
            settings.enabled = value == 1;
        else if (key == "Port" && value >= 1 && value <= 65535)
            settings.port = static_cast<quint16>(value);
        else if (key == "MaxClients" && value >= 1 && value <= uint(RigControlSettings::MostClients))
            settings.maxClients = static_cast<int>(value);
    }
    return settings;
}

} // namespace scanwright
