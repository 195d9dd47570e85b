#include "link/qt_serial_port.h"

#include <QMetaObject>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace scanwright {

namespace {

// Enough rounds to empty any system buffer at the speeds a radio uses; a bound, so that a line that
// never stops talking cannot hold the caller.
constexpr int MaxPullRounds = 64;
// The most a terminal's minimum read count holds.
constexpr int MaxWakeAfter = 255;

#ifdef Q_OS_UNIX
// The device's far end is gone (a pseudo-terminal's master closed, an adapter pulled out). Not every
// event dispatcher reports a hang-up on a descriptor that is only watched for reading, so the program
// asks whenever it reads.
bool hungUp(const QSerialPort& serial) {
    pollfd watch{static_cast<int>(serial.handle()), POLLIN, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

qint64 systemBytesWaiting(const QSerialPort& serial) {
    int waiting = 0;
    if (::ioctl(serial.handle(), FIONREAD, &waiting) != 0) {
        return 0;
    }
    return waiting;
}
#endif

} // namespace

QtSerialPort::QtSerialPort(QObject* parent)
    : SerialPort(parent) {
    serial.setBaudRate(QSerialPort::Baud9600);
    serial.setDataBits(QSerialPort::Data8);
    serial.setParity(QSerialPort::NoParity);
    serial.setStopBits(QSerialPort::OneStop);
    connect(&serial, &QSerialPort::readyRead, this, &QtSerialPort::forwardReadyRead);
    connect(&serial, &QSerialPort::errorOccurred, this, &QtSerialPort::reportError);
}

void QtSerialPort::setPortName(const QString& portName) {
    name = portName;
    serial.setPortName(portName);
}

QString QtSerialPort::portName() const {
    return name;
}

void QtSerialPort::setBaudRate(int baud) {
    serial.setBaudRate(baud);
    // QSerialPort writes the device's whole settings again.
    wakeApplied = 0;
    applyWakeAfter();
}

int QtSerialPort::baudRate() const {
    return serial.baudRate();
}

bool QtSerialPort::open() {
    ++openings;
    if (serial.open(QIODevice::ReadWrite)) {
        openError.clear();
        held.clear();
        wakeApplied = 0;
        applyWakeAfter();
        return true;
    }
    openError = serial.errorString();
    return false;
}

void QtSerialPort::close() {
    serial.close();
}

bool QtSerialPort::isOpen() const {
    return serial.isOpen();
}

QString QtSerialPort::errorString() const {
    return openError;
}

void QtSerialPort::write(const QByteArray& bytes) {
    if (!serial.isOpen()) {
        return;
    }
    if (serial.write(bytes) != bytes.size()) {
        fail(QStringLiteral("a write to it did not go through"));
        return;
    }
    // QSerialPort would otherwise keep the bytes until the event loop runs.
    serial.flush();
}

// Errors while opening are the open's own business (open() returns false and says why); these are the
// ones of a line that was working. A device that goes away (an adapter pulled out, the far end of a
// pseudo-terminal closed) shows as a resource or a read error. Neither alone is taken as the end of the
// line: a terminal read that finds nothing returns 0 bytes, which QSerialPort also calls an error, and
// the pull above and the port's own notifier may both look at the same bytes.
void QtSerialPort::reportError(QSerialPort::SerialPortError code) {
    if (!serial.isOpen()) {
        return;
    }
    QString reason;
    if (code == QSerialPort::ResourceError || code == QSerialPort::ReadError) {
#ifdef Q_OS_UNIX
        // That read of nothing leaves errno as some earlier call set it, and QSerialPort takes it for the
        // read's error: a stale EIO becomes a removed device in the middle of a transfer. A device that is
        // really gone reports its hang-up, so only then is the line given up, and at once: its notifier
        // would otherwise wake the program again and again to read nothing.
        if (!hungUp(serial)) {
            watchAgain();
            return;
        }
#else
        if (code == QSerialPort::ReadError) {
            return;
        }
#endif
        reason = QStringLiteral("the device was removed");
    } else if (code == QSerialPort::WriteError) {
        reason = QStringLiteral("writing to it failed (%1)").arg(serial.errorString());
    } else {
        return;
    }
    // The error comes from inside QSerialPort's own reading or writing: the port is closed once that
    // has returned.
    QMetaObject::invokeMethod(
        this,
        [this, reason, opening = openings] {
            if (opening == openings) {
                fail(reason);
            }
        },
        Qt::QueuedConnection);
}

// A read of the port's own that found nothing (a pull had taken the bytes between the system's poll
// and the port's notifier) makes QSerialPort stop watching the descriptor until it is read from again.
// Reading from it once the event loop runs again has it watch again; what that read finds is newer than
// what a pull took.
void QtSerialPort::watchAgain() {
    QMetaObject::invokeMethod(
        this,
        [this, opening = openings] {
            if (opening != openings || !serial.isOpen())
                return;
            const QByteArray buffered = serial.readAll();
            if (buffered.isEmpty())
                return;
            held += buffered;
            emit readyRead();
        },
        Qt::QueuedConnection);
}

void QtSerialPort::fail(const QString& reason) {
    if (!serial.isOpen()) {
        return;
    }
    serial.close();
    emit failed(reason);
}

QByteArray QtSerialPort::readAll() {
    pullFromSystem();
    if (!serial.isOpen()) {
        return {};
    }
    return std::exchange(held, {}) + serial.readAll();
}

qint64 QtSerialPort::bytesWaiting() {
    pullFromSystem();
    return serial.isOpen() ? held.size() + serial.bytesAvailable() : 0;
}

void QtSerialPort::clearInput() {
    if (!serial.isOpen()) {
        return;
    }
    // Discards the system's buffer as well as QSerialPort's and what the last pull took.
    held.clear();
    serial.clear(QSerialPort::Input);
}

void QtSerialPort::setWakeAfter(int characters) {
    wakeAfter = std::clamp(characters, 1, MaxWakeAfter);
    applyWakeAfter();
}

// A terminal in raw mode with a minimum count and no time limit is ready for reading, for poll() and
// so for the port's notifier, only once that many characters wait; a hang-up is reported as before.
// The port is non-blocking, so a read still returns whatever waits.
void QtSerialPort::applyWakeAfter() {
#ifdef Q_OS_UNIX
    if (!serial.isOpen() || wakeApplied == wakeAfter)
        return;
    termios settings{};
    if (::tcgetattr(static_cast<int>(serial.handle()), &settings) != 0)
        return;
    settings.c_cc[VMIN] = static_cast<cc_t>(wakeAfter);
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(static_cast<int>(serial.handle()), TCSANOW, &settings) == 0)
        wakeApplied = wakeAfter;
#endif
}

// Takes what the system holds without waiting for the port's notifier, which stays silent until the
// number asked for by setWakeAfter waits. What QSerialPort read before is older and goes first. Bytes
// taken here are announced later from the event loop: a listener that reads in its slot must not run
// inside a read.
void QtSerialPort::pullFromSystem() {
    if (!serial.isOpen() || pulling) {
        return;
    }
    QScopedValueRollback guard(pulling, true);
#ifdef Q_OS_UNIX
    QByteArray fresh;
    // Asked only when the system says bytes are there, so that an empty line never counts as a failed read.
    for (int round = 0; round < MaxPullRounds; ++round) {
        const qint64 waiting = systemBytesWaiting(serial);
        if (waiting <= 0) {
            break;
        }
        const qsizetype start = fresh.size();
        fresh.resize(start + waiting);
        const ssize_t got =
            ::read(static_cast<int>(serial.handle()), fresh.data() + start, static_cast<size_t>(waiting));
        fresh.resize(start + std::max<ssize_t>(got, 0));
        if (got <= 0) {
            break;
        }
    }
    if (!fresh.isEmpty()) {
        held += serial.readAll();
        held += fresh;
        pulledDuringPull = true;
    }
    // What came before the hang-up has been taken; the line itself is gone.
    if (hungUp(serial)) {
        reportError(QSerialPort::ResourceError);
    }
#else
    for (int round = 0; round < MaxPullRounds && serial.waitForReadyRead(0); ++round) {
    }
#endif
    if (std::exchange(pulledDuringPull, false)) {
        QMetaObject::invokeMethod(this, &SerialPort::readyRead, Qt::QueuedConnection);
    }
}

void QtSerialPort::forwardReadyRead() {
    if (pulling) {
        pulledDuringPull = true;
        return;
    }
    emit readyRead();
}

} // namespace scanwright
