#include "activity/activity_query.h"

#include "activity/activity_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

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

// The text's terms of the condition: whether any of the texts a row was heard with holds it.
QString textTerm(const QString& text, QVariantList& values) {
    QStringList columns;
    for (const char* column : {"description", "bank_name", "service", "talkgroup"}) {
        columns << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
        values << containsPattern(text);
    }
    return u'(' + columns.join(QStringLiteral(" OR ")) + u')';
}

QString placeholders(qsizetype count) {
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// One read transaction over the reads of one answer: the texts heard aside and the rows they point to
// are read as of the same moment, however the writer goes on meanwhile.
class Snapshot {
public:
    explicit Snapshot(QSqlDatabase& database)
        : database(database)
        , begun(database.transaction()) {}
    ~Snapshot() {
        if (begun)
            database.commit();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    QSqlDatabase& database;
    bool begun;
};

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
    if (!filter.text.isEmpty())
        terms << textTerm(filter.text, bound.values);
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
    this->version = version;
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
    const Snapshot snapshot(connection);
    std::optional<BoundCondition> condition = narrowed(filter, limit);
    if (!condition)
        return found;
    BoundCondition& where = *condition;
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

// The condition for the rows the filter lets through; none when no row can pass. A text is looked for
// first among the few distinct ways transmissions were heard: a text nothing was heard with ends there,
// without reading the year. When few rows were heard on the channels and talkgroups heard with it, they
// are read by their indexes (and sorted, for a list); otherwise walking the log finds a list's `limit`
// matching rows sooner, and a count reads all rows either way. Either
// way the rows themselves must still hold the text: the side table only chooses where to look.
std::optional<BoundCondition> ActivityReader::narrowed(const ActivityFilter& filter,
                                                       std::optional<int> limit) {
    BoundCondition where = conditionOf(filter);
    if (filter.text.isEmpty() || version < 3)
        return where;
    QVariantList values;
    const QString matches = textTerm(filter.text, values);
    QSqlQuery heard(connection);
    if (!prepared(heard,
                  QStringLiteral("SELECT channel, bank, talkgroup, rows, %1 FROM heard_texts").arg(matches),
                  values))
        return where;
    struct Key {
        int channel;
        QString talkgroup;
        qint64 rows;
        bool matches;
    };
    QList<Key> keys;
    qint64 total = 0;
    qint64 matching = 0;
    while (heard.next()) {
        const int channel = heard.value(0).toInt();
        const QString talkgroup = heard.value(2).toString();
        const qint64 rows = heard.value(3).toLongLong();
        total += rows;
        const bool passes = heard.value(4).toBool() && (!filter.channel || *filter.channel == channel) &&
                            (!filter.bank || *filter.bank == heard.value(1).toInt()) &&
                            (filter.talkgroup.isEmpty() || filter.talkgroup == talkgroup);
        if (passes)
            matching += rows;
        keys << Key{channel, talkgroup, rows, passes};
    }
    if (matching == 0)
        return std::nullopt;
    // A row belongs to its talkgroup when it has one, otherwise to its channel (search hits to channel 0).
    QSet<QString> talkgroups;
    QSet<int> channels;
    for (const Key& key : keys) {
        if (key.matches && !key.talkgroup.isEmpty())
            talkgroups.insert(key.talkgroup);
        else if (key.matches)
            channels.insert(key.channel);
    }
    if (talkgroups.size() + channels.size() > MaxKeys)
        return where;
    qint64 read = 0;
    for (const Key& key : keys) {
        if (key.talkgroup.isEmpty() ? channels.contains(key.channel) : talkgroups.contains(key.talkgroup))
            read += key.rows;
    }
    // A row read by its channel or talkgroup costs about twice one looked at walking the log: the walk
    // of a list meets `limit` matching rows after some limit * total / matching rows when they are
    // spread over the log, a count walks all of them.
    const qint64 walked = limit ? static_cast<qint64>(std::max(*limit, 1)) * total / matching : total;
    if (2 * read > walked)
        return where;
    QStringList either;
    if (!talkgroups.isEmpty()) {
        either << QStringLiteral("talkgroup IN (%1)").arg(placeholders(talkgroups.size()));
        for (const QString& talkgroup : talkgroups)
            where.values << talkgroup;
    }
    if (!channels.isEmpty()) {
        // The unary + keeps SQLite from reading every channel's rows by the empty talkgroup.
        either << QStringLiteral("(+talkgroup = '' AND channel IN (%1))").arg(placeholders(channels.size()));
        for (const int channel : channels)
            where.values << channel;
    }
    where.sql += (where.sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + u'(' +
                 either.join(QStringLiteral(" OR ")) + u')';
    return where;
}

QList<ActivityReader::Busiest> ActivityReader::busiest(const ActivityFilter& filter, int limit) {
    QList<Busiest> found;
    if (!exists())
        return found;
    const Snapshot snapshot(connection);
    const std::optional<BoundCondition> condition = narrowed(filter, std::nullopt);
    if (!condition)
        return found;
    const BoundCondition& where = *condition;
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
    const Snapshot snapshot(connection);
    const std::optional<BoundCondition> condition = narrowed(filter, std::nullopt);
    if (!condition)
        return found;
    const BoundCondition& where = *condition;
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
