#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace scanwright {

// What the simulated radio sent as traffic, one line per transmission once it has ended, so that a test
// (or a curious user) can hold the program's activity log against it:
//
//   start_utc_ms,end_utc_ms,kind,channel,talkgroup
//   1765764309123,1765764317456,channel,012,
//   1765764320000,1765764326500,talkgroup,,000416
//
// A channel stop lasts until the next report; a talkgroup until "ID E".
class TrafficLog {
public:
    // Appends to the file at `path`; no file, no log.
    explicit TrafficLog(const QString& path);
    // Why the file named could not be opened, naming it; "" when it was, or when none was named.
    QString problem() const { return openProblem; }
    ~TrafficLog();
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    // A report the radio sent at `nowMs`.
    void sent(const QByteArray& report, qint64 nowMs);
    // The radio stops: the transmission in progress ends now.
    void end(qint64 nowMs);

private:
    QFile file;
    QString openProblem;
    qint64 startMs = -1;
    QByteArray kind;
    QByteArray channel;
    QByteArray talkgroup;
};

} // namespace scanwright
