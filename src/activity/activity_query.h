#pragma once

#include "activity/transmission.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace scanwright {

// Which transmissions of the log to show. Every value the user typed reaches the database as a
// bound value, never as part of the statement.
struct ActivityFilter {
    std::optional<qint64> sinceMs{}; // started at or after
    std::optional<qint64> untilMs{}; // started before
    std::optional<int> channel{};
    std::optional<int> bank{};
    QString talkgroup{}; // exactly this ID
    QString text{};      // anywhere in the description, bank name, service or talkgroup

    bool operator==(const ActivityFilter&) const = default;
};

// " WHERE ..." (empty without a condition) and the values its question marks stand for.
struct BoundCondition {
    QString sql;
    QVariantList values;
};
BoundCondition conditionOf(const ActivityFilter& filter);

// A read-only view of the log in a data folder. It needs no lock: it reads while the window or a
// monitor writes. A folder without a log yet reads as an empty log.
class ActivityReader {
public:
    explicit ActivityReader(const QString& directory);
    ~ActivityReader();
    ActivityReader(const ActivityReader&) = delete;
    ActivityReader& operator=(const ActivityReader&) = delete;

    // False with errorText() when the log is there and cannot be read.
    bool isReadable() const { return error.isEmpty(); }
    QString errorText() const { return error; }
    QSqlDatabase& database() { return connection; }
    bool exists() const { return connection.isOpen(); }
    QString directory() const { return folder; }

    // The transmissions the filter lets through, oldest first; `limit` < 0 for all.
    QList<Transmission> list(const ActivityFilter& filter, int limit = -1);

    // Where a transmission stands in the list newest first: those after it started before it (or with it,
    // written before it).
    struct ListKey {
        qint64 startMs = 0;
        qint64 id = 0;
        bool operator==(const ListKey&) const = default;
    };
    struct Listed {
        ListKey key;
        Transmission transmission;
    };
    // Up to `limit` transmissions the filter lets through, newest first: from the newest, or from the
    // one after `after`.
    QList<Listed> newestFirst(const ActivityFilter& filter, const std::optional<ListKey>& after, int limit);

    // What was heard most: channels (by number) and talkgroups (by ID), with counts and air time.
    struct Busiest {
        TransmissionKind kind = TransmissionKind::Channel;
        int channel = 0;
        QString talkgroup;
        QString name; // the description or service last heard with it
        qint64 count = 0;
        qint64 airMs = 0;
        bool operator==(const Busiest&) const = default;
    };
    QList<Busiest> busiest(const ActivityFilter& filter, int limit);

    // Transmissions by the hour of the local day they started in, summer time as it was on their day,
    // for each channel (or each talkgroup).
    struct HeatRow {
        QString label; // "012 Fire dispatch", "000416 Police"
        std::array<int, 24> counts{};
        int total = 0;
    };
    // The `rows` busiest, busiest first.
    QList<HeatRow> heatMap(const ActivityFilter& filter, bool byTalkgroup, int rows);

    // Up to how many transmissions a time range is counted from its own rows.
    static constexpr int SmallRange = 8000;

private:
    QString lastName(bool talkgroup, const QVariant& key);
    QString tableFor(const ActivityFilter& filter);

    QString folder;
    QSqlDatabase connection;
    QString error;
    QString hourTerm; // the local hour of a row, as this log's layout gives it
};

} // namespace scanwright
