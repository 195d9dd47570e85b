/*
 * Drives a RadioSimulator through its device path as a program on the computer would: a test
 * writes commands ended by a carriage return and compares the bytes that come back. The fixture
 * holds both ends, and its start() turns periodic reports off so that replies can be compared byte
 * for byte. State is set and checked beside the line through withRadio, setFault and the
 * simulator's getters. The last two tests build simulators of their own, for starting from data
 * files and for the reasons given when a start fails.
 */
#include "sim/radio_simulator.h"

#include "device_side.h"
#include "support/files.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace scanwright {
namespace {

// What MA001 brings once start() has stored 04625925 on channel 1: 34 bytes with the carriage
// return, the count many reads below wait for.
const QByteArray channel1Reply = "C001  04625925 TF DFDF PF A MANU \r";
// One letter for each of the 20 banks, A to T; a bank that is off loses its letter.
const QByteArray allBanks = "SB   ABCDEFGHIJKLMNOPQRST\r";

class SimulatorOnPty : public testing::Test {
protected:
    void start(SimOptions options = {}) {
        options.reportIntervalMs = 0; // reports only when a test asks for one
        simulator = std::make_unique<RadioSimulator>(options);
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        simulator->withRadio([](SimulatedRadio& radio) { radio.setChannel(1, {"04625925"}); });
        device = std::make_unique<DeviceSide>(simulator->devicePath());
        ASSERT_TRUE(device->isOpen());
    }
    // Declared before device and so destroyed after it: the device side closes while the simulator
    // still exists.
    std::unique_ptr<RadioSimulator> simulator;
    std::unique_ptr<DeviceSide> device;
};

TEST_F(SimulatorOnPty, AnswersARawCommandWithTheChannelReply) {
    start();
    device->write("MA001\r");
    EXPECT_EQ(device->readCount(34), channel1Reply);
    EXPECT_EQ(simulator->currentChannel(), 1);
    EXPECT_EQ(simulator->mode(), RadioMode::Manual);
}

// The first write stops in the middle of MA001, and the line feed after its return must not become
// part of KEY02 3. That command has no reply of its own but turns bank 3 off: C is missing from
// the SB reply, and banksOn() counts banks from 1.
TEST_F(SimulatorOnPty, FramesCommandsByCarriageReturnAcrossWritesAndDropsLineFeeds) {
    start();
    device->write("MA0");
    device->write("01\r\nKEY02 3\r\nSB\r");
    EXPECT_EQ(device->readCount(34 + 24), channel1Reply + "SB   ABDEFGHIJKLMNOPQRST\r");
    EXPECT_EQ(simulator->receivedCommands(), (QList<QByteArray>{"MA001", "KEY02 3", "SB"}));
    EXPECT_FALSE(simulator->banksOn()[3]);
    EXPECT_TRUE(simulator->banksOn()[4]);
}

TEST_F(SimulatorOnPty, TheDeviceCanBeClosedAndOpenedAgain) {
    start();
    // Closes the first device side before the second opens; the assignment alone would construct
    // the new one while the old was still open.
    device.reset();
    device = std::make_unique<DeviceSide>(simulator->devicePath());
    ASSERT_TRUE(device->isOpen());
    device->write("MA001\r");
    EXPECT_EQ(device->readCount(34), channel1Reply);
}

TEST_F(SimulatorOnPty, ReportsEndWithTheReadyMarker) {
    start();
    simulator->withRadio([](SimulatedRadio& radio) { radio.setActiveFrequencies({"04625925"}); });
    device->write("QUN\rKEY00\r");
    EXPECT_EQ(device->readOnce(300), QByteArray()); // taken silently
    simulator->reportNow();
    EXPECT_EQ(device->readCount(36), "C001  04625925 TF DFDF PF A SCAN \r+\r");
}

TEST_F(SimulatorOnPty, ReportsByItselfOnceLeftAlone) {
    // Not start(), which would set the report interval to 0 and leave the reads below without a
    // report.
    simulator = std::make_unique<RadioSimulator>(SimOptions{.reportIntervalMs = 20});
    ASSERT_TRUE(simulator->start());
    simulator->withRadio([](SimulatedRadio& radio) { radio.setTalkGroups({"000416"}); });
    device = std::make_unique<DeviceSide>(simulator->devicePath());
    device->write("IDN\rQUN\rKEY13\r");
    EXPECT_EQ(device->readCount(14), "ID S 000416\r+\r");
    EXPECT_EQ(device->readCount(5), "ID E\r");
}

// A busy radio stays on a channel for the time drawn for the stop, however often the computer asks
// what it shows in between (the program asks "MA" after ten quiet seconds, and stops last up to 15 s).
TEST_F(SimulatorOnPty, TrafficGoesOnWhileTheComputerAsksMoreOftenThanTheRadioStops) {
    // Asking about every 0.2 s is quicker than the shortest stop of 0.4 s, so a stop that began
    // anew with each MA would never end.
    simulator = std::make_unique<RadioSimulator>(
        SimOptions{.reportIntervalMs = 1000, .trafficSeed = 29, .trafficTimeScale = 0.2}); // stops 0.4-3 s
    ASSERT_TRUE(simulator->start());
    simulator->withRadio([](SimulatedRadio& radio) {
        for (const int channel : {1, 2, 3})
            radio.setChannel(channel, {"04625925"});
    });
    device = std::make_unique<DeviceSide>(simulator->devicePath());
    device->write("QUN\rKEY00\r");
    QByteArray heard;
    // Asked every 0.2 s at most; the limit only ends a radio that has stopped for good.
    for (int asked = 0; asked < 300 && heard.count("\r+\r") < 4; ++asked) {
        device->write("MA\r");
        heard += device->readOnce(100);
        heard += device->readOnce(100);
    }
    EXPECT_GE(heard.count("\r+\r"), 4) << heard.toStdString();
}

TEST_F(SimulatorOnPty, PacedRepliesArriveAFewCharactersAtATime) {
    start({.baud = 600});
    device->write("MA001\r");
    int reads = 0;
    QByteArray reply;
    while (reply.size() < 34) {
        const QByteArray piece = device->readOnce();
        // Ends the test when nothing more comes; the loop would otherwise go on for ever short of
        // its 34 bytes.
        ASSERT_FALSE(piece.isEmpty());
        reply += piece;
        ++reads;
    }
    EXPECT_EQ(reply, channel1Reply);
    EXPECT_GT(reads, 1);
}

// The 1 limits the fault to one command: KEY02 3 is recorded as received but not carried out, so
// the SB after it still shows all 20 banks.
TEST_F(SimulatorOnPty, NoAnswerIgnoresTheCommand) {
    start();
    simulator->setFault(Fault::NoAnswer, 1);
    device->write("KEY02 3\rSB\r");
    EXPECT_EQ(device->readCount(allBanks.size()), allBanks);
    EXPECT_EQ(simulator->receivedCommands(), (QList<QByteArray>{"KEY02 3", "SB"}));
}

TEST_F(SimulatorOnPty, RejectionAnswersNgAndIgnoresTheCommand) {
    start();
    simulator->setFault(Fault::Rejection, 1);
    device->write("KEY02 3\rSB\r");
    EXPECT_EQ(device->readCount(3 + allBanks.size()), "NG\r" + allBanks);
}

TEST_F(SimulatorOnPty, GarbageKeepsTheLengthButNotTheShape) {
    start();
    simulator->setFault(Fault::Garbage, 1);
    device->write("MA001\rMA001\r");
    // Eight bytes four times over and then the first two again make 34, the length of the reply
    // they replace. None is a carriage return, so a reader that splits at returns sees the noise
    // and the next reply as one line.
    const QByteArray noise("\xfe#\x7f~%?*\x1b\xfe#\x7f~%?*\x1b\xfe#\x7f~%?*\x1b\xfe#\x7f~%?*\x1b\xfe#", 34);
    EXPECT_EQ(device->readCount(68), noise + channel1Reply);
}

TEST_F(SimulatorOnPty, SplitRepliesArriveInTwoPieces) {
    start({.splitPauseMs = 500});
    simulator->setFault(Fault::SplitReplies);
    device->write("MA001\r");
    EXPECT_EQ(device->readOnce(), channel1Reply.left(17));
    EXPECT_EQ(device->readOnce(), channel1Reply.mid(17));
}

TEST_F(SimulatorOnPty, DroppingTheLineHangsUpAndRemovesTheDevice) {
    start();
    simulator->setFault(Fault::DropLine);
    EXPECT_TRUE(device->hungUp());
    EXPECT_FALSE(QFile::exists(simulator->devicePath()));
}

TEST(RadioSimulatorStart, StartsFromTheProgramsDataFiles) {
    QTemporaryDir folder;
    QFile channels(folder.filePath("Pro2052.scb"));
    ASSERT_TRUE(channels.open(QIODevice::WriteOnly));
    channels.write("1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n"
                   "2,1,\"04625925\",\"\",\"TN\",\"DN\",\"\",0,0,0\r\n"
                   "7,1,1516250,\"\",\"TF\",\"DF\",\"\",0,0,0\r\n");
    channels.close();
    QFile banks(folder.filePath("Bank.dat"));
    ASSERT_TRUE(banks.open(QIODevice::WriteOnly));
    banks.write("\"County\",\"0\"\r\n\"State\",\"6\"\r\n");
    banks.close();

    RadioSimulator simulator({.dataDirectory = folder.path(), .reportIntervalMs = 0});
    ASSERT_TRUE(simulator.start()) << simulator.errorText().toStdString();
    DeviceSide device(simulator.devicePath());
    device.write("MA001\rMA002\rMA007\r");
    // Channel 7 is written as the bare number 1516250 and comes back padded to eight digits; DN on
    // channel 2 fills the first half of DNDF.
    EXPECT_EQ(device.readCount(3 * 34), "C001  01554750 TF DFDF PF A MANU \r"
                                        "C002  04625925 TN DNDF PF A MANU \r"
                                        "C007  01516250 TF DFDF PF A MANU \r");
    EXPECT_EQ(simulator.withRadio([](SimulatedRadio& radio) { return radio.bankTrunkType(2); }), 6);
}

TEST(RadioSimulatorStart, FailsWithAReasonWhenTheDataCannotBeRead) {
    QTemporaryDir folder;
    RadioSimulator missingFolder({.dataDirectory = folder.filePath("gone")});
    EXPECT_FALSE(missingFolder.start());
    EXPECT_EQ(missingFolder.errorText(), "The folder " + folder.filePath("gone") + " does not exist.");
    writeBytes(folder.filePath("Pro2052.scb"), "");
    RadioSimulator fileForFolder({.dataDirectory = folder.filePath("Pro2052.scb")});
    EXPECT_FALSE(fileForFolder.start());
    EXPECT_EQ(fileForFolder.errorText(), folder.filePath("Pro2052.scb") + " is not a folder.");
    // The file served as a path that is not a folder. It has to go before the last case, which
    // needs the folder to exist without a channel file.
    QFile::remove(folder.filePath("Pro2052.scb"));
    RadioSimulator unwritableLog({.trafficLogPath = folder.filePath("gone/traffic.csv")});
    EXPECT_FALSE(unwritableLog.start());
    EXPECT_EQ(unwritableLog.errorText(), "The traffic log " + folder.filePath("gone/traffic.csv") +
                                             " could not be opened: No such file or directory.");
    RadioSimulator missingFile({.dataDirectory = folder.path()});
    EXPECT_FALSE(missingFile.start());
    EXPECT_EQ(missingFile.errorText(),
              "The channel file " + folder.filePath("Pro2052.scb") + " could not be read.");
}

} // namespace
} // namespace scanwright
