#pragma once

#include "activity/transmission.h"

#include <optional>

namespace scanwright {

// The radio's resume delay (reports of one channel closer together than this are one transmission)
// and the longest a transmission may last.
struct TrackerSettings {
    qint64 resumeDelayMs = 2000;
    qint64 capMs = 5 * 60 * 1000;
};

// Turns what the radio reports into transmissions with a start and an end. Pure: it is told the
// time with every call and never waits, so the status poll is never held up by it.
//
// A transmission starts at a report that something is on the air: the scan stopping on a channel
// (a channel reply with the ready marker), a talkgroup starting ("ID S"), a search hit. It goes on
// while the same channel, talkgroup or frequency is reported again within the radio's resume delay
// of the last report of it (the poll's own question after a report answers with the same channel).
// It ends at
//   - a report of something else (the radio has moved on: it ended when the new one began);
//   - the end of its talkgroup ("ID E");
//   - the user taking the radio elsewhere (a key, Tune, Goto, a transfer) or the line being lost;
//   - the cap: a transmission is never longer than capMs, whatever the radio says.
// A channel reply without the ready marker is an answer to a question, not a report: Goto in MANUAL
// answers with one. It only continues a transmission of the same channel; when the ready marker
// follows in a read of its own (the radio's answer came in pieces), the two are one report.
class ActivityTracker {
public:
    using Settings = TrackerSettings;

    explicit ActivityTracker(Settings settings = {})
        : settings_(settings) {}

    const Settings& settings() const { return settings_; }
    void setSettings(const Settings& settings) { settings_ = settings; }

    // Each call returns the transmission it ended, if it ended one.
    std::optional<Transmission> report(const Heard& heard, qint64 nowMs);
    std::optional<Transmission> answer(const Heard& heard, qint64 nowMs);
    std::optional<Transmission> readyMarker(qint64 nowMs);
    std::optional<Transmission> talkEnded(qint64 nowMs);
    std::optional<Transmission> interrupt(qint64 nowMs);
    // The cap: ends the transmission in progress once it has run capMs.
    std::optional<Transmission> tick(qint64 nowMs);

    // The transmission in progress, its end the time it was last reported.
    const std::optional<Transmission>& inProgress() const { return current; }
    // When tick() would end the transmission in progress; none when nothing is in progress.
    std::optional<qint64> capDueMs() const;

private:
    std::optional<Transmission> finish(qint64 nowMs);
    bool continues(const Heard& heard, qint64 nowMs) const;

    Settings settings_;
    std::optional<Transmission> current;
    std::optional<Heard> lastAnswer;
    qint64 lastAnswerMs = 0;
};

} // namespace scanwright
