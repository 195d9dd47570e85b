/*
 * Turns a port number into a device path by trying the sources in order of precedence; the first
 * that gives one wins.
 */
#include "link/port_names.h"

#include <QFileInfo>
#include <QtGlobal>

namespace scanwright {

QString portVariableName(int portNumber) {
    return QStringLiteral("SCANWRIGHT_PORT") + QString::number(portNumber);
}

QString devicePathForPort(int portNumber, const QString& chosen) {
    if (portNumber < 1) {
        return {};
    }
    const QString number = QString::number(portNumber);
    // Read anew on each call, and ahead of the user's choice.
    const QString overridden = qEnvironmentVariable(qPrintable(portVariableName(portNumber)));
    if (!overridden.isEmpty()) {
        return overridden;
    }
    if (!chosen.isEmpty()) {
        return chosen;
    }
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + number;
#else
    // Linux counts its devices from 0, so port 1 is ttyUSB0 or ttyS0.
    const QString index = QString::number(portNumber - 1);
    const QString usb = QStringLiteral("/dev/ttyUSB") + index;
    if (QFileInfo::exists(usb)) {
        return usb;
    }
    return QStringLiteral("/dev/ttyS") + index;
#endif
}

} // namespace scanwright
