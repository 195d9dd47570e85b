/*
 * Turns transmission kinds, frequencies and durations into display text, and decides whether two
 * reports come from the same source. The functions keep no state. A kind or number outside the
 * enum gives an empty result or false rather than an error.
 */
#include "activity/transmission.h"

namespace scanwright {

QString kindName(TransmissionKind kind) {
    switch (kind) {
    case TransmissionKind::Channel:
        return QStringLiteral("channel");
    case TransmissionKind::Talkgroup:
        return QStringLiteral("talkgroup");
    case TransmissionKind::SearchHit:
        return QStringLiteral("search");
    }
    return {};
}

std::optional<TransmissionKind> kindFromNumber(int number) {
    if (number < 0 || number > static_cast<int>(TransmissionKind::SearchHit))
        return std::nullopt;
    return static_cast<TransmissionKind>(number);
}

// What identifies a source depends on its kind: a channel report with another description or bank
// still matches, one on another frequency does not.
bool Heard::sameSource(const Heard& other) const {
    if (kind != other.kind)
        return false;
    switch (kind) {
    case TransmissionKind::Channel:
        return channel == other.channel && frequencyHz == other.frequencyHz;
    case TransmissionKind::Talkgroup:
        return talkgroup == other.talkgroup;
    case TransmissionKind::SearchHit:
        return frequencyHz == other.frequencyHz && talkgroup == other.talkgroup;
    }
    return false;
}

QString frequencyText(qint64 hz) {
    if (hz <= 0)
        return {};
    return QString::number(static_cast<double>(hz) / 1e6, 'f', 4);
}

QString durationText(qint64 ms) {
    // Half a second is added before the division, so 59500 ms becomes 60 s and shows as "1:00"; a
    // negative duration counts as 0.
    const qint64 seconds = (qMax<qint64>(ms, 0) + 500) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds =
        QStringLiteral("%1:%2")
            .arg(hours ? (seconds / 60) % 60 : seconds / 60, hours ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QStringLiteral("%1:%2").arg(hours).arg(minutesSeconds) : minutesSeconds;
}

} // namespace scanwright
