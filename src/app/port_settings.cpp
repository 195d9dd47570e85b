#include "app/port_settings.h"

#include "db/data_files.h"

#include <QFile>
#include <QRegularExpression>

namespace scanwright {

namespace {

QString fixHint(const QString& path) {
    return QStringLiteral("Create %1 holding the speed and the port number, for example 9600,1.").arg(path);
}

} // namespace

QString PortSettings::lineSettings() const {
    if (speed == 9600)
        return QStringLiteral("9600,N,8,1");
    if (speed == 19200)
        return QStringLiteral("19200,N,8,1");
    return {};
}

PortSettingsRead readPortSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("The port settings file %1 could not be read: %2.\n%3")
                    .arg(path, file.errorString(), fixHint(path))};
    const QString content = QString::fromLatin1(file.read(4096));
    const QStringList items =
        content.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    int values[2] = {};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        const int value = i < items.size() ? items[i].toInt(&ok) : 0;
        if (!ok || value < -32768 || value > 32767)
            return {{},
                    QStringLiteral("The port settings file %1 does not hold a speed and a port number "
                                   "that can be read (each a whole number from -32768 to 32767).\n%2")
                        .arg(path, fixHint(path))};
        values[i] = value;
    }
    return {PortSettings{values[0], values[1]}, {}};
}

QString writePortSettings(const QString& path, const PortSettings& settings) {
    return replaceFile(path, QStringLiteral("%1,%2\r\n").arg(settings.speed).arg(settings.port).toLatin1());
}

} // namespace scanwright
