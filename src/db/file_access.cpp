#include "db/file_access.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace scanwright {

namespace {

// What the path leads to, for the messages: "" for a regular file, otherwise the kind of thing it
// is. A path that does not exist gives "" too; the callers ask that first.
QString notRegularKind(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
#else
    const QFileInfo info(path);
    if (info.isFile())
        return {};
    return info.isDir() ? QStringLiteral("a folder") : QStringLiteral("a special file");
#endif
}

// Why the existing thing at `path` is no regular file, or "" when it is one or nothing is there.
QString irregularFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("it is a link that leads to no file (a loop or a missing target)");
    if (!info.exists())
        return {};
    const QString kind = notRegularKind(path);
    if (kind.isEmpty())
        return {};
    return kind == QLatin1String("a folder") ? QStringLiteral("it is a folder, not a file")
                                             : QStringLiteral("it is %1, not a regular file").arg(kind);
}

// The reason a write failed, from errno where the system gave one: Qt says "Unknown error" for a
// short write.
QString writeFailure(int error, const QString& qtReason) {
    if (error == ENOSPC
#ifdef EDQUOT
        || error == EDQUOT
#endif
    )
        return QStringLiteral("the disk is full");
    if (error == EFBIG)
        return QStringLiteral("the file would be larger than this system allows");
    if (error == EIO)
        return QStringLiteral("the disk reported an error");
    return qtReason.isEmpty() || qtReason == QLatin1String("Unknown error")
               ? QStringLiteral("the disk did not take the whole file")
               : qtReason;
}

// Pushes what was written out of the system's cache, so that a disk that refuses it late (a network
// share, a quota) is found before the old file is replaced.
bool syncedToDisk(QSaveFile& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

QByteArray contentHash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

QString replaceRefusal(const QString& path) {
    return irregularFile(path);
}

QString replaceFile(const QString& path, const QByteArray& bytes) {
    if (const QString refusal = replaceRefusal(path); !refusal.isEmpty())
        return refusal;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // QSaveFile::commit() only sees errors of writes it was told of, and ignores a failed sync: a
    // short write, or one that fails while the buffer is flushed, would otherwise put a cut-off or
    // empty file in place of the old one and call it a success.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || !syncedToDisk(file)) {
        const int error = errno;
        const QString qtReason = file.errorString();
        file.cancelWriting();
        return writeFailure(error, qtReason);
    }
    if (file.size() != bytes.size()) {
        file.cancelWriting();
        return QStringLiteral("the disk did not take the whole file");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

FileContents readRegularFile(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    const auto refused = [](const QString& reason) {
        return FileContents{FileContents::State::Refused, {}, reason};
    };
    if (const QString irregular = irregularFile(path); !irregular.isEmpty())
        return refused(irregular);
    if (info.size() > limit)
        return refused(QStringLiteral("it is larger than %1").arg(sizeText(limit)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    // The file may grow while it is read: no more than the limit is taken.
    QByteArray bytes = limit == NoSizeLimit ? file.readAll() : file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    if (bytes.size() > limit)
        return refused(QStringLiteral("it is larger than %1").arg(sizeText(limit)));
    return {FileContents::State::Read, std::move(bytes), {}};
}

QStringList unfinishedSaves(const QStringList& paths) {
    QStringList leftovers;
    for (const QString& path : paths) {
        const QFileInfo target(path);
        // The name QSaveFile gives the new file while it is written: the file's own and six letters
        // or digits.
        const QRegularExpression aside(
            QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(target.fileName())));
        const QFileInfoList found = target.dir().entryInfoList(
            {target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& file : found)
            if (aside.match(file.fileName()).hasMatch() && !file.isSymLink())
                leftovers << file.filePath();
    }
    return leftovers;
}

QString unfinishedSavesMessage(const QStringList& leftovers) {
    QStringList named;
    for (const QString& path : leftovers) {
        const QFileInfo file(path);
        named << QStringLiteral("%1 (from %2)")
                     .arg(QDir::toNativeSeparators(path),
                          file.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    if (named.isEmpty())
        return {};
    if (named.size() == 1)
        return QStringLiteral("An unfinished save was found: %1. It may hold edits that were never saved: "
                              "open it in a text editor to see what it holds, then remove it. The program "
                              "leaves it as it is.")
            .arg(named.first());
    return QStringLiteral("Unfinished saves were found: %1. They may hold edits that were never saved: open "
                          "them in a text editor to see what they hold, then remove them. The program leaves "
                          "them as they are.")
        .arg(named.join(QStringLiteral(", ")));
}

QString sizeText(qint64 bytes) {
    constexpr qint64 Kilo = 1024;
    if (bytes >= Kilo * Kilo && bytes % (Kilo * Kilo) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (Kilo * Kilo));
    if (bytes >= Kilo && bytes % Kilo == 0)
        return QStringLiteral("%1 KB").arg(bytes / Kilo);
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

bool FileStamp::sameContent(const FileStamp& other) const {
    if (exists != other.exists)
        return false;
    return !exists || (size == other.size && hash == other.hash);
}

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Hashed as it is read, so a file that grew huge is not held in memory whole.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QFile file(path);
    if (irregularFile(path).isEmpty() && file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return {true, info.size(), info.lastModified(), hash.result()};
}

FileStamp stampOf(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, bytes.size(), info.lastModified(), contentHash(bytes)};
}

} // namespace scanwright
