/*
 * Checks the in-memory port itself, so that tests built on it can rely on when a command counts as
 * complete, when replies start to wait, what closing throws away and how scripted reads mix with
 * injected bytes. Queued replies need processEvents(), since no event loop runs here.
 */
#include "support/fake_serial_port.h"

#include <QCoreApplication>
#include <QList>
#include <QSignalSpy>

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(FakeSerialPort, ResponderSeesEachCompleteCommand) {
    FakeSerialPort port;
    QList<QByteArray> heard;
    port.setResponder([&heard](const QByteArray& command) {
        heard << command;
        return QByteArray();
    });
    ASSERT_TRUE(port.open());
    port.write("KEY0");
    EXPECT_TRUE(heard.isEmpty());
    // Completes KEY07 and KEY09 but leaves MA unheard until the next write brings its return.
    port.write("7\rKEY09\rMA");
    port.write("\r");
    EXPECT_EQ(heard, QList<QByteArray>({"KEY07", "KEY09", "MA"}));
    EXPECT_EQ(port.written(), "KEY07\rKEY09\rMA\r");
}

TEST(FakeSerialPort, AnswersArriveAsTheDeliveryModeSays) {
    FakeSerialPort port;
    port.setResponder([](const QByteArray& command) { return command + "+\r"; });
    ASSERT_TRUE(port.open());
    QSignalSpy readyRead(&port, &SerialPort::readyRead);

    port.setDelivery(FakeSerialPort::Delivery::Immediate);
    port.write("SB\r");
    EXPECT_EQ(port.readAll(), "SB+\r");
    EXPECT_EQ(readyRead.count(), 1);

    port.setDelivery(FakeSerialPort::Delivery::Queued);
    port.write("MA\r");
    // Even with a delay of 0 the timer fires only once events are processed.
    EXPECT_EQ(port.bytesWaiting(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(port.readAll(), "MA+\r");
    EXPECT_EQ(readyRead.count(), 2);
}

TEST(FakeSerialPort, ClosingDropsInputAndAnswersOnTheirWay) {
    FakeSerialPort port;
    port.setResponder([](const QByteArray&) { return QByteArray("NG\r"); });
    ASSERT_TRUE(port.open());
    port.inject("+\r");
    port.write("MA\r");
    port.close();
    // Opened again before events run: the queued NG then meets an open port, and the changed
    // session alone keeps it out.
    ASSERT_TRUE(port.open());
    QCoreApplication::processEvents();
    EXPECT_EQ(port.bytesWaiting(), 0);
    EXPECT_EQ(port.openCount(), 2);
    EXPECT_EQ(port.closeCount(), 1);
}

TEST(FakeSerialPort, ScriptedReadsComeOneARead) {
    FakeSerialPort port;
    ASSERT_TRUE(port.open());
    QSignalSpy readyRead(&port, &SerialPort::readyRead);
    port.script({"NG\r", "C001"});
    port.addRead("+\r");
    EXPECT_EQ(readyRead.count(), 0) << "the test runs the step that reads";
    // 3 + 4 + 2 bytes over the three waiting reads.
    EXPECT_EQ(port.bytesWaiting(), 9);
    EXPECT_EQ(port.readAll(), "NG\r");
    port.inject("  04625925");
    EXPECT_EQ(port.readAll(), "C001");
    EXPECT_EQ(port.readAll(), "+\r  04625925") << "injected bytes join the last read that waits";
    EXPECT_EQ(port.readAll(), "");
    // The read that found nothing counts as the fourth.
    EXPECT_EQ(port.readCount(), 4);
    port.script({"ID E\r"});
    port.clearInput();
    EXPECT_TRUE(port.waitingReads().isEmpty());
    EXPECT_EQ(port.clearCount(), 1);
}

} // namespace
} // namespace scanwright
