#pragma once

#include "link/serial_port.h"

#include <QSerialPort>

namespace scanwright {

// The real serial line, over QSerialPort. Starts at 9600 baud, 8 data bits, no parity, 1 stop bit; flow
// control stays at the port's default (none).
//
// QSerialPort moves received bytes from the system into its buffer only when the event loop runs. The
// program reads right after sending, inside handlers that do not return to the loop, so readAll and
// bytesWaiting first pull in what the system holds. Written bytes are handed to the system at once too.
//
// An error on the open line (the adapter pulled out, the far end of a pseudo-terminal gone, a write that
// fails or comes back short) closes the port at once and is reported once through failed(): a dead device
// is let go instead of being written to again and again.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);

    void setPortName(const QString& name) override;
    QString portName() const override;
    void setBaudRate(int baud) override;
    int baudRate() const override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    QString errorString() const override;
    void write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    qint64 bytesWaiting() override;
    void clearInput() override;
    void setWakeAfter(int characters) override;

private:
    void pullFromSystem();
    void applyWakeAfter();
    void forwardReadyRead();
    void reportError(QSerialPort::SerialPortError code);
    void watchAgain();
    void fail(const QString& reason);

    QSerialPort serial;
    QString name;
    QString openError;
    bool pulling = false;
    // Counts opens, so that an error reported for the line before it was opened again closes nothing.
    quint64 openings = 0;
    bool pulledDuringPull = false;
    // Taken from the system by a pull and not yet read; older than what QSerialPort holds.
    QByteArray held;
    int wakeAfter = 1;   // what the owner asked for
    int wakeApplied = 0; // what the open device has (0: not set since it was opened)
};

} // namespace scanwright
