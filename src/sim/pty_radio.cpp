#include "sim/pty_radio.h"

#include <QDateTime>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

namespace scanwright {

namespace {

// Characters the line hands over at once when paced, as a UART's receive FIFO does at its usual
// trigger level.
constexpr qsizetype deliveryGroup = 8;
// A command longer than this without its carriage return is line noise, not a command.
constexpr qsizetype longestCommand = 256;
// How soon traffic that found the line busy tries again.
constexpr int trafficRetryMs = 20;

// The same clock as the timerfd uses, so a due time computed from it can be given to the timer as
// an absolute time.
qint64 monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Widened before the multiplication: 3000 ms is 3,000,000,000 ns, which does not fit a 32-bit int.
qint64 milliseconds(int ms) {
    return static_cast<qint64>(ms) * 1'000'000;
}

// Resets the caller's variable to -1, so a second close does nothing and cannot hit a descriptor
// number the system has since reused.
void closeDescriptor(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

PtyRadio::PtyRadio(const SimOptions& options, QObject* parent)
    : QObject(parent)
    , options(options)
    , schedule(options.baud)
    , trafficLog(options.trafficLogPath) {
    if (options.trafficSeed)
        simulatedRadio.setTraffic(*options.trafficSeed, options.trafficTimeScale);
    reportTimer.setInterval(options.reportIntervalMs);
    connect(&reportTimer, &QTimer::timeout, this, &PtyRadio::reportAfterQuiet);
}

PtyRadio::~PtyRadio() {
    close();
}

// The message is built first because close() makes system calls that can overwrite errno. Returns
// false so that open() can report and leave in one statement.
bool PtyRadio::fail(const QString& what) {
    error = QStringLiteral("The simulated radio could not %1: %2.")
                .arg(what, QString::fromLocal8Bit(strerror(errno)));
    close();
    return false;
}

bool PtyRadio::open() {
    close();
    error.clear();
    // A log asked for and not written would leave the program's activity log nothing to be held against.
    if (const QString problem = trafficLog.problem(); !problem.isEmpty()) {
        error = problem;
        return false;
    }
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        return fail(QStringLiteral("create a pseudo-terminal"));
    }
    path = QString::fromLocal8Bit(name);
    // Raw on the device side: bytes pass unchanged, no echo, no carriage return translation.
    termios settings{};
    if (tcgetattr(slave, &settings) != 0) {
        return fail(QStringLiteral("read the settings of %1").arg(path));
    }
    cfmakeraw(&settings);
    if (tcsetattr(slave, TCSANOW, &settings) != 0) {
        return fail(QStringLiteral("set %1 to raw mode").arg(path));
    }
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    if (fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        return fail(QStringLiteral("set up %1").arg(path));
    }
    timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer < 0) {
        return fail(QStringLiteral("create a timer"));
    }
    readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &PtyRadio::readCommands);
    writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, [this] {
        writeNotifier->setEnabled(false);
        wake();
    });
    timerNotifier = new QSocketNotifier(timer, QSocketNotifier::Read, this);
    connect(timerNotifier, &QSocketNotifier::activated, this, [this] {
        quint64 expirations = 0;
        [[maybe_unused]] const ssize_t got = ::read(timer, &expirations, sizeof expirations);
        wake();
    });
    if (options.reportIntervalMs > 0) {
        reportTimer.start();
    }
    return true;
}

// May be called when nothing is open, as open() and the destructor do. The list of received
// commands, the path and the simulated radio's state are kept.
void PtyRadio::close() {
    reportTimer.stop();
    trafficLog.end(QDateTime::currentMSecsSinceEpoch());
    // The notifiers go before the descriptors they watch are closed.
    for (QSocketNotifier** notifier : {&readNotifier, &writeNotifier, &timerNotifier}) {
        delete *notifier;
        *notifier = nullptr;
    }
    closeDescriptor(master);
    closeDescriptor(slave);
    closeDescriptor(timer);
    commands.clear();
    outgoing.clear();
    line.clear();
    lineTooLong = false;
}

void PtyRadio::setFault(Fault fault, int commandCount) {
    if (fault == Fault::DropLine && commandCount < 0) {
        close();
        return;
    }
    currentFault = fault;
    faultCommands = commandCount;
}

void PtyRadio::reportNow() {
    if (isOpen())
        sendReport();
}

