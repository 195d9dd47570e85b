#include "link/port_names.h"

#include <QFileInfo>
#include <QtGlobal>

namespace scanwright {

QString devicePathForPort(int portNumber) {
    if (portNumber < 1) {
        return {};
    }
    const QString number = QString::number(portNumber);
    const QString chosen = qEnvironmentVariable(qPrintable(QStringLiteral("SCANWRIGHT_PORT") + number));
    if (!chosen.isEmpty()) {
        return chosen;
    }
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + number;
#else
    const QString index = QString::number(portNumber - 1);
    const QString usb = QStringLiteral("/dev/ttyUSB") + index;
    if (QFileInfo::exists(usb)) {
        return usb;
    }
    return QStringLiteral("/dev/ttyS") + index;
#endif
}

} // namespace scanwright
