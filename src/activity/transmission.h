#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace scanwright {

// What a transmission was heard as: the scan stopping on a memory channel, a talkgroup of a trunked
// system, or a frequency (or ID) a search found.
enum class TransmissionKind { Channel = 0, Talkgroup = 1, SearchHit = 2 };

// "channel", "talkgroup", "search": the words the log and the command line use.
QString kindName(TransmissionKind kind);
std::optional<TransmissionKind> kindFromNumber(int number);

// One report of the radio that something is on the air, with what the tables say about it.
struct Heard {
    TransmissionKind kind = TransmissionKind::Channel;
    int channel = 0;        // 1..1000, 0 when none
    int bank = 0;           // 1..20, 0 when the channel is in none
    qint64 frequencyHz = 0; // 0 when not known
    QString description{};  // the channel's description
    QString bankName{};     //
    QString talkgroup{};    // the talkgroup ID (or the ID a search found), as the radio sends it
    QString service{};      // what the trunk ID table calls the talkgroup

    // The same channel, talkgroup or frequency: reports of it in a row are one transmission.
    bool sameSource(const Heard& other) const;
    bool operator==(const Heard&) const = default;
};

// One transmission: what was heard, from when to when (UTC, milliseconds since 1970).
struct Transmission {
    qint64 startMs = 0;
    qint64 endMs = 0;
    Heard heard;
    QString recording{}; // a recording of it, when there is one

    qint64 durationMs() const { return endMs - startMs; }
    bool operator==(const Transmission&) const = default;
};

// "462.5925", the display form of a frequency in Hz; empty for 0.
QString frequencyText(qint64 hz);
// "3:05", "1:02:03": a duration in whole seconds, rounded.
QString durationText(qint64 ms);

} // namespace scanwright
