#pragma once

#include <QByteArray>
#include <QString>

// The program's end of the simulator's pseudo-terminal, opened as a plain file descriptor, so
// that the tests see exactly the bytes on the line. Reads wait on poll(); their limit only keeps
// a broken radio from hanging the test, it is never what a test asserts.
class DeviceSide {
public:
    explicit DeviceSide(const QString& path);
    ~DeviceSide();
    DeviceSide(const DeviceSide&) = delete;
    DeviceSide& operator=(const DeviceSide&) = delete;

    bool isOpen() const { return fd >= 0; }
    void write(const QByteArray& bytes);
    // Whatever arrives in one read, waiting up to `limitMs` for the first byte; empty when
    // nothing came.
    QByteArray readOnce(int limitMs = 5000);
    // Reads until `count` bytes have come (or nothing more comes within the limit).
    QByteArray readCount(int count, int limitMs = 5000);
    // True when the line has been hung up on this side.
    bool hungUp(int limitMs = 5000);

private:
    int fd = -1;
};
