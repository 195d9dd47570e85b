#pragma once

#include "link/line_settings.h"
#include "link/serial_port.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace scanwright {

// The one serial line to the radio.
//
// A command goes out as its text and one carriage return; nothing is acknowledged. Everything the radio
// sends piles up in the input until someone takes it: readReply takes all of it at once, so whoever reads
// first gets it. Nothing here waits: readyRead says when input has come, and the radio session decides
// who reads it.
class ScannerLink : public QObject {
    Q_OBJECT
public:
    explicit ScannerLink(std::unique_ptr<SerialPort> port, QObject* parent = nullptr);
    ~ScannerLink() override;

    // Sets the port number, then the speed, then opens (every read takes all that waits, so there is
    // no read length to set).
    bool open(const LineSettings& settings);

    // Port n is the device devicePathForPort(n) names at the time of the call.
    void setPortNumber(int number);
    // The devices the user chose for port numbers (number to device); they take effect at the next
    // setPortNumber.
    void setChosenDevices(const QMap<int, QString>& devices);
    int portNumber() const;
    // The device of the port number, "/dev/ttyUSB0".
    QString devicePath() const;
    // A speed the radio talks at (9600 or 19200 baud) sets the port to it. Any other is kept but sets
    // nothing: the port keeps the speed it had (9600 for a new port).
    void setBaudRate(int baud);
    // The port number and the speed last given.
    LineSettings settings() const;
    // The speed the port runs at.
    int baudRate() const;
    // Opens the port, closing it first when it is open. On failure errorText says why.
    bool open();
    void close();
    bool isOpen() const;
    // Why the last open failed, in plain words naming the port, the device and the reason:
    // "Could not open serial port 1 (/dev/ttyS0): No such file or directory". Empty after a good open.
    QString errorText() const;
    // What the user can do about the last failed open, when the reason has a remedy of its own (a user
    // not allowed to use serial ports); empty otherwise.
    QString openHint() const;

    // Writes the text and one carriage return, and returns at once. Nothing is sent while the link is closed.
    void sendCommand(const QByteArray& text);
    // Takes everything received and not yet taken, the system's buffer included; empty when nothing
    // waits. Never waits.
    QByteArray readReply();
    // Discards everything received and not yet taken.
    void clearInput();
    // How many characters readReply would return now.
    qint64 waitingCount();
    // readyRead comes once at least this many characters wait (SerialPort::setWakeAfter).
    void setWakeAfter(int characters) { serial->setWakeAfter(characters); }

signals:
    // Input has come (it may come late or more than once; waitingCount tells how much).
    void readyRead();
    // The open line failed and has been closed: the device went away or a write did not go through.
    void lineFailed(const QString& reason);

private:
    void trace(const char* direction, const QByteArray& bytes) const;
    void portFailed(const QString& reason);

    std::unique_ptr<SerialPort> serial;
    int number = 0;
    int chosenBaud = 0;
    QMap<int, QString> chosenDevices;
    QString error;
    QString hint;
    QElapsedTimer sinceCreated;
};

} // namespace scanwright
