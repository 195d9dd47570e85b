#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <limits>

namespace scanwright {

// How the program reads and writes every file of its own: it reads regular files only (a device or a
// pipe could feed it without end), and it replaces a file whole or not at all.

// Why the file at `path` must not be replaced, in plain words ("it is a device, not a regular file"),
// or "" when it may: a path that does not exist yet may be created, a regular file replaced, a link
// that leads to a regular file replaces that file. A folder, a device such as /dev/null, a pipe, a
// socket and a link that leads nowhere (a loop, a missing target) are refused.
QString replaceRefusal(const QString& path);

// Replaces the file at `path` with `bytes`: written aside in the same folder, flushed to the disk,
// checked, and only then moved into place, so a failed write (a full disk, a size limit) leaves the
// old file whole and no file half written. A link keeps pointing at the file it leads to. "" when
// done, else the reason in plain words, without the path ("the disk is full").
QString replaceFile(const QString& path, const QByteArray& bytes);

// A file read whole.
struct FileContents {
    enum class State {
        Read,    // `bytes` holds the file
        Missing, // there is no such file (nor a link of that name)
        Refused, // the file is there but was not read: `reason` says why
    };
    State state = State::Missing;
    QByteArray bytes;
    QString reason; // plain words without the path ("it is a pipe, not a regular file")
};

constexpr qint64 NoSizeLimit = std::numeric_limits<qint64>::max();

// The largest data file the program reads (the channel, bank and trunk ID files, the hit log). A full
// channel file is about 60 KB: anything near this size is no file of the program's, and reading it
// whole could take the machine's memory.
constexpr qint64 LargestDataFile = 16 * 1024 * 1024;

// The whole file at `path`, when it is a regular file (after following links) of at most `limit`
// bytes. Nothing else is opened, so a pipe or a device never holds the program up.
FileContents readRegularFile(const QString& path, qint64 limit = NoSizeLimit);

// The files a replaceFile of one of `paths` began and never finished: the program ended between
// writing the new file aside and moving it into place, so such a file ("Pro2052.scb.Ab12cD" beside
// Pro2052.scb) may hold edits that were never saved. Full paths, in order.
QStringList unfinishedSaves(const QStringList& paths);
// The message that names them ("An unfinished save from ... was found: ..."), "" for none. The files
// are the user's to open or remove: the program never deletes them.
QString unfinishedSavesMessage(const QStringList& leftovers);

// "64 MB", "1 KB", "300 bytes": a size limit as the messages name it.
QString sizeText(qint64 bytes);

// What a file was when the program last read or wrote it, so that a save can tell whether another
// program has changed it since.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash; // of the content

    // The same content: both missing, or the same size and hash. The time alone does not count, for a
    // file written again with the same bytes has lost nothing.
    bool sameContent(const FileStamp& other) const;
};

// The stamp of the file at `path` as it is now on the disk (read whole to hash it).
FileStamp stampOf(const QString& path);
// The stamp of the file at `path` known to hold `bytes`: its time from the disk, its hash from them.
FileStamp stampOf(const QString& path, const QByteArray& bytes);

} // namespace scanwright
