/*
 * Checks the order in which a port number becomes a device path: environment variable, then chosen
 * device, then the usual serial device. Also checks how wireText spells out bytes.
 */
#include "link/port_names.h"

#include "env_guard.h"
#include "link/wire_log.h"

#include <QFileInfo>

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(PortNames, TheEnvironmentNamesTheDeviceFirst) {
    const EnvGuard chosen("SCANWRIGHT_PORT2", "/tmp/radio-pty");
    EXPECT_EQ(devicePathForPort(2), "/tmp/radio-pty");
}

TEST(PortNames, WithoutTheEnvironmentPortNIsTheNthSerialDevice) {
    // A variable that is set but empty counts as not set.
    const EnvGuard empty("SCANWRIGHT_PORT1", "");
    const QString usb = "/dev/ttyUSB0";
    // The expected path depends on whether the machine running the test has a USB serial device.
    EXPECT_EQ(devicePathForPort(1), QFileInfo::exists(usb) ? usb : QString("/dev/ttyS0"));
}

TEST(PortNames, AChosenDeviceComesAfterTheEnvironmentAndBeforeTheUsualOne) {
    const QString chosen = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    {
        const EnvGuard empty("SCANWRIGHT_PORT1", "");
        EXPECT_EQ(devicePathForPort(1, chosen), chosen);
    }
    const EnvGuard set("SCANWRIGHT_PORT1", "/tmp/radio-pty");
    EXPECT_EQ(devicePathForPort(1, chosen), "/tmp/radio-pty");
    EXPECT_EQ(portVariableName(1), "SCANWRIGHT_PORT1");
}

TEST(PortNames, NumbersBelowOneNameNoDevice) {
    // Set on purpose, to show that not even the environment gives port 0 a device.
    const EnvGuard zero("SCANWRIGHT_PORT0", "/tmp/radio-pty");
    EXPECT_EQ(devicePathForPort(0), "");
    EXPECT_EQ(devicePathForPort(-1), "");
}

TEST(WireLog, BytesAreShownReadably) {
    EXPECT_EQ(wireText("KEY05\r"), "KEY05\\r");
    // The length is given because the text holds a zero byte, where a plain C string would end.
    EXPECT_EQ(wireText(QByteArray("a\\\n\x00\xff", 5)), "a\\\\\\x0a\\x00\\xff");
}

} // namespace
} // namespace scanwright
