/*
 * Sorts a failed opening into denied permission or anything else, and words the remedy from that
 * kind and the device's owner group.
 */
#include "link/port_access.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace scanwright {

QString openFailureHint(OpenFailure failure, const QString& ownerGroup) {
    if (failure != OpenFailure::PermissionDenied)
        return {};
    if (ownerGroup.isEmpty() || ownerGroup == QLatin1String("root"))
        return QStringLiteral("Your user may not use this serial port, and the device belongs to no group "
                              "a user should join: ask whoever looks after this computer to let your user "
                              "read and write it.");
    // One arg() call fills both places marked %1.
    return QStringLiteral("Your user may not use serial ports: add it to the %1 group (sudo usermod -aG %1 "
                          "$USER) and log in again.")
        .arg(ownerGroup);
}

OpenFailure openFailureOf(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // errno is only meaningful right after access() has failed, so nothing may come between the
    // two tests. A missing device sets ENOENT, not EACCES, and so counts as Other.
    if (::access(name.constData(), R_OK | W_OK) != 0 && errno == EACCES)
        return OpenFailure::PermissionDenied;
#else
    Q_UNUSED(path);
#endif
    return OpenFailure::Other;
}

QString ownerGroupOf(const QString& path) {
    return QFileInfo(path).group();
}

} // namespace scanwright
