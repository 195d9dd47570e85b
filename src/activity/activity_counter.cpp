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
    connect(this, &ActivityCounter::answered, this, &ActivityCounter::receive, Qt::QueuedConnection);
    thread.start();
}

ActivityCounter::~ActivityCounter() {
    thread.quit();
    thread.wait();
}

void ActivityCounter::count(const ActivityCountRequest& request) {
    QMutexLocker locked(&waitingLock);
    const bool idle = !waiting.has_value();
    waiting = Job{++latest, request};
    // A request already waiting is replaced and the thread, already asked, takes this one instead.
    if (idle)
        QMetaObject::invokeMethod(
            worker, [this] { work(); }, Qt::QueuedConnection);
}

// On the counting thread.
void ActivityCounter::work() {
    std::optional<Job> job;
    {
        QMutexLocker locked(&waitingLock);
        job.swap(waiting);
    }
    if (!job)
        return;
    // The log is made by the first transmission: until then there is no file to read.
    std::unique_ptr<ActivityReader>& reader = worker->reader;
    if (!reader || !reader->exists())
        reader = std::make_unique<ActivityReader>(directory);
    ActivityCounts counts{.generation = job->generation, .request = job->request};
    counts.busiest = reader->busiest(job->request.filter, job->request.busiestRows);
    counts.heat = reader->heatMap(job->request.filter, job->request.heatByTalkgroup, job->request.heatRows);
    emit answered(counts, QPrivateSignal());
}

void ActivityCounter::receive(const ActivityCounts& counts) {
    if (counts.generation != latest)
        return;
    delivered = counts.generation;
    emit counted(counts);
}

} // namespace scanwright
