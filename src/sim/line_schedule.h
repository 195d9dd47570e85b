#pragma once

#include <QtGlobal>

namespace scanwright {

// When characters come and go on a serial line of a given speed, ten bits a character (start bit,
// eight data bits, stop bit). Times are nanoseconds on one monotonic clock. Without a speed (0)
// every character takes no time.
class LineSchedule {
public:
    explicit LineSchedule(int baud = 0)
        : speed(baud > 0 ? baud : 0) {}

    int baud() const { return speed; }
    // The time `count` characters take on the line.
    qint64 characterTime(qint64 count) const { return speed > 0 ? count * 10'000'000'000LL / speed : 0; }
    // How many of `count` characters that started at `start` are complete at `now`.
    qint64 completeBy(qint64 start, qint64 count, qint64 now) const;
    // A character the computer sent that reaches the radio at `arrival`: the time it has come in
    // whole, after the characters before it.
    qint64 receive(qint64 arrival);
    // `count` characters the radio sends once they are ready at `ready`: the time the first starts,
    // after the characters sent before them.
    qint64 send(qint64 ready, qint64 count);

private:
    int speed;
    qint64 receiveFree = 0;
    qint64 sendFree = 0;
};

} // namespace scanwright
