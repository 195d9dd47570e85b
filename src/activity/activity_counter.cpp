#include "activity/activity_counter.h"

#include <QMutexLocker>

#include <memory>

namespace scanwright {

class ActivityCounter::Worker : public QObject {
public:
    std::unique_ptr<ActivityReader> reader;
};

ActivityCounter::ActivityCounter(QString folder, QObject* parent)
    : QObject(parent)
    , directory(std::move(folder))
    , worker(new Worker) {
    thread.setObjectName(QStringLiteral("activity counter"));
    worker->moveToThread(&thread);
    // Deleted on its own thread once its event loop has stopped: the reader's connection closes there.
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(
        this, &ActivityCounter::answered, this,
        [this](const ActivityCounts& answer) {
            if (answer.generation != counts.latest)
                return;
            counts.delivered = answer.generation;
            emit counted(answer);
        },
        Qt::QueuedConnection);
    connect(
        this, &ActivityCounter::read, this,
        [this](const ActivityRows& answer) {
            if (answer.generation != pages.latest)
                return;
            pages.delivered = answer.generation;
            emit listed(answer);
        },
        Qt::QueuedConnection);
    thread.start();
}

ActivityCounter::~ActivityCounter() {
    thread.quit();
    thread.wait();
}

void ActivityCounter::count(const ActivityCountRequest& request) {
    ask(counts, request);
}

void ActivityCounter::list(const ActivityListRequest& request) {
    ask(pages, request);
}

template <typename Request> void ActivityCounter::ask(Lane<Request>& lane, const Request& request) {
    QMutexLocker locked(&waitingLock);
    const bool idle = !counts.waiting && !pages.waiting;
    lane.waiting.emplace(++lane.latest, request);
    // A request already waiting is replaced, and the thread, already woken, takes this one instead.
    if (idle)
        QMetaObject::invokeMethod(
            worker, [this] { work(); }, Qt::QueuedConnection);
}

// On the counting thread. A page of the list first: it is what the user looks at.
void ActivityCounter::work() {
    std::optional<std::pair<quint64, ActivityListRequest>> page;
    std::optional<std::pair<quint64, ActivityCountRequest>> count;
    {
        QMutexLocker locked(&waitingLock);
        page.swap(pages.waiting);
        count.swap(counts.waiting);
    }
    // The log is made by the first transmission: until then there is no file to read.
    std::unique_ptr<ActivityReader>& reader = worker->reader;
    if ((page || count) && (!reader || !reader->exists()))
        reader = std::make_unique<ActivityReader>(directory);
    if (page) {
        const ActivityListRequest& asked = page->second;
        emit read({page->first, asked, reader->newestFirst(asked.filter, asked.after, asked.rows)},
                  QPrivateSignal());
    }
    if (count) {
        const ActivityCountRequest& asked = count->second;
        emit answered({count->first, asked, reader->busiest(asked.filter, asked.busiestRows),
                       reader->heatMap(asked.filter, asked.heatByTalkgroup, asked.heatRows)},
                      QPrivateSignal());
    }
}

} // namespace scanwright
