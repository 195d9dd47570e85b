/*
 * Runs the built simulator program as a child process and checks it from outside: the device path
 * it prints, its answers on that device, its exit and its error messages. start() launches it and
 * hands back the path, and a DeviceSide then talks to that path. The last test launches the
 * program itself, as refused options print no path.
 */
#include "device_side.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

class SimExecutable : public testing::Test {
protected:
    // Starts scanwright-sim and returns the device path it prints.
    QString start(const QStringList& arguments) {
        process.start(QStringLiteral(SCANWRIGHT_SIM_EXECUTABLE), arguments);
        // An empty path means that the program did not start or printed nothing within 10 seconds.
        if (!process.waitForStarted() || !process.waitForReadyRead(10000)) {
            return {};
        }
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    void TearDown() override {
        // Tests that leave the program running end it here; the wait lets it be gone before the
        // QProcess is destroyed.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

TEST_F(SimExecutable, ServesTheDevicePathItPrintsAndEndsCleanlyOnSigterm) {
    const QString path = start({"--report-ms", "0"});
    ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();
    // The device side stays open across the end: the line must be hung up on it. (Whether the
    // path still exists says nothing, as another pseudo-terminal may take its number.)
    DeviceSide device(path);
    device.write("MA001\r");
    EXPECT_EQ(device.readCount(34), "C001  00000000 TF DFDF PF A MANU \r");
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    // A program killed by the signal itself would give CrashExit, so NormalExit shows that SIGTERM
    // led to an ordinary exit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(device.hungUp());
}

TEST_F(SimExecutable, InjectsTheFaultItIsGiven) {
    DeviceSide device(start({"--fault", "ng", "--baud", "19200", "--latency-ms", "5"}));
    device.write("MA001\rSB\r");
    // No count limits the fault here, so both commands are refused: twice the 3 bytes of NG and
    // its return.
    EXPECT_EQ(device.readCount(6), "NG\rNG\r");
}

TEST_F(SimExecutable, DropsTheLineAtTheFirstCommand) {
    DeviceSide device(start({"--fault", "drop"}));
    device.write("SB\r");
    EXPECT_TRUE(device.hungUp());
}

TEST_F(SimExecutable, RefusesBadOptionsInPlainWords) {
    // The last case passes --traffic as well, or the rule in the case before it would refuse the
    // log first.
    const struct {
        QStringList arguments;
        QByteArray message;
    } cases[] = {
        {{"--fault", "loud"},
         "scanwright-sim: unknown fault \"loud\"; use none, no-answer, ng, garbage, split or drop.\n"},
        {{"--baud", "fast"}, "scanwright-sim: --baud needs a whole number of 0 or more, not \"fast\".\n"},
        {{"--latency-ms", "-3"},
         "scanwright-sim: --latency-ms needs a whole number of 0 or more, not \"-3\".\n"},
        {{"extra"}, "scanwright-sim: unexpected argument \"extra\"; see --help.\n"},
        {{"--data", "/nonexistent/folder"},
         "scanwright-sim: The folder /nonexistent/folder does not exist.\n"},
        {{"--traffic-log", "/tmp/traffic.csv"},
         "scanwright-sim: --traffic-log goes with --traffic: without traffic there is nothing to log.\n"},
        {{"--traffic", "1", "--traffic-log", "/nonexistent/traffic.csv"},
         "scanwright-sim: The traffic log /nonexistent/traffic.csv could not be opened: No such file or "
         "directory.\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arguments.join(' ').toStdString());
        process.start(QStringLiteral(SCANWRIGHT_SIM_EXECUTABLE), each.arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_NE(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError(), each.message);
        // The path is read from standard output, so a refusal must leave nothing there that could
        // pass for one.
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    }
}

} // namespace
