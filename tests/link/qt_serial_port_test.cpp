#include "link/qt_serial_port.h"

#include "env_guard.h"
#include "link/port_access.h"
#include "link/scanner_link.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "support/printers.h"

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace scanwright {
namespace {

// A pseudo-terminal standing in for the radio: the test writes and reads on the master side, the port
// under test opens the slave device. The test keeps its own slave descriptor only to watch the slave's
// input queue without reading from it.
class PseudoTerminal {
public:
    PseudoTerminal() {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
            devicePath = QString::fromLocal8Bit(::ttyname(slave));
        }
    }
    ~PseudoTerminal() {
        hangUp();
        ::close(slave);
    }
    // The far end goes away, as a radio's USB adapter pulled out.
    void hangUp() {
        if (master >= 0) {
            ::close(master);
        }
        master = -1;
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    QString path() const { return devicePath; }

    void send(const QByteArray& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), bytes.size());
    }

    // Blocks, without running any events, until the slave side holds `count` bytes; false if that
    // never happens.
    bool waitUntilSlaveHolds(int count) const {
        for (int attempt = 0; attempt < 500; ++attempt) {
            int held = 0;
            ::ioctl(slave, FIONREAD, &held);
            if (held >= count) {
                return true;
            }
            ::usleep(10000);
        }
        return false;
    }

    // What the port sent, read from the master side: waits for up to `count` bytes.
    QByteArray receive(int count) const {
        QByteArray bytes;
        while (bytes.size() < count) {
            pollfd watch{master, POLLIN, 0};
            if (::poll(&watch, 1, 5000) <= 0) {
                break;
            }
            char chunk[256];
            const auto got = ::read(master, chunk, sizeof chunk);
            if (got <= 0) {
                break;
            }
            bytes.append(chunk, got);
        }
        return bytes;
    }

    // Whether the slave side counts as readable now, as the port's notifier would see it.
    bool slaveReadable() const {
        pollfd watch{slave, POLLIN, 0};
        return ::poll(&watch, 1, 0) > 0 && (watch.revents & POLLIN) != 0;
    }

    speed_t slaveSpeed() const {
        termios settings{};
        ::tcgetattr(slave, &settings);
        return ::cfgetospeed(&settings);
    }

private:
    int master = -1;
    int slave = -1;
    QString devicePath;
};

class QtSerialPortTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(pty.path().isEmpty());
        port.setPortName(pty.path());
        ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    }

    PseudoTerminal pty;
    QtSerialPort port;
};

// The program reads right after sending, inside handlers that never return to the event loop; what the
// system has received must be there for it all the same.
TEST_F(QtSerialPortTest, ReadsWhatTheSystemHoldsWithoutRunningEvents) {
    pty.send("ID S 001234\r+\r");
    ASSERT_TRUE(pty.waitUntilSlaveHolds(14));
    EXPECT_EQ(port.bytesWaiting(), 14);
    EXPECT_EQ(port.readAll(), "ID S 001234\r+\r");
    EXPECT_EQ(port.readAll(), "");
    EXPECT_EQ(port.bytesWaiting(), 0);
}

TEST_F(QtSerialPortTest, WrittenBytesLeaveWithoutRunningEvents) {
    port.write("KEY05\r");
    EXPECT_EQ(pty.receive(6), "KEY05\r");
}

TEST_F(QtSerialPortTest, ClearInputDiscardsWhatTheSystemHolds) {
    pty.send("NG\rC012");
    ASSERT_TRUE(pty.waitUntilSlaveHolds(7));
    port.clearInput();
    EXPECT_EQ(port.bytesWaiting(), 0);
    pty.send("+\r");
    ASSERT_TRUE(pty.waitUntilSlaveHolds(2));
    EXPECT_EQ(port.readAll(), "+\r");
}

// The port is woken once an answer can be whole, not for every few characters the line delivers; what
// has come can still be read at any time.
TEST_F(QtSerialPortTest, WakesOnceTheAskedNumberOfCharactersWaits) {
    port.setWakeAfter(34);
    pty.send("C001  01462500 ");
    ASSERT_TRUE(pty.waitUntilSlaveHolds(15));
    EXPECT_FALSE(pty.slaveReadable()) << "15 of 34 characters wake nobody";
    pty.send("TF DF DF 0000000000");
    ASSERT_TRUE(pty.waitUntilSlaveHolds(34));
    EXPECT_TRUE(pty.slaveReadable());
    EXPECT_EQ(port.readAll(), "C001  01462500 TF DF DF 0000000000");

    port.setWakeAfter(1);
    pty.send("+");
    ASSERT_TRUE(pty.waitUntilSlaveHolds(1));
    EXPECT_TRUE(pty.slaveReadable()) << "one character is enough again";
    port.setWakeAfter(34);
    EXPECT_EQ(port.bytesWaiting(), 1) << "characters short of the number are still there to read";
}

TEST(QtSerialPortWake, ALostLineIsSaidAtOnceWhileWaitingForAWholeAnswer) {
    PseudoTerminal far;
    QtSerialPort line;
    line.setPortName(far.path());
    ASSERT_TRUE(line.open());
    line.setWakeAfter(34);
    QSignalSpy failed(&line, &SerialPort::failed);
    far.send("C00");
    far.hangUp();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(), "the device was removed");
}