void PtyRadio::readCommands() {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        // Ends the loop when no more bytes are waiting as well as on an error or end of file.
        if (count <= 0) {
            break;
        }
        // One arrival time serves the whole batch, since the schedule spaces the characters out
        // itself.
        const qint64 arrival = monotonicNow();
        for (ssize_t i = 0; i < count; ++i) {
            takeByte(buffer[i], arrival);
        }
    }
    wake();
}

// At 9600 baud a character takes 1,041,666 ns, so the return of "MA\r" is complete 3,124,998 ns
// after arrival on an idle line. Line feeds are dropped only after their time has been counted.
void PtyRadio::takeByte(char byte, qint64 arrival) {
    const qint64 complete = schedule.receive(arrival);
    if (byte == '\n') {
        return;
    }
    if (byte != '\r') {
        // The 257th character sets the flag, which holds until the carriage return, so the rest of
        // the noise is dropped and the whole run gets one answer.
        lineTooLong = lineTooLong || line.size() >= longestCommand;
        if (!lineTooLong) {
            line += byte;
        }
        return;
    }
    // Completion times do not go backwards and the latency is constant, so the queue is in order
    // of due time and wake() need look only at its front.
    commands.push_back({complete + milliseconds(options.latencyMs), line, lineTooLong});
    line.clear();
    lineTooLong = false;
}

void PtyRadio::wake() {
    if (!isOpen()) {
        return;
    }
    const qint64 now = monotonicNow();
    while (!commands.empty() && commands.front().due <= now) {
        // Copied and removed before it runs, because a dropped line makes execute() call close(),
        // which clears the queue.
        const PendingCommand command = commands.front();
        commands.pop_front();
        execute(command);
    }
    writeDue(now);
    arm();
}

// Returns the fault for this command and counts it off. With a count of 2 the first call leaves 1,
// and the second still returns the fault but resets it to None. A negative count is not touched,
// so that fault stays.
Fault PtyRadio::takeFault() {
    const Fault fault = currentFault;
    if (faultCommands > 0 && --faultCommands == 0) {
        currentFault = Fault::None;
        faultCommands = -1;
    }
    return fault;
}

void PtyRadio::execute(const PendingCommand& command) {
    received.append(command.text);
    // The radio reports only after the computer has been quiet; a busy radio's stop lasts the time
    // drawn for it however often the computer asks what it shows.
    if (reportTimer.interval() > 0 && !simulatedRadio.hasTraffic()) {
        reportTimer.start();
    }
    const Fault fault = takeFault();
    if (fault == Fault::DropLine) {
        close();
        return;
    }
    if (fault == Fault::NoAnswer) {
        return;
    }
    if (fault == Fault::Rejection || command.tooLong) {
        queue("NG\r", command.due);
        return;
    }
    const QByteArray reply = shaped(simulatedRadio.handleCommand(command.text));
    if (reply.isEmpty()) {
        return;
    }
    if (fault == Fault::Garbage) {
        queue(garbled(reply), command.due);
    } else if (fault == Fault::SplitReplies) {
        const QByteArray first = reply.left(reply.size() / 2);
        queue(first, command.due);
        const qint64 firstEnds = outgoing.back().start + schedule.characterTime(first.size());
        queue(reply.mid(first.size()), firstEnds + milliseconds(options.splitPauseMs));
    } else {
        queue(reply, command.due);
    }
}

QByteArray PtyRadio::shaped(const QByteArray& answer) {
    return shapedAnswer(answer, options.answers, ++answersSent);
}

void PtyRadio::queue(const QByteArray& bytes, qint64 ready) {
    if (bytes.isEmpty()) {
        return;
    }
    // Counted when queued, not when written, so the total can run ahead of what the program has
    // been given.
    totals.characters += bytes.size();
    if (options.answers == Answers::Pieces) {
        queueInPieces(bytes, ready);
    } else {
        outgoing.push_back({schedule.send(ready, bytes.size()), bytes});
    }
}

// Pieces of 1 to 16 characters (what a USB adapter gathers in its latency time), each after a gap
// from the end of the one before.
void PtyRadio::queueInPieces(const QByteArray& bytes, qint64 ready) {
    // With gaps of 10 to 30 ms the range is 21, and the remainder 0 to 20 is added to 10. Piece
    // number 1 has 1 + 5 = 6 characters and a gap of 10 + 13 = 23 ms. The lower bound keeps the
    // divisor at 1 or more when the maximum is below the minimum.
    const int gapRange = std::max(0, options.pieceGapMaxMs - options.pieceGapMinMs) + 1;
    qsizetype from = 0;
    int piece = answersSent;
    while (from < bytes.size()) {
        const qsizetype size = std::min<qsizetype>(1 + (piece * 5) % 16, bytes.size() - from);
        const qint64 start = schedule.send(ready, size);
        outgoing.push_back({start, bytes.mid(from, size)});
        from += size;
        // No gap follows the last piece, so the total holds only pauses inside an answer.
        const qint64 gap =
            from < bytes.size() ? milliseconds(options.pieceGapMinMs + (piece * 13) % gapRange) : 0;
        totals.gapNanoseconds += gap;
        ready = start + schedule.characterTime(size) + gap;
        ++piece;
    }
}

