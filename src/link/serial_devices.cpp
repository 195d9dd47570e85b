/*
 * Asks Qt for the system's serial ports, keeps those whose path has a listed form and still
 * exists, and pairs each with the by-id link that resolves to the same device. The result is
 * sorted so that numbers compare as numbers.
 */
#include "link/serial_devices.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

namespace scanwright {

QString SerialDevice::label() const {
    QStringList about;
    if (!description.isEmpty())
        about << description;
    if (!manufacturer.isEmpty() && manufacturer != description)
        about << QStringLiteral("(%1)").arg(manufacturer);
    return about.isEmpty() ? path : QStringLiteral("%1: %2").arg(path, about.join(u' '));
}

bool isListedSerialDevice(const QString& path) {
#ifdef Q_OS_WIN
    return path.startsWith(QLatin1String("COM"));
#else
    // Anchored at both ends: "/dev/ttyUSB0" matches, "/dev/ttyUSB" and "/dev/ttyUSB0x" do not.
    static const QRegularExpression listed(QStringLiteral("^/dev/tty(USB|ACM|S)[0-9]+$"));
    return listed.match(path).hasMatch();
#endif
}

QString stableNameOf(const QString& path, const QString& byIdFolder) {
    const QString target = QFileInfo(path).canonicalFilePath();
    // A path that does not exist resolves to an empty string, and so does a dangling link in the
    // folder; without this return the two would count as a match.
    if (target.isEmpty())
        return {};
    const QDir folder(byIdFolder);
    // Device nodes count as system files, so links to them are listed only with QDir::System. If
    // several links lead to the device, the first by name wins.
    for (const QString& name :
         folder.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString link = folder.filePath(name);
        if (QFileInfo(link).canonicalFilePath() == target)
            return link;
    }
    return {};
}

QList<SerialDevice> SystemSerialDevices::devices() const {
    QList<SerialDevice> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        if (!isListedSerialDevice(path) || !QFileInfo::exists(path))
            continue;
        found.append({path, info.description(), info.manufacturer(), stableNameOf(path)});
    }
    // ttyS2 before ttyS10: by kind, then by number.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)([0-9]*)$"));
    // "/dev/ttyS10" splits into "/dev/ttyS" and 10; a path without closing digits gets 0.
    const auto key = [](const QString& path) {
        const QRegularExpressionMatch parts = numbered.match(path);
        return std::pair(parts.captured(1), parts.captured(2).toInt());
    };
    std::sort(found.begin(), found.end(),
              [&key](const SerialDevice& a, const SerialDevice& b) { return key(a.path) < key(b.path); });
    return found;
}

} // namespace scanwright
