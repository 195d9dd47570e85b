/*
 * Writes small settings files to one path in a temporary folder, reads each back with
 * readRigControlSettings and compares the whole result. A setting that is missing, malformed or
 * out of range takes its default.
 */
#include "rigctl/rig_control_settings.h"
#include "support/files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(RigControlSettings, ReadWithDefaultsForWhatIsMissingOrWrong) {
    QTemporaryDir folder;
    const QString path = folder.filePath(RigControlSettings::FileName);
    // Nothing has been written at this path yet, so this is the answer for a missing file.
    EXPECT_EQ(readRigControlSettings(path), (RigControlSettings{false, 4532}));
    // 256 is the highest MaxClients taken; 0 and 257 both fall back to 16.
    const struct {
        const char* bytes;
        RigControlSettings settings;
    } cases[] = {
        {"Enabled=1\r\nPort=4533\r\n", {true, 4533}},
        {"Port=7000\n", {false, 7000}},
        {"Enabled=2\nPort=0\n", {false, 4532}},
        {"Enabled=yes\nPort=65536\n", {false, 4532}},
        {" Enabled = 1 \nPort=65535", {true, 65535}},
        {"garbage", {false, 4532}},
        {"Enabled=1\r\nPort=4533\r\nMaxClients=4\r\n", {true, 4533, 4}},
        {"MaxClients=256\n", {false, 4532, 256}},
        {"MaxClients=0\n", {false, 4532, 16}},
        {"MaxClients=257\n", {false, 4532, 16}},
        {"MaxClients=-3\n", {false, 4532, 16}},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(readRigControlSettings(path), c.settings) << c.bytes;
    }
}

} // namespace
} // namespace scanwright
