#include "activity/activity_store.h"

#include "activity/activity_schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>

namespace scanwright {

namespace {

const QString InsertSql = QStringLiteral(
    "INSERT INTO transmissions (start_ms, end_ms, duration_ms, kind, channel, bank, "
    "frequency_hz, description, "
    "bank_name, talkgroup, service, recording, local_hour) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// A text that was never set binds as NULL, which the columns refuse: it goes in as the empty text.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

void bind(QSqlQuery& query, const Transmission& t) {
    query.addBindValue(t.startMs);
    query.addBindValue(t.endMs);
    query.addBindValue(t.durationMs());
    query.addBindValue(static_cast<int>(t.heard.kind));
    query.addBindValue(t.heard.channel);
    query.addBindValue(t.heard.bank);
    query.addBindValue(t.heard.frequencyHz);
    query.addBindValue(text(t.heard.description));
    query.addBindValue(text(t.heard.bankName));
    query.addBindValue(text(t.heard.talkgroup));
    query.addBindValue(text(t.heard.service));
    query.addBindValue(text(t.recording));
    query.addBindValue(activity_schema::localHourOf(t.startMs));
}

} // namespace

ActivityStore::ActivityStore(QString directory, QObject* parent)
    : QObject(parent)
    , directory(std::move(directory)) {}

ActivityStore::~ActivityStore() {
    close();
}

QString ActivityStore::filePath() const {
    return QDir(directory).filePath(activity_schema::FileName);
}

bool ActivityStore::openFile() {
    database = activity_schema::openConnection(filePath(), false);
    if (!database.isOpen()) {
        error = database.lastError().text();
        activity_schema::closeConnection(database);
        return false;
    }
    error = activity_schema::migrate(database);
    if (error.isEmpty())
        error = activity_schema::run(database, QStringLiteral("PRAGMA journal_mode = WAL"));
    // In a write-ahead log NORMAL loses no committed transaction at a crash of the program; only a
    // power cut may take the last ones back, and never damages the file.
    if (error.isEmpty())
        error = activity_schema::run(database, QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (error.isEmpty())
        error = activity_schema::run(database, QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    if (!error.isEmpty()) {
        activity_schema::closeConnection(database);
        return false;
    }
    return true;
}

bool ActivityStore::open() {
    if (isOpen())
        return true;
    moved.clear();
    if (openFile())
        return true;
    // With no file there is nothing to move aside: the folder may be missing or not writable, and
    // a second try would fail alike.
    if (!QFile::exists(filePath()))
        return false;
    // The file is there and is no usable log: keep it for whoever wants to look at it, start anew.
    const QString why = error;
    const QString aside = filePath() + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // openFile() has closed its connection by now, so the file can be renamed. QFile::rename()
    // never overwrites, so a name already taken ends in the error below.
    if (!QFile::rename(filePath(), aside)) {
        error = QStringLiteral("%1 cannot be used (%2) and could not be moved aside.")
                    .arg(QDir::toNativeSeparators(filePath()), why);
        return false;
    }
    // The companions belong to the old file and must not be left beside a new database of the same
    // name. Either may be missing, so the results are not checked.
    for (const QString& companion : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::rename(filePath() + companion, aside + companion);
    moved = QStringLiteral("The activity log %1 could not be read (%2). It was moved aside as %3 and a new "
                           "log was started.")
                .arg(QDir::toNativeSeparators(filePath()), why, QDir::toNativeSeparators(aside));
    return openFile();
}

bool ActivityStore::openExisting() {
    if (isOpen() || !QFile::exists(filePath()))
        return isOpen();
    if (open() && !notice().isEmpty())
        emit problem(notice());
    return isOpen();
}

void ActivityStore::add(const Transmission& transmission) {
    queue.push_back(transmission);
    // The new transmission is already in the queue, so when 10001 wait it is the oldest that goes.
    while (queue.size() > static_cast<std::size_t>(MaxWaiting))
        queue.pop_front();
    flush();
}

bool ActivityStore::flush() {
    if (queue.empty())
        return true;
    // The log is made when the first transmission is written: a folder where nothing was heard gets none.
    if (!isOpen() && open() && !notice().isEmpty())
        emit problem(notice());
    // A log that could not be opened counts as a failed write, so the queue is kept and the next
    // add() tries to open it again.
    const QString failed = isOpen() ? write(queue, queue.size()) : QStringLiteral("the log is not open");
    if (failed.isEmpty()) {
        // A failed write is rolled back as a whole, so the full queue can be sent again without
        // making duplicates.
        queue.clear();
        failing = false;
        return true;
    }
    if (!failing)
        emit problem(QStringLiteral("The activity log %1 could not be written (%2). Transmissions are kept "
                                    "in memory until it can be written again.")
                         .arg(QDir::toNativeSeparators(filePath()), failed));
    failing = true;
    return false;
}

QString ActivityStore::write(const std::deque<Transmission>& transmissions, std::size_t count) {
    if (!database.transaction())
        return database.lastError().text();
    QSqlQuery insert(database);
    if (!insert.prepare(InsertSql)) {
        database.rollback();
        return insert.lastError().text();
    }
    for (std::size_t i = 0; i < count; ++i) {
        bind(insert, transmissions[i]);
        if (!insert.exec()) {
            const QString failed = insert.lastError().text();
            insert.finish();
            database.rollback();
            return failed;
        }
    }
    insert.finish();
    if (!database.commit()) {
        const QString failed = database.lastError().text();
        database.rollback();
        return failed;
    }
    writtenSinceCheckpoint += count;
    if (writtenSinceCheckpoint >= static_cast<std::size_t>(CheckpointEvery))
        checkpointAside();
    return {};
}

// A connection of the thread's own copies what it can of the write-ahead log; the writer goes on
// meanwhile. One checkpoint at a time: while one runs, the next write asks again.
void ActivityStore::checkpointAside() {
    if (checkpoint.valid() && checkpoint.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    writtenSinceCheckpoint = 0;
    checkpoint = std::async(std::launch::async, [path = filePath()] {
        QSqlDatabase copier = activity_schema::openConnection(path, false);
        if (copier.isOpen())
            activity_schema::run(copier, QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        activity_schema::closeConnection(copier);
    });
}

// This goes past the queue and does not open the log: on a closed store it returns false at once.
bool ActivityStore::addAll(const QList<Transmission>& transmissions) {
    const std::deque<Transmission> batch(transmissions.begin(), transmissions.end());
    return isOpen() && write(batch, batch.size()).isEmpty();
}

int ActivityStore::removeBefore(qint64 beforeMs) {
    if (!isOpen())
        return -1;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("DELETE FROM transmissions WHERE start_ms < ?"));
    query.addBindValue(beforeMs);
    // A result of 0 means that nothing was old enough, while -1 means that the log is closed or
    // the deletion failed.
    if (!query.exec())
        return -1;
    return query.numRowsAffected();
}

void ActivityStore::close() {
    if (!isOpen())
        return;
    flush();
    // The last connection to close copies the rest of the log itself.
    if (checkpoint.valid())
        checkpoint.wait();
    activity_schema::closeConnection(database);
}

} // namespace scanwright
