#include "activity/activity_schema.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace scanwright::activity_schema {

namespace {

// Each step takes the layout from version i to i + 1. The indexes on the channel and the talkgroup
// carry the start and the length too: counting air time over a year then reads the index alone. Those
// on the channel or talkgroup, the hour and the start hold all the heat map counts, in the order it
// groups them: a year of the log is counted without sorting.
const QList<QStringList>& steps() {
    static const QList<QStringList> all{
        {
            QStringLiteral("CREATE TABLE transmissions ("
                           "id INTEGER PRIMARY KEY, start_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL, "
                           "duration_ms INTEGER NOT NULL, kind INTEGER NOT NULL, channel INTEGER NOT NULL, "
                           "bank INTEGER NOT NULL, frequency_hz INTEGER NOT NULL, description TEXT NOT NULL, "
                           "bank_name TEXT NOT NULL, talkgroup TEXT NOT NULL, service TEXT NOT NULL, "
                           "recording TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX transmissions_start ON transmissions (start_ms)"),
            QStringLiteral(
                "CREATE INDEX transmissions_channel ON transmissions (channel, start_ms, duration_ms)"),
            QStringLiteral(
                "CREATE INDEX transmissions_talkgroup ON transmissions (talkgroup, start_ms, duration_ms)"),
        },
        {
            QStringLiteral("ALTER TABLE transmissions ADD COLUMN local_hour INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("UPDATE transmissions SET local_hour = ") + LocalHourSql,
            QStringLiteral("CREATE INDEX transmissions_channel_hour ON transmissions (channel, local_hour, "
                           "start_ms)"),
            QStringLiteral(
                "CREATE INDEX transmissions_talkgroup_hour ON transmissions (talkgroup, local_hour, "
                "start_ms)"),
        },
    };
    return all;
}

} // namespace

int localHourOf(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).time().hour();
}

Transmission transmissionAt(const QSqlQuery& query, int first) {
    Transmission t;
    t.startMs = query.value(first).toLongLong();
    t.endMs = query.value(first + 1).toLongLong();
    t.heard.kind = kindFromNumber(query.value(first + 2).toInt()).value_or(TransmissionKind::Channel);
    t.heard.channel = query.value(first + 3).toInt();
    t.heard.bank = query.value(first + 4).toInt();
    t.heard.frequencyHz = query.value(first + 5).toLongLong();
    t.heard.description = query.value(first + 6).toString();
    t.heard.bankName = query.value(first + 7).toString();
    t.heard.talkgroup = query.value(first + 8).toString();
    t.heard.service = query.value(first + 9).toString();
    t.recording = query.value(first + 10).toString();
    return t;
}

QSqlDatabase openConnection(const QString& path, bool readOnly) {
    static QAtomicInt serial;
    QSqlDatabase database =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                  QStringLiteral("scanwright-activity-%1").arg(serial.fetchAndAddRelaxed(1)));
    database.setDatabaseName(path);
    // A busy writer holds the file only for the moment of its commit: wait for it rather than fail.
    database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                                        : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    database.open();
    return database;
}

void closeConnection(QSqlDatabase& database) {
    const QString name = database.connectionName();
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QString run(QSqlDatabase& database, const QString& sql, const QVariantList& values) {
    QSqlQuery query(database);
    if (!query.prepare(sql))
        return query.lastError().text();
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return query.lastError().text();
    return {};
}

int versionOf(QSqlDatabase& database) {
    QSqlQuery query(database);
    // Reading the table list makes SQLite read the file's header and schema: a file that is no
    // database, or a damaged one, fails here.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return -1;
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QString migrate(QSqlDatabase& database) {
    const int from = versionOf(database);
    if (from < 0)
        return database.lastError().text();
    if (from >= Version)
        return {};
    if (!database.transaction())
        return database.lastError().text();
    for (qsizetype step = from; step < steps().size(); ++step) {
        for (const QString& statement : steps().at(step)) {
            if (const QString failed = run(database, statement); !failed.isEmpty()) {
                database.rollback();
                return failed;
            }
        }
    }
    // PRAGMA takes no bound values; the version is this program's own number.
    if (const QString failed = run(database, QStringLiteral("PRAGMA user_version = %1").arg(Version));
        !failed.isEmpty()) {
        database.rollback();
        return failed;
    }
    if (!database.commit())
        return database.lastError().text();
    return {};
}

} // namespace scanwright::activity_schema
