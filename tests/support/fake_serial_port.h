#pragma once

#include "link/serial_port.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace scanwright {

// An in-memory serial line for tests: records every byte written and hands out what the test gives it,
// either as a radio would send it (inject, a responder) or read by read (script), so that a test can tell
// how many reads a step made.
class FakeSerialPort : public SerialPort {
    Q_OBJECT
public:
    using Responder = std::function<QByteArray(const QByteArray& command)>;

    // How the responder's answers reach the input: Immediate makes them wait before write() returns;
    // Queued (the default, as from a real radio) makes them wait once the event loop has run for the
    // reply delay, so that the caller has to wait for them.
    enum class Delivery { Immediate, Queued };

    explicit FakeSerialPort(QObject* parent = nullptr);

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
    // Kept for the test to read; readyRead still comes for every injection.
    void setWakeAfter(int characters) override { wake = characters; }
    int wakeAfter() const { return wake; }

    // Every byte written while open, in order.
    QByteArray written() const;
    void clearWritten();
    // The bytes wait at once, joining the last read that waits, and readyRead is emitted, as if the
    // radio had sent them.
    void inject(const QByteArray& bytes);
    // In place of whatever waits, each text is handed out by a read of its own, in order; no readyRead
    // comes, so the test runs the step that reads. Once they are all taken a read gives nothing.
    void script(const QList<QByteArray>& reads);
    // One more scripted read after those that wait.
    void addRead(const QByteArray& read);
    // The reads not yet taken.
    const QList<QByteArray>& waitingReads() const { return waiting; }
    // readAll calls since the port was made or resetReadCount.
    int readCount() const { return reads; }
    void resetReadCount() { reads = 0; }
    // clearInput calls since the port was made.
    int clearCount() const { return clears; }
    // Called for each complete command written (the text before its carriage return); what it returns
    // becomes waiting input as the delivery mode says. An empty answer delivers nothing.
    void setResponder(Responder responder);
    void setDelivery(Delivery delivery, int delayMs = 0);
    // The next open() fails with this reason; later ones succeed again.
    void failNextOpen(const QString& reason);
    // The open line breaks, as when the adapter is pulled out: the port closes and says why, once.
    void breakLine(const QString& reason);
    int openCount() const;  // successful opens
    int closeCount() const; // closes of an open port
    // The settings and opens in the order they were made: "name /dev/ttyS0", "baud 9600", "open", "close".
    QStringList calls() const;

private:
    void answer(const QByteArray& command);

    QString name;
    int baud = 9600;
    bool opened = false;
    QString error;
    std::optional<QString> nextOpenFailure;
    QByteArray output;
    QByteArray partialCommand;
    QList<QByteArray> waiting; // what each coming read hands out
    int reads = 0;
    int clears = 0;
    Responder responder;
    Delivery delivery = Delivery::Queued;
    int delayMs = 0;
    int wake = 1;
    int opens = 0;
    int closes = 0;
    // Answers still on their way belong to the session they were asked in; closing ends that session.
    int session = 0;
    QStringList log;
};

} // namespace scanwright
