#pragma once

#include "activity/transmission.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <deque>
#include <future>

namespace scanwright {

// The one writer of the activity log (Activity.sqlite in the data folder). Each transmission is
// written in a transaction of its own as it ends, so that a crash loses at most the one in progress.
// The journal is a write-ahead log: `scanwright activity` and the window read while a writer writes.
//
// A file that cannot be opened as the log, or is damaged, is moved aside (Activity.sqlite becomes
// Activity.sqlite.damaged-20261214-020509) and a new log is started; notice() says so. When a write
// fails (a full disk) the transmission waits in memory, the oldest given up past MaxWaiting, and
// goes out with the next write that works; problem() says so once until writing works again.
//
// The write-ahead log is copied into the database (a checkpoint) on a thread of its own, every
// CheckpointEvery transmissions written. SQLite would do it at a commit, on the event loop, holding the
// status poll for the copy and the disk's flush: 4 ms on a fast disk, far longer on a memory card.
class ActivityStore : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxWaiting = 10000;
    static constexpr int CheckpointEvery = 100;

    explicit ActivityStore(QString directory, QObject* parent = nullptr);
    ~ActivityStore() override;
    ActivityStore(const ActivityStore&) = delete;
    ActivityStore& operator=(const ActivityStore&) = delete;

    QString filePath() const;
    // Opens the log, making it when missing. False when no log can be kept (errorText() says why).
    bool open();
    // Opens the log when there is one: a log of an older layout is brought up to date now, at the start,
    // rather than at the first write, while the radio is being listened to. What open() moved aside goes
    // out as problem(). Whether the log is open.
    bool openExisting();
    bool isOpen() const { return database.isOpen(); }
    QString errorText() const { return error; }
    // What open() did that the user should know: the damaged file it moved aside; else empty.
    QString notice() const { return moved; }

    // Writes the transmission, opening the log first when it is not open yet.
    void add(const Transmission& transmission);
    // Many transmissions in one transaction; false when they could not be written (they are not kept).
    bool addAll(const QList<Transmission>& transmissions);
    // Tries again to write what waits; whether nothing waits now.
    bool flush();
    qsizetype waiting() const { return static_cast<qsizetype>(queue.size()); }
    // Removes the transmissions that started before `beforeMs`; how many went, -1 when it failed.
    int removeBefore(qint64 beforeMs);
    // Closes the database after writing what it can.
    void close();

signals:
    // Writing failed: what happened, in plain words; said once until a write works again.
    void problem(const QString& text);

private:
    bool openFile();
    QString write(const std::deque<Transmission>& transmissions, std::size_t count);
    void checkpointAside();

    QString directory;
    QSqlDatabase database;
    std::deque<Transmission> queue;
    QString error;
    QString moved;
    bool failing = false;
    std::size_t writtenSinceCheckpoint = 0;
    std::future<void> checkpoint;
};

} // namespace scanwright
