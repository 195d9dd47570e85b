#pragma once

#include "link/link_timings.h"
#include "link/serial_port.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace scanwright {

// The one serial line to the radio.
//
// A command goes out as its text and one carriage return; nothing is acknowledged. Everything the radio
// sends piles up in the input until someone takes it: readReply takes all of it at once, so whoever reads
// first gets it. The waits (waitForCount, settle) keep the program's events running, so timer ticks and
// clicks can run inside them.
class ScannerLink : public QObject {
    Q_OBJECT
public:
    enum class WaitResult { Reached, TimedOut, Cancelled };

    explicit ScannerLink(std::unique_ptr<SerialPort> port, LinkTimings timings = {},
                         QObject* parent = nullptr);
    ~ScannerLink() override;

    // Sets the port number, then the settings, then opens (every read takes all that waits, so there is
    // no read length to set).
    bool open(int portNumber, const QString& settings);

    // Port n is the device devicePathForPort(n) names at the time of the call.
    void setPortNumber(int number);
    int portNumber() const;
    // "9600,N,8,1" sets 9600 baud, "19200,N,8,1" 19200 baud, both 8 data bits, no parity, 1 stop bit.
    // Any other text is kept but sets nothing: the port keeps the speed it had (9600 for a new port).
    void setSettings(const QString& settings);
    QString settings() const;
    // Opens the port, closing it first when it is open. On failure errorText says why.
    bool open();
    void close();
    bool isOpen() const;
    // Why the last open failed, in plain words naming the port, the device and the reason:
    // "Could not open serial port 1 (/dev/ttyS0): No such file or directory". Empty after a good open.
    QString errorText() const;

    // Writes the text and one carriage return, and returns at once. Nothing is sent while the link is closed.
    void sendCommand(const QByteArray& text);
    // Takes everything received and not yet taken, the system's buffer included; empty when nothing
    // waits. Never waits.
    QByteArray readReply();
    // Discards everything received and not yet taken.
    void clearInput();
    // How many characters readReply would return now.
    qint64 waitingCount();
    // Processes pending events at least once, then sleeps until at least n characters wait, the reply
    // limit of timings() has passed since the call, or cancelWait is called (also when the program's event
    // loops are being ended).
    WaitResult waitForCount(qint64 n);
    // Ends every waitForCount in progress with Cancelled; does nothing to later ones.
    void cancelWait();
    // Processes events until the time has passed since the call.
    void settle(int milliseconds);

    const LinkTimings& timings() const;
    void setTimings(const LinkTimings& timings);
    SerialPort& port();

private:
    bool sleep(qint64 milliseconds, bool wakeOnInput);
    void trace(const char* direction, const QByteArray& bytes) const;

    std::unique_ptr<SerialPort> serial;
    LinkTimings limits;
    int number = 0;
    QString lineSettings;
    QString error;
    QElapsedTimer sinceCreated;
    // Counts cancelWait calls: a wait is cancelled when the count moves while it runs.
    quint64 cancellations = 0;
    // How to wake each waitForCount in progress, innermost last.
    QList<const std::function<void()>*> waitWakers;
};

} // namespace scanwright
