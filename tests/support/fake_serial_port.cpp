/*
 * Plays a serial line in memory. write() collects bytes until a carriage return completes a
 * command, answer() asks the responder for a reply, and inject() adds it to the waiting reads and
 * emits readyRead, at once or from a timer. readAll() takes those reads one by one. close() ends
 * the session, which drops waiting input, a half-written command and replies still on their way.
 */
#include "support/fake_serial_port.h"

#include <QTimer>

#include <utility>

namespace scanwright {

FakeSerialPort::FakeSerialPort(QObject* parent)
    : SerialPort(parent) {}

void FakeSerialPort::setPortName(const QString& portName) {
    name = portName;
    log << QStringLiteral("name ") + portName;
}

QString FakeSerialPort::portName() const {
    return name;
}

void FakeSerialPort::setBaudRate(int rate) {
    baud = rate;
    log << QStringLiteral("baud ") + QString::number(rate);
}

int FakeSerialPort::baudRate() const {
    return baud;
}

bool FakeSerialPort::open() {
    if (nextOpenFailure) {
        // Takes the reason and empties the optional in one step, so one request fails one open.
        error = *std::exchange(nextOpenFailure, std::nullopt);
        log << QStringLiteral("open failed");
        return false;
    }
    error.clear();
    opened = true;
    ++opens;
    log << QStringLiteral("open");
    return true;
}

void FakeSerialPort::close() {
    if (!opened) {
        return;
    }
    opened = false;
    ++closes;
    ++session;
    waiting.clear();
    partialCommand.clear();
    log << QStringLiteral("close");
}

bool FakeSerialPort::isOpen() const {
    return opened;
}

QString FakeSerialPort::errorString() const {
    return error;
}

void FakeSerialPort::write(const QByteArray& bytes) {
    if (!opened) {
        return;
    }
    output += bytes;
    partialCommand += bytes;
    qsizetype end;
    while ((end = partialCommand.indexOf('\r')) >= 0) {
        const QByteArray command = partialCommand.left(end);
        // Removed before it is answered: an immediate reply emits readyRead inside this call, and
        // a slot that writes again would otherwise find the same command still in the buffer.
        partialCommand.remove(0, end + 1);
        answer(command);
    }
}

void FakeSerialPort::answer(const QByteArray& command) {
    if (!responder) {
        return;
    }
    const QByteArray reply = responder(command);
    if (reply.isEmpty()) {
        return;
    }
    if (delivery == Delivery::Immediate) {
        inject(reply);
        return;
    }
    QTimer::singleShot(delayMs, this, [this, reply, askedIn = session] {
        // Being open is not enough: a command asked in session 0 may find the port closed and
        // opened again, now in session 1, and its late reply is dropped.
        if (opened && session == askedIn) {
            inject(reply);
        }
    });
}

QByteArray FakeSerialPort::readAll() {
    ++reads;
    return waiting.isEmpty() ? QByteArray() : waiting.takeFirst();
}

qint64 FakeSerialPort::bytesWaiting() {
    qint64 total = 0;
    for (const QByteArray& read : std::as_const(waiting))
        total += read.size();
    return total;
}

// The session stays the same, so a queued reply can still arrive afterwards.
void FakeSerialPort::clearInput() {
    ++clears;
    waiting.clear();
}

QByteArray FakeSerialPort::written() const {
    return output;
}

void FakeSerialPort::clearWritten() {
    output.clear();
}

void FakeSerialPort::inject(const QByteArray& bytes) {
    if (waiting.isEmpty())
        waiting << bytes;
    else
        waiting.last() += bytes;
    emit readyRead();
}

void FakeSerialPort::script(const QList<QByteArray>& reads) {
    waiting = reads;
}

void FakeSerialPort::addRead(const QByteArray& read) {
    waiting << read;
}

void FakeSerialPort::setResponder(Responder answerer) {
    responder = std::move(answerer);
}

void FakeSerialPort::setDelivery(Delivery mode, int delay) {
    delivery = mode;
    delayMs = delay;
}

void FakeSerialPort::failNextOpen(const QString& reason) {
    nextOpenFailure = reason;
}

void FakeSerialPort::breakLine(const QString& reason) {
    if (!opened) {
        return;
    }
    // Closed before failed is emitted, so a slot finds the port closed and may open it again at
    // once.
    close();
    log << QStringLiteral("broken");
    emit failed(reason);
}

int FakeSerialPort::openCount() const {
    return opens;
}

int FakeSerialPort::closeCount() const {
    return closes;
}

QStringList FakeSerialPort::calls() const {
    return log;
}

} // namespace scanwright
