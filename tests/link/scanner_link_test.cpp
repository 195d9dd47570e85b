/*
 * Exercises the link that carries commands to a serial port and replies back, using a fake port
 * that records its calls and lets a test inject input, refuse an open or break the line. Commands
 * go out with one return added, and whatever has arrived is read back as a single text. Both
 * directions work only between a successful open and a close or a broken line. Opening turns a
 * port number into a device path, where the environment goes before the devices chosen by the
 * user, and a failure leaves an error text.
 */
#include "link/scanner_link.h"

#include "env_guard.h"
#include "support/fake_serial_port.h"

#include <QSignalSpy>
#include <QStringList>

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// 34 characters with its return, the count that the arrival test expects to be waiting.
const QByteArray ChannelAnswer = "C012 F04625925 TN DFDN 0000000000\r";

class ScannerLinkTest : public testing::Test {
protected:
    // The link starts closed; a test that needs it open calls openLink first.
    ScannerLinkTest()
        : device("SCANWRIGHT_PORT1", "/dev/fake1")
        , fake(new FakeSerialPort)
        , link(std::unique_ptr<SerialPort>(fake)) {}

    void openLink() { ASSERT_TRUE(link.open({.port = 1, .baud = 9600})) << link.errorText().toStdString(); }

    EnvGuard device;
    // Owned by link through its unique_ptr, so it must not be deleted here. It is declared before
    // link because members are initialised in declaration order and link takes this pointer.
    FakeSerialPort* fake;
    ScannerLink link;
};

