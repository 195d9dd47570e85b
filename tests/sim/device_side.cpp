/*
 * Moves raw bytes over one descriptor with plain POSIX calls. Each read first waits in poll(), so
 * a silent line ends in an empty result and not in a blocked test; readCount() builds on
 * readOnce().
 */
#include "device_side.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

DeviceSide::DeviceSide(const QString& path) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, where a
    // hangup would signal the process.
    fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

DeviceSide::~DeviceSide() {
    if (fd >= 0) {
        ::close(fd);
    }
}

void DeviceSide::write(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // The system may take a part of the bytes, so the rest is offered again from `done`.
        const ssize_t count = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (count <= 0) {
            return;
        }
        done += count;
    }
}

QByteArray DeviceSide::readOnce(int limitMs) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, limitMs) <= 0 || !(waiting.revents & POLLIN)) {
        return {};
    }
    char buffer[4096];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    return count > 0 ? QByteArray(buffer, count) : QByteArray();
}

QByteArray DeviceSide::readCount(int count, int limitMs) {
    QByteArray result;
    while (result.size() < count) {
        // The limit holds for each piece, not for the sum. A piece is added whole, so the result
        // can be longer than `count`.
        const QByteArray piece = readOnce(limitMs);
        if (piece.isEmpty()) {
            break;
        }
        result += piece;
    }
    return result;
}

bool DeviceSide::hungUp(int limitMs) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, limitMs) <= 0) {
        return false;
    }
    char byte = 0;
    // Without a hangup flag, a read that gives nothing also counts as hung up. A byte that was
    // waiting is consumed by this check.
    return (waiting.revents & (POLLHUP | POLLERR)) != 0 || ::read(fd, &byte, 1) <= 0;
}
