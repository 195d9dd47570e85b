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
//                 description, bank_name, talkgroup, service, recording)
//
// Times are UTC milliseconds since 1970; kind is 0 channel, 1 talkgroup, 2 search hit; channel, bank
// and frequency_hz are 0 when not known, the texts empty. `PRAGMA user_version` holds the layout's
// version; a program that finds an older one brings it up to date, one step at a time.
namespace activity_schema {

inline const QString FileName = QStringLiteral("Activity.sqlite");
constexpr int Version = 1;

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