// Callers pass the text without a return, since the link adds it; an empty text still sends a lone
// return.
TEST_F(ScannerLinkTest, SendCommandWritesTheTextAndOneCarriageReturn) {
    openLink();
    const struct {
        QByteArray text;
        QByteArray wire;
    } cases[] = {
        {"KEY05", "KEY05\r"},
        {"MA012", "MA012\r"},
        {"", "\r"},
        // A line break inside the text must not end the command early and start a second one.
        {"RF0046\r6100", "RF00466100\r"},
        {"IC A1 12\n34\r\n", "IC A1 1234\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The fake gathers everything written, so each case needs an empty record to compare with.
        fake->clearWritten();
        link.sendCommand(c.text);
        EXPECT_EQ(fake->written(), c.wire);
    }
}

// The second command does not wait for an answer to the first: nothing is injected here, yet both
// are already written.
TEST_F(ScannerLinkTest, CommandsGoOutBackToBack) {
    openLink();
    link.sendCommand("KEY07");
    link.sendCommand("KEY09");
    EXPECT_EQ(fake->written(), "KEY07\rKEY09\r");
}

TEST_F(ScannerLinkTest, NothingIsSentOrReadWhileClosed) {
    link.sendCommand("KEY05");
    fake->inject("NG\r");
    EXPECT_EQ(fake->written(), "");
    EXPECT_EQ(link.readReply(), "");
    EXPECT_EQ(link.waitingCount(), 0);
}

TEST_F(ScannerLinkTest, ReadReplyTakesEverythingWaitingAsOneText) {
    openLink();
    EXPECT_EQ(link.readReply(), "");
    fake->inject("ID S 001234\r");
    fake->inject("+\r");
    // 12 characters from the first piece and 2 from the second; the borders between pieces are not
    // kept.
    EXPECT_EQ(link.waitingCount(), 14);
    EXPECT_EQ(link.readReply(), "ID S 001234\r+\r");
    EXPECT_EQ(link.waitingCount(), 0);
    EXPECT_EQ(link.readReply(), "");
}

// Whole and half-received replies are dropped alike, while input that comes afterwards is read as
// usual.
TEST_F(ScannerLinkTest, ClearInputDiscardsWhatWaits) {
    openLink();
    fake->inject("NG\rC012");
    link.clearInput();
    EXPECT_EQ(link.waitingCount(), 0);
    fake->inject("+\r");
    EXPECT_EQ(link.readReply(), "+\r");
}

TEST_F(ScannerLinkTest, SaysWhenInputArrives) {
    openLink();
    QSignalSpy arrived(&link, &ScannerLink::readyRead);
    fake->inject(ChannelAnswer);
    EXPECT_EQ(arrived.size(), 1);
    // The signal takes nothing out of the buffer, so the whole reply is still there to read.
    EXPECT_EQ(link.waitingCount(), 34);
}

// The first break closes the link, and a second report of the same break must not reach the
// listeners. The device path outlives the close, so a message can still name the lost line.
TEST_F(ScannerLinkTest, ABrokenLineIsReportedOnceAndNothingMoreIsSent) {
    openLink();
    QSignalSpy failed(&link, &ScannerLink::lineFailed);
    fake->breakLine("the device was removed");
    fake->breakLine("the device was removed");
    link.sendCommand("KEY00");
    // The next line reads the first recorded signal, which exists only if this holds.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), "the device was removed");
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(fake->written(), "");
    EXPECT_EQ(link.readReply(), "");
    EXPECT_EQ(link.devicePath(), "/dev/fake1");
}

TEST_F(ScannerLinkTest, OpenSetsPortThenSpeedThenOpens) {
    const EnvGuard second("SCANWRIGHT_PORT2", "/dev/fake2");
    const struct {
        LineSettings settings;
        // The calls the port must see, in order. Where the baud entry is absent, the speed was not
        // passed on.
        QStringList calls;
        int baud;
    } cases[] = {
        {{.port = 1, .baud = 9600}, {"name /dev/fake1", "baud 9600", "open"}, 9600},
        {{.port = 2, .baud = 19200}, {"name /dev/fake2", "baud 19200", "open"}, 19200},
        // A speed the radio does not talk at is kept, and the port keeps its own.
        {{.port = 1, .baud = 4800}, {"name /dev/fake1", "open"}, 9600},
        {{.port = 1, .baud = 0}, {"name /dev/fake1", "open"}, 9600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.fileCode().toStdString());
        // The link owns the port, and the raw pointer stays valid because the link lives until the
        // end of the loop body.
        auto* raw = new FakeSerialPort;
        ScannerLink fresh{std::unique_ptr<SerialPort>(raw)};
        FakeSerialPort& port = *raw;
        ASSERT_TRUE(fresh.open(c.settings));
        EXPECT_EQ(port.calls(), c.calls);
        EXPECT_EQ(port.baudRate(), c.baud);
        EXPECT_EQ(fresh.portNumber(), c.settings.port);
        // The link reports the settings as asked for, even 4800, while the port itself stays at
        // 9600.
        EXPECT_EQ(fresh.settings(), c.settings);
        EXPECT_TRUE(fresh.isOpen());
        EXPECT_EQ(fresh.errorText(), "");
    }
}

// The new name and speed are set while the port is still open; the close comes just before the
// second open.
TEST_F(ScannerLinkTest, OpeningAnOpenLinkClosesItFirst) {
    openLink();
    ASSERT_TRUE(link.open({.port = 1, .baud = 19200}));
    EXPECT_EQ(fake->calls(), QStringList({"name /dev/fake1", "baud 9600", "open", "name /dev/fake1",
                                          "baud 19200", "close", "open"}));
    link.close();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(fake->openCount(), 2);
    // One close belongs to the reopening and one to the explicit close, so each open has its
    // match.
    EXPECT_EQ(fake->closeCount(), 2);
}

TEST_F(ScannerLinkTest, OpenFailureNamesThePortTheDeviceAndTheReason) {
    fake->failNextOpen("Permission denied");
    EXPECT_FALSE(link.open({.port = 1, .baud = 9600}));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.errorText(), "Could not open serial port 1 (/dev/fake1): Permission denied");

    // Only the next open was set to fail, so this one succeeds and must clear the old error text.
    EXPECT_TRUE(link.open());
    EXPECT_EQ(link.errorText(), "");

    // No device belongs to port 0, so the message names neither a path nor a reason from the
    // system.
    EXPECT_FALSE(link.open({.port = 0, .baud = 9600}));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.errorText(), "Could not open serial port 0: there is no port with that number.");
}

TEST_F(ScannerLinkTest, AChosenDeviceIsOpenedForItsPortNumber) {
    const EnvGuard free("SCANWRIGHT_PORT2", "");
    // A choice is tied to its port number, so it is looked up only when that port is opened.
    link.setChosenDevices({{2, "/dev/serial/by-id/usb-FTDI-if00-port0"}});
    EXPECT_TRUE(link.open({.port = 2, .baud = 9600}));
    EXPECT_EQ(link.devicePath(), "/dev/serial/by-id/usb-FTDI-if00-port0");
    // The environment still wins for port 1.
    link.setChosenDevices({{1, "/dev/ttyUSB3"}});
    EXPECT_TRUE(link.open({.port = 1, .baud = 9600}));
    EXPECT_EQ(link.devicePath(), "/dev/fake1");
    EXPECT_EQ(link.openHint(), "");
}

} // namespace
} // namespace scanwright
