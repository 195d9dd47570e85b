#pragma once

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <functional>
#include <optional>

namespace scanwright {

// Ctrl+C (SIGINT) and SIGTERM while it lives: the handler only writes the signal's number into a
// pipe; the event loop reads it and calls `stop` with it. The handlers the program had come back as
// soon as one signal has come, so a second Ctrl+C ends the program at once. One at a time.
class StopSignals {
public:
    explicit StopSignals(std::function<void(int signal)> stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void restore();

    std::function<void(int)> stop;
    std::optional<QSocketNotifier> notifier;
    std::array<struct sigaction, 2> previous{};
    std::array<bool, 2> installed{};
};

} // namespace scanwright
