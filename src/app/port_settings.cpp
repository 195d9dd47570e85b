/*
 * Loads and stores the speed and port number kept in a small text file. LineSettings does the
 * parsing and formatting; this code adds the file access and the messages for the user. A read
 * gives either settings or an error text, never both.
 */
#include "app/port_settings.h"

#include "db/data_files.h"

#include <QFile>

namespace scanwright {

namespace {

QString fixHint(const QString& path) {
    return QStringLiteral("Create %1 holding the speed and the port number, for example 9600,1.").arg(path);
}

} // namespace

PortSettingsRead readPortSettings(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("The port settings file %1 could not be read: %2.\n%3")
                    .arg(path, file.errorString(), fixHint(path))};
    // At most 4096 bytes are looked at. Latin-1 maps each byte to one character, so odd bytes
    // reach the parser instead of failing to decode.
    const std::optional<LineSettings> settings =
        LineSettings::fromFileCode(QString::fromLatin1(file.read(4096)));
    if (!settings)
        return {{},
                QStringLiteral("The port settings file %1 does not hold a speed and a port number "
                               "that can be read (each a whole number from -32768 to 32767).\n%2")
                    .arg(path, fixHint(path))};
    return {settings, {}};
}

QString writePortSettings(const QString& path, const LineSettings& settings) {
    return replaceFile(path, (settings.fileCode() + QStringLiteral("\r\n")).toLatin1());
}

} // namespace scanwright
