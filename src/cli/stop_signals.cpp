/*
 * Turns SIGINT and SIGTERM into a call made from the event loop. The handler may do only
 * async-signal-safe work, so it writes one byte to signalPipe; the notifier on the read end then
 * wakes the loop, which calls stop. The pipe is shared by the whole process, so two objects must
 * not live at once.
 */
#include "cli/stop_signals.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace scanwright {

namespace {

constexpr std::array<int, 2> Signals{SIGINT, SIGTERM};

int signalPipe[2] = {-1, -1};

extern "C" void onStopSignal(int signal) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(std::function<void(int signal)> stop)
    : stop(std::move(stop)) {
    if (::pipe(signalPipe) != 0)
        return;
    // Without O_NONBLOCK a full pipe would block the handler.
    for (const int end : signalPipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    }
    notifier.emplace(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&*notifier, &QSocketNotifier::activated, [this] {
        char number = 0;
        if (::read(signalPipe[0], &number, 1) != 1)
            return;
        // Comes before stop, so that a second signal meets the earlier handlers even while stop is
        // still at work.
        restore();
        this->stop(static_cast<int>(number));
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Signals.size(); ++i)
        installed[i] = ::sigaction(Signals[i], &action, &previous[i]) == 0;
}

StopSignals::~StopSignals() {
    // The handlers go before the pipe is closed, so that none writes to a closed or reused
    // descriptor.
    restore();
    notifier.reset();
    for (int& end : signalPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

void StopSignals::restore() {
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        if (installed[i])
            ::sigaction(Signals[i], &previous[i], nullptr);
        installed[i] = false;
    }
}

} // namespace scanwright
