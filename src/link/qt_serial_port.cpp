#include "link/qt_serial_port.h"

#include <QMetaObject>
#include <QScopedValueRollback>

#include <utility>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/ioctl.h>
#endif

namespace scanwright {

namespace {

// Enough rounds to empty any system buffer at the speeds a radio uses; a bound, so that a line that
// never stops talking cannot hold the caller.
constexpr int MaxPullRounds = 64;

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
}

int QtSerialPort::baudRate() const {
    return serial.baudRate();
}

bool QtSerialPort::open() {
    ++openings;
    if (serial.open(QIODevice::ReadWrite)) {
        openError.clear();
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

void QtSerialPort::fail(const QString& reason) {
    if (!serial.isOpen()) {
        return;
    }
    serial.close();
    emit failed(reason);
}

QByteArray QtSerialPort::readAll() {
    pullFromSystem();
    return serial.isOpen() ? serial.readAll() : QByteArray();
}

qint64 QtSerialPort::bytesWaiting() {
    pullFromSystem();
    return serial.bytesAvailable();
}

void QtSerialPort::clearInput() {
    if (!serial.isOpen()) {
        return;
    }
    // Discards the system's buffer as well as QSerialPort's.
    serial.clear(QSerialPort::Input);
}

// waitForReadyRead(0) makes QSerialPort read what the system holds into its buffer, and may emit
// readyRead from inside this call. That emission is held back and sent later from the event loop:
// a listener that reads in its slot must not run inside a read.
void QtSerialPort::pullFromSystem() {
    if (!serial.isOpen() || pulling) {
        return;
    }
    QScopedValueRollback guard(pulling, true);
#ifdef Q_OS_UNIX
    // Asked only when the system says bytes are there, so that an empty line never counts as a time-out.
    for (int round = 0; round < MaxPullRounds && systemBytesWaiting(serial) > 0; ++round) {
        if (!serial.waitForReadyRead(0)) {
            break;
        }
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
