#include "activity/activity_query.h"

#include "activity/activity_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace scanwright {

namespace {

// The text as a LIKE pattern that matches it literally anywhere: its own % and _ are escaped.
QString containsPattern(QString text) {
    // The backslash goes first: done later, it would double the backslashes just put before % and
    // _. So 50%_a becomes %50\%\_a%, which matches only with the ESCAPE clause in conditionOf.
    text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + text + u'%';
}

// Values are bound by position, so their order must be that of the question marks in the SQL.
// False means that either the preparing or the running failed.
bool prepared(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    // Must come before exec() to take effect. Callers may then only step onward with next(), which
    // spares Qt from caching the rows.
    query.setForwardOnly(true);
    return query.exec();
}

// Three digits are a minimum width: channel 7 gives "007", channel 1000 stays "1000".
QString channelLabel(int channel, const QString& name) {
    const QString number = QStringLiteral("%1").arg(channel, 3, 10, QLatin1Char('0'));
    return name.isEmpty() ? number : number + u' ' + name;
}

} // namespace

// Each term is added together with its values, which keeps the two in the same order. A new term
// must do the same, or the later values land on the wrong placeholders.
BoundCondition conditionOf(const ActivityFilter& filter) {
    QStringList terms;
    BoundCondition bound;
    if (filter.sinceMs) {
        terms << QStringLiteral("start_ms >= ?");
        bound.values << *filter.sinceMs;
    }
    // The end is exclusive and the start inclusive, so a transmission on the border of two
    // adjoining periods falls in just one of them.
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
        // The pattern is bound once per column, as each LIKE has its own placeholder. The brackets
        // below keep the ORs together when other terms are joined with AND.
        for (const char* column : {"description", "bank_name", "service", "talkgroup"}) {
            columns << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
            bound.values << containsPattern(filter.text);
        }
        terms << u'(' + columns.join(QStringLiteral(" OR ")) + u')';
    }
    // An unset filter leaves the SQL empty, which the counting queries test to choose between
    // WHERE and AND for their own term.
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
    const int version = connection.isOpen() ? activity_schema::versionOf(connection) : -1;
    if (version < 0) {
        error = QStringLiteral("The activity log %1 cannot be read: %2.")
                    .arg(QDir::toNativeSeparators(path), connection.lastError().text());
        activity_schema::closeConnection(connection);
        return;
    }
    // A log that no writer has brought up to date yet (a reader cannot) is counted by the hour all the
    // same, more slowly.
    hourTerm = version >= 2 ? QStringLiteral("local_hour") : activity_schema::LocalHourSql;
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
    // LIMIT has the last placeholder, so its value follows the filter's. With the oldest first, a
    // limit keeps the earliest matches; the id settles equal start times.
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

