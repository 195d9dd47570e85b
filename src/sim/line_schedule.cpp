#include "sim/line_schedule.h"

#include <algorithm>

namespace scanwright {

qint64 LineSchedule::completeBy(qint64 start, qint64 count, qint64 now) const {
    if (now < start) {
        return 0;
    }
    const qint64 elapsed = now - start;
    if (speed == 0 || elapsed >= characterTime(count)) {
        return count;
    }
    // Rounded the same way as characterTime, so that a character is complete exactly at the time
    // characterTime gives for it.
    qint64 complete = elapsed * speed / 10'000'000'000LL;
    while (complete < count && characterTime(complete + 1) <= elapsed) {
        ++complete;
    }
    return complete;
}

qint64 LineSchedule::receive(qint64 arrival) {
    receiveFree = std::max(arrival, receiveFree) + characterTime(1);
    return receiveFree;
}

qint64 LineSchedule::send(qint64 ready, qint64 count) {
    const qint64 start = std::max(ready, sendFree);
    sendFree = start + characterTime(count);
    return start;
}

} // namespace scanwright