void PtyRadio::writeDue(qint64 now) {
    // The queue is tested first: after a close() during wake() it is empty and writeNotifier is
    // null.
    while (!outgoing.empty() && !writeNotifier->isEnabled()) {
        OutgoingBytes& front = outgoing.front();
        const qsizetype due = schedule.completeBy(front.start, front.bytes.size(), now);
        // On a paced line an answer of 34 characters goes out once 8, 16, 24, 32 and 34 are
        // complete. If the wake-up comes late, all characters complete by then go out together.
        if (due < nextDelivery(front)) {
            return;
        }
        const ssize_t count = ::write(master, front.bytes.constData() + front.written,
                                      static_cast<size_t>(due - front.written));
        if (count < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                writeNotifier->setEnabled(true); // the program is not reading; go on once it does
            }
            return;
        }
        front.written += count;
        if (front.written < front.bytes.size()) {
            // Fewer bytes taken than offered means the terminal's buffer is full, so the rest
            // waits for the write notifier and not for the timer.
            if (front.written < due) {
                writeNotifier->setEnabled(true);
            }
            return;
        }
        outgoing.pop_front();
    }
}

// Like a serial port's receive FIFO, the line hands over characters a few at a time: once a group
// of them has come in whole, or the last of a reply has. None arrives before its time.
qsizetype PtyRadio::nextDelivery(const OutgoingBytes& bytes) const {
    return std::min(bytes.written + deliveryGroup, bytes.bytes.size());
}

// Sleeps until the next command is due or the next character's time on the line has come.
void PtyRadio::arm() {
    qint64 next = 0;
    if (!commands.empty()) {
        next = commands.front().due;
    }
    // While the write notifier is on, the front's time may already have passed, and a timer set to
    // it would fire again and again without getting anything written.
    if (!outgoing.empty() && !writeNotifier->isEnabled()) {
        const OutgoingBytes& front = outgoing.front();
        const qint64 due = front.start + schedule.characterTime(nextDelivery(front));
        next = next == 0 ? due : std::min(next, due);
    }
    // An all-zero setting disarms the timer, which is right when nothing is pending. A time
    // already past fires at once.
    itimerspec setting{};
    if (next > 0) {
        setting.it_value.tv_sec = next / 1'000'000'000;
        setting.it_value.tv_nsec = next % 1'000'000'000;
    }
    timerfd_settime(timer, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void PtyRadio::reportAfterQuiet() {
    if (!isOpen())
        return;
    qsizetype queued = 0;
    for (const OutgoingBytes& each : outgoing) {
        queued += each.bytes.size() - each.written;
    }
    if (commands.empty() && line.isEmpty() && unreadByComputer() == 0 && queued == 0) {
        sendReport();
        return;
    }
    // Traffic that is due goes out as soon as the line is free, not a whole stop later.
    if (simulatedRadio.hasTraffic())
        reportTimer.start(trafficRetryMs);
}

// With traffic the radio reports again after the time drawn for what it reported now.
void PtyRadio::sendReport() {
    const QByteArray report = simulatedRadio.nextReport();
    if (simulatedRadio.hasTraffic()) {
        // The traffic log takes wall-clock time, while the line's schedule runs on the monotonic
        // clock.
        trafficLog.sent(report, QDateTime::currentMSecsSinceEpoch());
        const int delay = simulatedRadio.nextReportDelayMs();
        reportTimer.setInterval(delay > 0 ? delay : options.reportIntervalMs);
    }
    queue(shaped(report), monotonicNow());
    // Queuing alone sets no timer; this writes what is due and arms the timer for the rest.
    wake();
}

// What the radio has sent and the program has not read yet.
qsizetype PtyRadio::unreadByComputer() const {
    int waiting = 0;
    // Asks the slave end, where bytes written to the master wait to be read. If the query fails,
    // nothing counts as waiting.
    return ioctl(slave, FIONREAD, &waiting) == 0 ? waiting : 0;
}

} // namespace scanwright