QList<ActivityReader::Listed> ActivityReader::newestFirst(const ActivityFilter& filter,
                                                          const std::optional<ListKey>& after, int limit) {
    QList<Listed> found;
    if (!exists())
        return found;
    BoundCondition where = conditionOf(filter);
    if (after) {
        where.sql += (where.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                     QStringLiteral("(start_ms, id) < (?, ?)");
        where.values << after->startMs << after->id;
    }
    QVariantList values = where.values;
    values << limit;
    QSqlQuery query(connection);
    if (!prepared(query,
                  QStringLiteral("SELECT id, %1 FROM transmissions%2 ORDER BY start_ms DESC, id DESC LIMIT ?")
                      .arg(activity_schema::Columns, where.sql),
                  values))
        return found;
    while (query.next()) {
        const Transmission t = activity_schema::transmissionAt(query, 1);
        found << Listed{{t.startMs, query.value(0).toLongLong()}, t};
    }
    return found;
}

QList<ActivityReader::Busiest> ActivityReader::busiest(const ActivityFilter& filter, int limit) {
    QList<Busiest> found;
    if (!exists())
        return found;
    const BoundCondition where = conditionOf(filter);
    const QString source = tableFor(filter);
    // Channels by their number, talkgroups by their ID: each counted from its own index. Search hits
    // without a channel or an ID are left out (the hit log lists them).
    for (const bool byTalkgroup : {false, true}) {
        const QString key = byTalkgroup ? QStringLiteral("talkgroup") : QStringLiteral("channel");
        const QString keyTerm =
            byTalkgroup ? QStringLiteral("talkgroup <> ''") : QStringLiteral("channel > 0");
        QSqlQuery query(connection);
        if (!prepared(query,
                      QStringLiteral("SELECT %1, count(*), sum(duration_ms) FROM %2%3%4 GROUP BY 1")
                          .arg(key, source, where.sql,
                               (where.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                                   keyTerm),
                      where.values))
            return {};
        while (query.next()) {
            Busiest row;
            row.kind = byTalkgroup ? TransmissionKind::Talkgroup : TransmissionKind::Channel;
            if (byTalkgroup)
                row.talkgroup = query.value(0).toString();
            else
                row.channel = query.value(0).toInt();
            row.count = query.value(1).toLongLong();
            row.airMs = query.value(2).toLongLong();
            found << row;
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Busiest& a, const Busiest& b) {
        return a.count != b.count ? a.count > b.count : a.airMs > b.airMs;
    });
    if (found.size() > limit)
        found.resize(limit);
    for (Busiest& row : found) {
        const bool byTalkgroup = row.kind == TransmissionKind::Talkgroup;
        row.name = lastName(byTalkgroup, byTalkgroup ? QVariant(row.talkgroup) : QVariant(row.channel));
    }
    return found;
}

// Counting goes through the index on the channel or the talkgroup, reading all of it (a year of the log
// in some 40 ms). A short range, the last hour or day, is counted faster from its own rows, found by the
// start: whether it is short, the start index tells by counting no further than SmallRange.
QString ActivityReader::tableFor(const ActivityFilter& filter) {
    const QString whole = QStringLiteral("transmissions");
    if (!filter.sinceMs)
        return whole;
    ActivityFilter range;
    range.sinceMs = filter.sinceMs;
    range.untilMs = filter.untilMs;
    const BoundCondition where = conditionOf(range);
    QVariantList values = where.values;
    values << SmallRange;
    QSqlQuery query(connection);
    if (!prepared(
            query,
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM transmissions%1 LIMIT ?)").arg(where.sql),
            values) ||
        !query.next() || query.value(0).toInt() >= SmallRange)
        return whole;
    return QStringLiteral("transmissions INDEXED BY transmissions_start");
}

// The name a channel (its description) or a talkgroup (its service) was last heard with.
QString ActivityReader::lastName(bool talkgroup, const QVariant& key) {
    QSqlQuery name(connection);
    if (!prepared(name,
                  talkgroup
                      ? QStringLiteral("SELECT service FROM transmissions WHERE talkgroup = ? ORDER BY "
                                       "start_ms DESC LIMIT 1")
                      : QStringLiteral("SELECT description FROM transmissions WHERE channel = ? ORDER BY "
                                       "start_ms DESC LIMIT 1"),
                  {key}) ||
        !name.next())
        return {};
    return name.value(0).toString();
}

QList<ActivityReader::HeatRow> ActivityReader::heatMap(const ActivityFilter& filter, bool byTalkgroup,
                                                       int rows) {
    QList<HeatRow> found;
    if (!exists())
        return found;
    const BoundCondition where = conditionOf(filter);
    const QString key = byTalkgroup ? QStringLiteral("talkgroup") : QStringLiteral("channel");
    // Talkgroups by their ID, channels by their number, each with the local hour it started in: then
    // the index on the key, the hour and the start holds all the counting needs, in the order of the
    // groups, and a year of the log is counted without reading its rows or sorting.
    const QString keyTerm = byTalkgroup ? QStringLiteral("talkgroup <> ''") : QStringLiteral("channel > 0");
    QSqlQuery query(connection);
    const QString sql =
        QStringLiteral("SELECT %1, %2, count(*) FROM %3%4%5 GROUP BY 1, 2")
            .arg(key, hourTerm, tableFor(filter), where.sql,
                 (where.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + keyTerm);
    if (!prepared(query, sql, where.values))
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
    for (HeatRow& row : found) {
        const QString called =
            lastName(byTalkgroup, byTalkgroup ? QVariant(row.label) : QVariant(row.label.toInt()));
        row.label = byTalkgroup ? (called.isEmpty() ? row.label : row.label + u' ' + called)
                                : channelLabel(row.label.toInt(), called);
    }
    return found;
}

} // namespace scanwright
