/*
 * At most one transmission is open at a time, held in startMs, kind, channel and talkgroup. The
 * next talkgroup or channel report, or end(), turns it into one CSV line; other reports leave it
 * running.
 */
#include "sim/traffic_log.h"

namespace scanwright {

TrafficLog::TrafficLog(const QString& path)
    : file(path) {
    if (path.isEmpty())
        return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        openProblem =
            QStringLiteral("The traffic log %1 could not be opened: %2.").arg(path, file.errorString());
        return;
    }
    // Append mode keeps earlier lines, so the heading goes only into a new or empty file.
    if (file.size() == 0)
        file.write("start_utc_ms,end_utc_ms,kind,channel,talkgroup\n");
}

TrafficLog::~TrafficLog() {
    if (file.isOpen())
        file.flush();
}

void TrafficLog::sent(const QByteArray& report, qint64 nowMs) {
    if (report.startsWith("ID E")) {
        end(nowMs);
        return;
    }
    if (report.startsWith("ID S")) {
        end(nowMs);
        startMs = nowMs;
        kind = "talkgroup";
        channel.clear();
        // "ID S 000416" gives "000416".
        talkgroup = report.mid(5, 6).trimmed();
    } else if (report.startsWith('C')) {
        end(nowMs);
        startMs = nowMs;
        kind = "channel";
        channel = report.mid(1, 3);
        talkgroup.clear();
    }
}

void TrafficLog::end(qint64 nowMs) {
    // -1 means nothing is in progress, so a repeated end() writes no second line.
    if (startMs < 0)
        return;
    if (file.isOpen()) {
        file.write(QByteArray::number(startMs) + ',' + QByteArray::number(nowMs) + ',' + kind + ',' +
                   channel + ',' + talkgroup + '\n');
        file.flush();
    }
    startMs = -1;
}

} // namespace scanwright
