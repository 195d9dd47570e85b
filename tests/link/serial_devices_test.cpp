/*
 * Covers which serial devices are offered, how they are named, and what the user is told when one
 * cannot be opened. Listing, labels and hints are checked as tables over plain values. Stable
 * names and access rights are checked on real files and links in a temporary folder, so no serial
 * device is needed. For a failed open, one function finds the kind of failure and another the
 * group of the device file, and those two values are what the hint is made from.
 */
#include "link/port_access.h"
#include "link/serial_devices.h"

#include "support/printers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace scanwright {
namespace {

// The path alone decides. It must lie directly in /dev and have one of the three known prefixes
// with a number behind it, so "/dev/ttyUSB" is left out, as is the same file name under /tmp.
TEST(SerialDevices, OnlyAdaptersModemsAndBuiltInPortsAreListed) {
    const struct {
        const char* path;
        bool listed;
    } cases[] = {
        {"/dev/ttyUSB0", true}, {"/dev/ttyACM12", true}, {"/dev/ttyS3", true},  {"/dev/tty0", false},
        {"/dev/ttyUSB", false}, {"/dev/ttyAMA0", false}, {"/dev/pts/3", false}, {"/tmp/ttyUSB0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isListedSerialDevice(c.path), c.listed) << c.path;
}

// Missing parts leave out their own punctuation: with no description the maker still stands in
// brackets, and with neither the colon goes too.
TEST(SerialDevices, TheLabelNamesThePathTheDescriptionAndTheMaker) {
    EXPECT_EQ((SerialDevice{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", ""}).label(),
              "/dev/ttyUSB0: FT232R USB UART (FTDI)");
    EXPECT_EQ((SerialDevice{"/dev/ttyACM0", "", "Uniden", ""}).label(), "/dev/ttyACM0: (Uniden)");
    EXPECT_EQ((SerialDevice{"/dev/ttyS0", "", "", ""}).label(), "/dev/ttyS0");
    // The by-id link is preferred when there is one, because a number such as ttyUSB0 can pass to
    // another device after replugging. Without a link the plain path is kept.
    EXPECT_EQ((SerialDevice{"/dev/ttyUSB0", "", "", "/dev/serial/by-id/a"}).keptName(),
              "/dev/serial/by-id/a");
    EXPECT_EQ((SerialDevice{"/dev/ttyUSB0", "", "", ""}).keptName(), "/dev/ttyUSB0");
}

// The stable name is the link in the by-id folder that leads to the device, whatever the links are
// called and however they lead there.
TEST(SerialDevices, TheStableNameIsTheLinkThatLeadsToTheDevice) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("by-id"));
    const QString byId = folder.filePath("by-id");
    // Plain empty files are enough, since the lookup is about where links lead and not about what
    // the target is.
    for (const char* device : {"ttyUSB0", "ttyUSB1"}) {
        QFile file(folder.filePath(device));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A relative target counts from the folder that holds the link, while the next link uses a
    // full path; both must be resolved before they can match.
    ASSERT_TRUE(QFile::link("../ttyUSB1", byId + "/usb-Prolific-if00-port0"));
    ASSERT_TRUE(QFile::link(folder.filePath("ttyUSB0"), byId + "/usb-FTDI_A50285BI-if00-port0"));
    // A link to a file that does not exist must neither match nor stop the search.
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), byId + "/usb-Gone-if00-port0"));
    EXPECT_EQ(stableNameOf(folder.filePath("ttyUSB0"), byId), byId + "/usb-FTDI_A50285BI-if00-port0");
    EXPECT_EQ(stableNameOf(folder.filePath("ttyUSB1"), byId), byId + "/usb-Prolific-if00-port0");
    // A device without a link and a missing by-id folder are both ordinary cases, answered with an
    // empty name.
    EXPECT_EQ(stableNameOf(folder.filePath("ttyS0"), byId), "");
    EXPECT_EQ(stableNameOf(folder.filePath("ttyUSB0"), folder.filePath("missing")), "");
}

// The group matters only when permission was denied; for other failures there is no hint. The root
// group gets the second text, so a user is never told to join it.
TEST(PortAccess, DeniedPermissionNamesTheDevicesGroup) {
    const struct {
        OpenFailure failure;
        const char* group;
        const char* hint;
    } cases[] = {
        {OpenFailure::PermissionDenied, "dialout",
         "Your user may not use serial ports: add it to the dialout group (sudo usermod -aG dialout $USER) "
         "and log in again."},
        {OpenFailure::PermissionDenied, "uucp",
         "Your user may not use serial ports: add it to the uucp group (sudo usermod -aG uucp $USER) and log "
         "in again."},
        {OpenFailure::PermissionDenied, "root",
         "Your user may not use this serial port, and the device belongs to no group a user should join: ask "
         "whoever looks after this computer to let your user read and write it."},
        {OpenFailure::PermissionDenied, "",
         "Your user may not use this serial port, and the device belongs to no group a user should join: ask "
         "whoever looks after this computer to let your user read and write it."},
        {OpenFailure::Other, "dialout", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openFailureHint(c.failure, c.group), c.hint) << c.group;
}

// A device file this user may not open. The superuser may open anything, so the test has nothing to
// show there.
TEST(PortAccess, AFileThatDeniesOpeningIsAPermissionFailure) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser is never denied";
    QTemporaryDir folder;
    const QString device = folder.filePath("ttyUSB0");
    {
        QFile file(device);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A file that opens without trouble gives Other, just like the missing file below; only denied
    // access is told apart.
    EXPECT_EQ(openFailureOf(device), OpenFailure::Other);
    // The empty set takes away the owner's rights too, so even the user who made the file is
    // refused.
    ASSERT_TRUE(QFile::setPermissions(device, QFileDevice::Permissions()));
    EXPECT_EQ(openFailureOf(device), OpenFailure::PermissionDenied);
    // The group can still be read, because looking up a file's owner does not open the file.
    EXPECT_EQ(ownerGroupOf(device), QFileInfo(device).group());
    EXPECT_FALSE(ownerGroupOf(device).isEmpty());
    EXPECT_EQ(openFailureOf(folder.filePath("missing")), OpenFailure::Other);
}

} // namespace
} // namespace scanwright
