#pragma once

#include "link/serial_port.h"

#include <QList>

#include <functional>

namespace scanwright {

// A serial line whose reads are scripted one by one: each readAll hands out the next chunk,
// so a test can tell how many reads an operation made. Everything written is recorded.
class ScriptedPort : public SerialPort {
    Q_OBJECT
public:
    QList<QByteArray> reads; // handed out in order; an empty read once they run out
    QByteArray written;
    int readCount = 0;
    int clears = 0;

    void setPortName(const QString& name) override { device = name; }
    QString portName() const override { return device; }
    void setBaudRate(int rate) override { baud = rate; }
    int baudRate() const override { return baud; }
    bool open() override { return opened = true; }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    QString errorString() const override { return {}; }
    // A radio quicker than the program: what it answers to a write waits before the program's next step.
    std::function<QByteArray(const QByteArray& bytes)> answer;

    void write(const QByteArray& bytes) override {
        written += bytes;
        if (const QByteArray answered = answer ? answer(bytes) : QByteArray(); !answered.isEmpty())
            reads << answered;
    }
    QByteArray readAll() override {
        ++readCount;
        return reads.isEmpty() ? QByteArray() : reads.takeFirst();
    }
    qint64 bytesWaiting() override { return reads.isEmpty() ? 0 : reads.first().size(); }
    void clearInput() override {
        ++clears;
        reads.clear();
    }

private:
    QString device;
    int baud = 9600;
    bool opened = false;
};

} // namespace scanwright
