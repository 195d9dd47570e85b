#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace scanwright {

// One serial line, as the scanner link needs it: a device name, a speed (always 8 data bits, no parity,
// 1 stop bit, no flow control), bytes out, and the bytes received in bulk.
class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setPortName(const QString& name) = 0;
    virtual QString portName() const = 0;
    virtual void setBaudRate(int baud) = 0;
    virtual int baudRate() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Why the last open failed, in the system's words ("No such file or directory").
    virtual QString errorString() const = 0;
    // Hands the bytes to the line at once; never waits for them to leave.
    virtual void write(const QByteArray& bytes) = 0;
    // Every byte received and not yet taken, whether or not events have run since it came in.
    virtual QByteArray readAll() = 0;
    // How many bytes readAll would return now, without taking them.
    virtual qint64 bytesWaiting() = 0;
    // Discards every byte received and not yet taken.
    virtual void clearInput() = 0;
    // readyRead waits until at least `characters` bytes wait (1: each piece the line delivers), so that
    // whoever reads only whole answers is woken once an answer can be whole instead of for every few
    // characters. A line that is lost is said at once whatever the number. A port that cannot wait for
    // more announces every piece.
    virtual void setWakeAfter(int characters) { Q_UNUSED(characters) }

signals:
    // New bytes are waiting. It may come late or more than once; the count is what bytesWaiting says.
    void readyRead();
    // The open line stopped working (the device went away, a write failed or came back short) and the port
    // has closed itself. The reason is in plain words: "the device was removed".
    void failed(const QString& reason);
};

} // namespace scanwright
