#include "activity/activity_query.h"

#include "activity/activity_schema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>

namespace scanwright {

namespace {

// The text as a LIKE pattern that matches it literally anywhere: its own % and _ are escaped.
QString containsPattern(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + text + u'%';
}

bool prepared(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.setForwardOnly(true);
    return query.exec();
}

QString channelLabel(int channel, const QString& name) {
    const QString number = QStringLiteral("%1").arg(channel, 3, 10, QLatin1Char('0'));
    return name.isEmpty() ? number : number + u' ' + name;
}

} // namespace

BoundCondition conditionOf(const ActivityFilter& filter) {
    QStringList terms;
    BoundCondition bound;
    if (filter.sinceMs) {
        terms << QStringLiteral("start_ms >= ?");
        bound.values << *filter.sinceMs;
    }
    if (filter.untilMs) {
        terms << QStringLiteral("start_ms < ?");
        bound.values << *filter.untilMs;
    }
    if (filter.channel) {
        terms << QStringLiteral("channel = ?");
        bound.values << *filter.channel;
    }
    if (filter.bank) {
        terms << QStringLiteral("bank = ?");
        bound.values << *filter.bank;
    }
    if (!filter.talkgroup.isEmpty()) {
        terms << QStringLiteral("talkgroup = ?");
        bound.values << filter.talkgroup;
    }
    if (!filter.text.isEmpty()) {
        QStringList columns;
        for (const char* column : {"description", "bank_name", "service", "talkgroup"}) {
            columns << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
            bound.values << containsPattern(filter.text);
        }
        terms << u'(' + columns.join(QStringLiteral(" OR ")) + u')';
    }
    if (!terms.isEmpty())
        bound.sql = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return bound;
}

ActivityReader::ActivityReader(const QString& directory)
    : folder(directory) {
    const QString path = QDir(directory).filePath(activity_schema::FileName);
    if (!QFileInfo::exists(path))
        return;
    connection = activity_schema::openConnection(path, true);
    if (!connection.isOpen() || activity_schema::versionOf(connection) < 0) {
        error = QStringLiteral("The activity log %1 cannot be read: %2.")
                    .arg(QDir::toNativeSeparators(path), connection.lastError().text());
        activity_schema::closeConnection(connection);
    }
}

ActivityReader::~ActivityReader() {
    if (connection.isValid())
        activity_schema::closeConnection(connection);
}

QList<Transmission> ActivityReader::list(const ActivityFilter& filter, int limit) {
    QList<Transmission> found;
    if (!exists())
        return found;
    const BoundCondition where = conditionOf(filter);
    QSqlQuery query(connection);
    QVariantList values = where.values;
    values << limit;
    if (!prepared(query,
                  QStringLiteral("SELECT %1 FROM transmissions%2 ORDER BY start_ms, id LIMIT ?")
                      .arg(activity_schema::Columns, where.sql),
                  values))
        return found;
    while (query.next())
        found << activity_schema::transmissionAt(query);
    return found;
}

QList<ActivityReader::Busiest> ActivityReader::busiest(const ActivityFilter& filter, int limit) {
    QList<Busiest> found;
    if (!exists())
        return found;
    const BoundCondition where = conditionOf(filter);
    QSqlQuery query(connection);
    QVariantList values = where.values;
    values << limit;
    // A talkgroup is counted by its ID, anything else by its channel; search hits without a channel
    // are left out (the hit log lists them).
    const QString sql =
        QStringLiteral(
            "SELECT kind, channel, talkgroup, max(CASE WHEN kind = 1 THEN service ELSE description "
            "END), count(*) AS heard, sum(duration_ms) FROM transmissions%1%2 GROUP BY kind = 1, "
            "CASE WHEN kind = 1 THEN talkgroup ELSE channel END ORDER BY heard DESC, "
            "sum(duration_ms) DESC LIMIT ?")
            .arg(where.sql, where.sql.isEmpty() ? QStringLiteral(" WHERE (kind = 1 OR channel > 0)")
                                                : QStringLiteral(" AND (kind = 1 OR channel > 0)"));
    if (!prepared(query, sql, values))
        return found;
    while (query.next()) {
        Busiest row;
        row.kind = kindFromNumber(query.value(0).toInt()).value_or(TransmissionKind::Channel);
        if (row.kind == TransmissionKind::Talkgroup)
            row.talkgroup = query.value(2).toString();
        else
            row.channel = query.value(1).toInt();
        row.name = query.value(3).toString();
        row.count = query.value(4).toLongLong();
        row.airMs = query.value(5).toLongLong();
        found << row;
    }
    return found;
}

QList<ActivityReader::HeatRow> ActivityReader::heatMap(const ActivityFilter& filter, bool byTalkgroup,
                                                       int rows) {
    QList<HeatRow> found;
    if (!exists())
        return found;
    const BoundCondition where = conditionOf(filter);
    const QString key = byTalkgroup ? QStringLiteral("talkgroup") : QStringLiteral("channel");
    // Talkgroups by their ID, channels by their number: then the index on the key and the start
    // holds all the counting needs, and a year of the log is counted without reading its rows.
    const QString keyTerm = byTalkgroup ? QStringLiteral("talkgroup <> ''") : QStringLiteral("channel > 0");
    // Hours of the local day: the offset of local time now is close enough for a picture of a year
    // (a summer hour shifts by one).
    const qint64 offsetMs = qint64(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
    QSqlQuery query(connection);
    QVariantList values{offsetMs};
    values << where.values;
    const QString sql =
        QStringLiteral("SELECT %1, ((start_ms + ?) / 3600000) % 24, count(*) FROM "
                       "transmissions%2%3 GROUP BY 1, 2")
            .arg(key, where.sql,
                 (where.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + keyTerm);
    if (!prepared(query, sql, values))
        return found;
    QHash<QString, qsizetype> rowOf;
    QStringList keys;
    while (query.next()) {
        const QString heard = query.value(0).toString();
        auto at = rowOf.constFind(heard);
        if (at == rowOf.cend()) {
            at = rowOf.insert(heard, found.size());
            keys << heard;
            found << HeatRow{};
        }
        const int hour = std::clamp(query.value(1).toInt(), 0, 23);
        const int count = query.value(2).toInt();
        found[*at].counts[static_cast<std::size_t>(hour)] += count;
        found[*at].total += count;
        found[*at].label = heard;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const HeatRow& a, const HeatRow& b) { return a.total > b.total; });
    if (found.size() > rows)
        found.resize(rows);
    // The name each row was last heard with.
    QSqlQuery name(connection);
    name.prepare(QStringLiteral("SELECT %1 FROM transmissions WHERE %2 = ? ORDER BY start_ms DESC LIMIT 1")
                     .arg(byTalkgroup ? QStringLiteral("service") : QStringLiteral("description"), key));
    for (HeatRow& row : found) {
        name.bindValue(0, byTalkgroup ? QVariant(row.label) : QVariant(row.label.toInt()));
        const QString called = name.exec() && name.next() ? name.value(0).toString() : QString();
        name.finish();
        row.label = byTalkgroup ? (called.isEmpty() ? row.label : row.label + u' ' + called)
                                : channelLabel(row.label.toInt(), called);
    }
    return found;
}

} // namespace scanwright
