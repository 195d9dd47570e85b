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

// Counts the activity log on a thread of its own, with a read-only connection made, used and closed
// there: over a year of the log a count takes a tenth of a second or more, which the event loop the
// status poll runs on cannot spare at every transmission.
//
// Each count() supersedes the ones before it: the thread counts only the newest request it has not
// begun, so requests made while it counts become one count, and an answer to a request that has been
// superseded is never delivered. Nothing here waits for the thread, except the destructor, which lets
// a count under way finish.
class ActivityCounter : public QObject {
    Q_OBJECT
public:
    explicit ActivityCounter(QString directory, QObject* parent = nullptr);
    ~ActivityCounter() override;
    ActivityCounter(const ActivityCounter&) = delete;
    ActivityCounter& operator=(const ActivityCounter&) = delete;

    void count(const ActivityCountRequest& request);
    // Whether the answer to the newest request is still to come.
    bool isCounting() const { return delivered != latest; }

signals:
    // The answer to the newest request, on the thread the counter belongs to.
    void counted(const ActivityCounts& counts);
    // From the counting thread, to be carried across by a queued connection.
    void answered(const ActivityCounts& counts, QPrivateSignal);

private:
    struct Job {
        quint64 generation = 0;
        ActivityCountRequest request{};
    };
    void work();
    void receive(const ActivityCounts& counts);

    const QString directory;
    QThread thread;
    class Worker;
    Worker* worker; // lives in the thread, with the thread's reader
    QMutex waitingLock;
    std::optional<Job> waiting;
    quint64 latest = 0;
    quint64 delivered = 0;
};

} // namespace scanwright
