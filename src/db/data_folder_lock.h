#pragma once

#include <QLockFile>
#include <QString>

namespace scanwright {

// Only one program at a time may write the data files of a folder: two would each save their own
// tables and the later save would throw away the other's edits. The program that holds the folder
// keeps the lock file Scanwright.lock in it while it runs; the system lets go of it when that
// program ends, even when it crashes.
class DataFolderLock {
public:
    static inline const QString FileName = QStringLiteral("Scanwright.lock");

    explicit DataFolderLock(const QString& directory);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder for this program, at once or not at all. False when another program holds it
    // or no lock can be made there; problem() then says which, in plain words.
    bool tryLock();
    bool isLocked() const { return lock.isLocked(); }
    // "The data folder /home/me/radio is in use by another Scanwright (process 4711 on shack-pc)."
    QString problem() const { return why; }

private:
    QString directory;
    QLockFile lock;
    QString why;
};

} // namespace scanwright
