/*
 * Sets the poll timers' intervals and switches them; the isActive() check is needed because
 * QTimer::start() would restart a running interval.
 */
#include "radio/poll_mode.h"

namespace scanwright {

PollMode::PollMode(QObject* parent)
    : QObject(parent) {
    status.setInterval(StatusIntervalMs);
    search.setInterval(SearchIntervalMs);
    idSearch.setInterval(IdSearchIntervalMs);
    autoMode.setInterval(AutoModeIntervalMs);
}

void PollMode::setOn(QTimer& timer, bool on) {
    if (on && !timer.isActive())
        timer.start();
    else if (!on)
        timer.stop();
}

} // namespace scanwright
