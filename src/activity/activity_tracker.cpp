/*
 * Holds at most one transmission in progress and decides for each report whether it extends that
 * one or replaces it. An answer without a ready marker is remembered apart, until a marker turns
 * it into a report or something else clears it. Endings go through finish(), which sets the final
 * end time.
 */
#include "activity/activity_tracker.h"

#include <algorithm>

namespace scanwright {

bool ActivityTracker::continues(const Heard& heard, qint64 nowMs) const {
    // The two limits differ at the edge: with a delay of 2000, a source last heard at 10000
    // continues at 12000 but not at 12001, while reaching the cap exactly no longer continues.
    return current && current->heard.sameSource(heard) && nowMs - current->endMs <= settings_.resumeDelayMs &&
           nowMs - current->startMs < settings_.capMs;
}

std::optional<Transmission> ActivityTracker::report(const Heard& heard, qint64 nowMs) {
    lastAnswer.reset();
    if (continues(heard, nowMs)) {
        current->endMs = nowMs;
        return std::nullopt;
    }
    std::optional<Transmission> ended = finish(nowMs);
    current = Transmission{.startMs = nowMs, .endMs = nowMs, .heard = heard, .recording = {}};
    return ended;
}

std::optional<Transmission> ActivityTracker::answer(const Heard& heard, qint64 nowMs) {
    if (continues(heard, nowMs)) {
        current->endMs = nowMs;
        return std::nullopt;
    }
    lastAnswer = heard;
    lastAnswerMs = nowMs;
    return std::nullopt;
}

std::optional<Transmission> ActivityTracker::readyMarker(qint64 nowMs) {
    if (!lastAnswer || nowMs - lastAnswerMs > settings_.resumeDelayMs)
        return std::nullopt;
    // A copy is needed because report() clears lastAnswer while it still uses what it was given.
    const Heard heard = *lastAnswer;
    const qint64 at = lastAnswerMs;
    std::optional<Transmission> ended = report(heard, at);
    // An answer at 5000 with its marker at 5300 gives a start of 5000 and an end of 5300.
    if (current)
        current->endMs = std::min(std::max(current->endMs, nowMs), current->startMs + settings_.capMs);
    return ended;
}

std::optional<Transmission> ActivityTracker::talkEnded(qint64 nowMs) {
    if (!current || current->heard.kind != TransmissionKind::Talkgroup)
        return std::nullopt;
    return finish(nowMs);
}

std::optional<Transmission> ActivityTracker::interrupt(qint64 nowMs) {
    lastAnswer.reset();
    return finish(nowMs);
}

std::optional<Transmission> ActivityTracker::tick(qint64 nowMs) {
    const std::optional<qint64> due = capDueMs();
    if (!due || nowMs < *due)
        return std::nullopt;
    // The end is the due time, so a late timer adds nothing to the length.
    return finish(*due);
}

std::optional<qint64> ActivityTracker::capDueMs() const {
    if (!current)
        return std::nullopt;
    return current->startMs + settings_.capMs;
}

// Ends the transmission in progress at `nowMs`, never before it was last heard nor after the cap.
std::optional<Transmission> ActivityTracker::finish(qint64 nowMs) {
    if (!current)
        return std::nullopt;
    Transmission ended = *current;
    current.reset();
    // The cap is applied last and so wins over the time last heard.
    ended.endMs = std::min(std::max(nowMs, ended.endMs), ended.startMs + settings_.capMs);
    return ended;
}

} // namespace scanwright