// A read of the port between the system's poll and the port's own notifier (a timer or another
// descriptor handled first in the same round) leaves that notifier nothing to read. The port must
// still wake for what comes next.
TEST(QtSerialPortWake, BytesTakenJustBeforeThePortsNotifierRunsDoNotSilenceIt) {
    PseudoTerminal far;
    int tick[2];
    ASSERT_EQ(::pipe(tick), 0);
    // Watched before the port opens, so that its handler runs first when both are ready.
    QSocketNotifier first(tick[0], QSocketNotifier::Read);
    QtSerialPort line;
    line.setPortName(far.path());
    ASSERT_TRUE(line.open());
    QByteArray takenFirst;
    QObject::connect(&first, &QSocketNotifier::activated, &line, [&] {
        char byte = 0;
        ASSERT_EQ(::read(tick[0], &byte, 1), 1);
        takenFirst += line.readAll();
    });
    far.send("+\r");
    ASSERT_TRUE(far.waitUntilSlaveHolds(2));
    ASSERT_EQ(::write(tick[1], "x", 1), 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(takenFirst, "+\r");

    QSignalSpy ready(&line, &SerialPort::readyRead);
    QCoreApplication::processEvents();
    ready.clear();
    far.send("C007");
    ASSERT_TRUE(ready.wait(5000)) << "the port no longer wakes for what the line brings";
    EXPECT_EQ(line.readAll(), "C007");
    ::close(tick[0]);
    ::close(tick[1]);
}

TEST_F(QtSerialPortTest, AFarEndThatGoesAwayClosesThePortAndIsReportedOnce) {
    const std::pair<const char*, std::function<void(QtSerialPort&)>> noticedBy[] = {
        {"a write", [](QtSerialPort& p) { p.write("KEY00\r"); }},
        {"a read", [](QtSerialPort& p) { EXPECT_EQ(p.readAll(), ""); }},
        {"the hang-up alone, nothing written or read", [](QtSerialPort&) {}},
    };
    for (const auto& [name, notice] : noticedBy) {
        SCOPED_TRACE(name);
        PseudoTerminal far;
        QtSerialPort line;
        line.setPortName(far.path());
        ASSERT_TRUE(line.open());
        QSignalSpy failed(&line, &SerialPort::failed);
        far.hangUp();
        notice(line);
        ASSERT_TRUE(failed.wait(5000));
        EXPECT_FALSE(line.isOpen()) << "the dead device is let go";
        line.write("KEY00\r");
        EXPECT_EQ(line.readAll(), "");
        QTest::qWait(50); // room for a second report, were there one
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed.at(0).at(0).toString(), "the device was removed");
    }
}

TEST(QtSerialPortLink, TalksToADeviceAtTheChosenSpeed) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.path().isEmpty());
    const EnvGuard device("SCANWRIGHT_PORT1", pty.path().toLocal8Bit());
    ScannerLink link(std::make_unique<QtSerialPort>());
    ASSERT_TRUE(link.open({.port = 1, .baud = 19200})) << link.errorText().toStdString();
    EXPECT_EQ(pty.slaveSpeed(), speed_t(B19200));

    link.sendCommand("MA012");
    EXPECT_EQ(pty.receive(6), "MA012\r");
    const QByteArray answer = "C012 F04625925 TN DFDN 0000000000\r";
    QTimer::singleShot(10, &link, [&pty, &answer] { pty.send(answer); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.waitingCount() >= answer.size(); }, 10000));
    EXPECT_EQ(link.readReply(), answer);
}

TEST(QtSerialPortLink, OpenFailureNamesTheDeviceAndTheSystemsReason) {
    // QSerialPort locks a device by its name before opening it; a name of this process's own keeps test
    // runs side by side from meeting on that lock.
    const QByteArray path = "/nonexistent/scanwright-tty-" + QByteArray::number(::getpid());
    const EnvGuard device("SCANWRIGHT_PORT3", path);
    ScannerLink link(std::make_unique<QtSerialPort>());
    EXPECT_FALSE(link.open({.port = 3, .baud = 9600}));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.errorText(), "Could not open serial port 3 (" + path + "): No such file or directory");
}

// A serial device this user may not open says what to do, naming the group the device belongs to. The
// superuser may open anything, so the test has nothing to show there.
TEST(QtSerialPortAccess, ADeviceThatDeniesOpeningNamesItsGroupInTheHint) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser is never denied";
    PseudoTerminal radio;
    ASSERT_FALSE(radio.path().isEmpty());
    ASSERT_TRUE(QFile::setPermissions(radio.path(), QFileDevice::Permissions()));
    const EnvGuard device("SCANWRIGHT_PORT1", radio.path().toLocal8Bit());
    ScannerLink link(std::make_unique<QtSerialPort>());
    EXPECT_FALSE(link.open({.port = 1, .baud = 9600}));
    const QString group = QFileInfo(radio.path()).group();
    ASSERT_FALSE(group.isEmpty());
    EXPECT_EQ(link.openHint(), group == "root"
                                   ? openFailureHint(OpenFailure::PermissionDenied, group)
                                   : QStringLiteral("Your user may not use serial ports: add it to "
                                                    "the %1 group (sudo usermod -aG %1 $USER) and "
                                                    "log in again.")
                                         .arg(group));
}

} // namespace
} // namespace scanwright
