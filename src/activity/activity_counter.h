#pragma once

#include "activity/activity_query.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>

#include <optional>

namespace scanwright {

// What the Activity page counts over its range: the busiest channels and talkgroups and the heat map.
struct ActivityCountRequest {
    ActivityFilter filter{};
    bool heatByTalkgroup = false;
    int busiestRows = 0;
    int heatRows = 0;
};

struct ActivityCounts {
    quint64 generation = 0;
    ActivityCountRequest request{};
    QList<ActivityReader::Busiest> busiest{};
    QList<ActivityReader::HeatRow> heat{};
};

// A page of the Activity page's list: the transmissions the filter lets through, newest first.
struct ActivityListRequest {
    ActivityFilter filter{};
    std::optional<ActivityReader::ListKey> after{}; // none: from the newest
    int rows = 0;
};

struct ActivityRows {
    quint64 generation = 0;
    ActivityListRequest request{};
    QList<ActivityReader::Listed> rows{};
};

// Counts and reads the activity log on a thread of its own, with a read-only connection made, used and
// closed there: over a year of the log a count takes a tenth of a second or more, and a filter that lets
// few transmissions through reads the whole year to find its first rows, which the event loop the status
// poll runs on cannot spare.
//
// Counts and pages of the list each supersede the requests of their kind made before them: the thread
// takes only the newest it has not begun, so requests made while it is busy become one, and an answer
// to a request that has been superseded is never delivered. Nothing here waits for the thread, except
// the destructor, which lets the query under way finish.
class ActivityCounter : public QObject {
    Q_OBJECT
public:
    explicit ActivityCounter(QString directory, QObject* parent = nullptr);
    ~ActivityCounter() override;
    ActivityCounter(const ActivityCounter&) = delete;
    ActivityCounter& operator=(const ActivityCounter&) = delete;

    void count(const ActivityCountRequest& request);
    void list(const ActivityListRequest& request);
    // Whether the answer to the newest request of the kind is still to come.
    bool isCounting() const { return counts.delivered != counts.latest; }
    bool isListing() const { return pages.delivered != pages.latest; }

signals:
    // The answers to the newest requests, on the thread the counter belongs to.
    void counted(const ActivityCounts& counts);
    void listed(const ActivityRows& rows);
    // From the counting thread, to be carried across by a queued connection.
    void answered(const ActivityCounts& counts, QPrivateSignal);
    void read(const ActivityRows& rows, QPrivateSignal);

private:
    template <typename Request> struct Lane {
        std::optional<std::pair<quint64, Request>> waiting; // under the lock
        quint64 latest = 0;
        quint64 delivered = 0;
    };
    template <typename Request> void ask(Lane<Request>& lane, const Request& request);
    void work();

    const QString directory;
    QThread thread;
    class Worker;
    Worker* worker; // lives in the thread, with the thread's reader
    QMutex waitingLock;
    Lane<ActivityCountRequest> counts;
    Lane<ActivityListRequest> pages;
};

} // namespace scanwright
