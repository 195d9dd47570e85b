#pragma once

#include "activity/transmission.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class QSqlQuery;

namespace scanwright {

// The activity log's database, Activity.sqlite in the data folder: one row per transmission.
//
//   transmissions(id, start_ms, end_ms, duration_ms, kind, channel, bank, frequency_hz,
//                 description, bank_name, talkgroup, service, recording, local_hour)
//
// Times are UTC milliseconds since 1970; kind is 0 channel, 1 talkgroup, 2 search hit; channel, bank
// and frequency_hz are 0 when not known, the texts empty. local_hour is the hour of the day (0 to 23)
// the clock of the computer that kept the log showed at the start: the local hour as it was then, so
// that a shift change at 07:00 stays at 7 on both sides of a change to or from summer time. `PRAGMA
// user_version` holds the layout's version; a program that finds an older one brings it up to date, one step
// at a time.
namespace activity_schema {

inline const QString FileName = QStringLiteral("Activity.sqlite");
constexpr int Version = 2;

// The hour of the local day at `ms` (UTC milliseconds since 1970), with the summer time of that day.
int localHourOf(qint64 ms);
// The same hour worked out by SQLite from start_ms, for rows written before the layout kept it. SQLite
// and the program read the same system time zone.
inline const QString LocalHourSql =
    QStringLiteral("CAST(strftime('%H', start_ms / 1000, 'unixepoch', 'localtime') AS INTEGER)");

// The columns a Transmission is read from, in the order transmissionAt() takes them.
inline const QString Columns = QStringLiteral(
    "start_ms, end_ms, kind, channel, bank, frequency_hz, description, bank_name, talkgroup, service, "
    "recording");

// The transmission in the query's current row, its columns from `first` on in the order of Columns.
Transmission transmissionAt(const QSqlQuery& query, int first = 0);

// A connection of its own to the log at `path`, named uniquely; read-only when asked. The caller
// removes it with closeConnection().
QSqlDatabase openConnection(const QString& path, bool readOnly);
void closeConnection(QSqlDatabase& database);

// Makes the tables and indexes of an empty database, or brings those of an older version up to date,
// in one transaction. Empty on success, otherwise what failed.
QString migrate(QSqlDatabase& database);
// The version the file says it holds; -1 when it cannot be read (no database, or a damaged one).
int versionOf(QSqlDatabase& database);

// Runs one statement with its values bound in order; empty on success, otherwise what failed.
QString run(QSqlDatabase& database, const QString& sql, const QVariantList& values = {});

} // namespace activity_schema

} // namespace scanwright
