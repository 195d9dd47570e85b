#include "db/data_folder_lock.h"

#include <QDir>

namespace scanwright {

DataFolderLock::DataFolderLock(const QString& folder)
    : directory(folder)
    , lock(QDir(folder).filePath(FileName)) {
    // A program may run for days: its lock never goes stale while it lives. A lock left by a program
    // that has ended is taken over.
    lock.setStaleLockTime(0);
}

bool DataFolderLock::tryLock() {
    if (lock.isLocked())
        return true;
    if (lock.tryLock(0)) {
        why.clear();
        return true;
    }
    const QString folder = QDir::toNativeSeparators(directory);
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &application)) {
        why = QStringLiteral("The data folder %1 is in use by another Scanwright (process %2%3).")
                  .arg(folder)
                  .arg(pid)
                  .arg(host.isEmpty() ? QString() : QStringLiteral(" on %1").arg(host));
    } else if (lock.error() == QLockFile::LockFailedError) {
        why = QStringLiteral("The data folder %1 is in use by another Scanwright.").arg(folder);
    } else {
        why = QStringLiteral("The data folder %1 cannot be written: the lock file %2 cannot be made there.")
                  .arg(folder, FileName);
    }
    return false;
}

} // namespace scanwright
