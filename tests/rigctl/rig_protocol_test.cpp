#include "rigctl/rig_protocol.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace scanwright {
namespace {

struct FakeRadio : RigRadio {
    std::optional<qint64> shown = 462'562'500;
    RigError tuneAnswer = RigOk;
    std::vector<qint64> tuned;
    std::optional<qint64> frequencyHz() const override { return shown; }
    RigError tune(qint64 hz) override {
        tuned.push_back(hz);
        return tuneAnswer;
    }
};

TEST(RigProtocol, AnswersEachLineAsTheDaemonDoes) {
    const struct {
        const char* line;
        const char* answer;
        std::vector<qint64> tuned;
    } cases[] = {
        {"f", "462562500\n", {}},
        {"\\get_freq", "462562500\n", {}},
        {"F 155475000", "RPRT 0\n", {155'475'000}},
        {"\\set_freq 155475000.0", "RPRT 0\n", {155'475'000}},
        {"F 155475049", "RPRT 0\n", {155'475'000}},
        {"F 155475051", "RPRT 0\n", {155'475'100}},
        {"F 462562500 f", "RPRT 0\n462562500\n", {462'562'500}},
        {"  F   25000000  ", "RPRT 0\n", {25'000'000}},
        {"F 1300000000", "RPRT 0\n", {1'300'000'000}},
        {"F 24999900", "RPRT -1\n", {}},
        {"F 1300000100", "RPRT -1\n", {}},
        {"F abc", "RPRT -1\n", {}},
        {"F -5", "RPRT -1\n", {}},
        {"F nan", "RPRT -1\n", {}},
        {"F 1e400", "RPRT -1\n", {}},
        {"F", "RPRT -1\n", {}},
        {"m", "FM\n15000\n", {}},
        {"M FM 15000", "RPRT 0\n", {}},
        {"M USB 2400", "RPRT -4\n", {}},
        {"M FM wide", "RPRT -1\n", {}},
        {"M FM", "RPRT -1\n", {}},
        {"v", "VFOA\n", {}},
        {"V VFOA", "RPRT 0\n", {}},
        {"V currVFO", "RPRT 0\n", {}},
        {"V VFOB", "RPRT -11\n", {}},
        {"V banana", "RPRT -1\n", {}},
        {"t", "0\n", {}},
        {"\\chk_vfo", "0\n", {}},
        {"T 1", "RPRT -4\n", {}},
        {"L AF 0.5", "RPRT -4\n", {}},
        {"\\get_powerstat", "RPRT -4\n", {}},
        {"hello", "RPRT -1\n", {}},
        {"\xff\xfe", "RPRT -1\n", {}},
        {"f f", "462562500\n462562500\n", {}},
        {"T 1 f", "RPRT -4\n", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        FakeRadio radio;
        RigProtocol protocol(radio);
        const RigProtocol::Answer answer = protocol.answerLine(c.line);
        EXPECT_EQ(answer.bytes, QByteArray(c.answer)) << c.line;
        EXPECT_FALSE(answer.quit) << c.line;
        EXPECT_EQ(radio.tuned, c.tuned) << c.line;
    }
}

TEST(RigProtocol, TheRadioSaysWhatItCannotDo) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    radio.tuneAnswer = RigRejected;
    EXPECT_EQ(protocol.answerLine("F 155475000").bytes, QByteArray("RPRT -9\n"));
    radio.tuneAnswer = RigIoError;
    EXPECT_EQ(protocol.answerLine("F 155475000").bytes, QByteArray("RPRT -6\n"));
    radio.shown.reset();
    EXPECT_EQ(protocol.answerLine("f").bytes, QByteArray("RPRT -11\n"));
    radio.shown = 121'500'000;
    EXPECT_EQ(protocol.answerLine("m").bytes, QByteArray("AM\n8000\n"));
    EXPECT_EQ(protocol.answerLine("M AM 8000").bytes, QByteArray("RPRT 0\n"));
    EXPECT_EQ(protocol.answerLine("M FM 15000").bytes, QByteArray("RPRT -4\n"));
}

TEST(RigProtocol, QuitEndsTheLine) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    for (const char* line : {"q", "Q", "\\quit", "f q"}) {
        const RigProtocol::Answer answer = protocol.answerLine(line);
        EXPECT_TRUE(answer.quit) << line;
    }
    EXPECT_EQ(protocol.answerLine("f q f").bytes, QByteArray("462562500\n"));
}

TEST(RigProtocol, DumpStateDescribesAReceiverOf25To1300Megahertz) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    EXPECT_EQ(protocol.answerLine("\\dump_state").bytes,
              QByteArray("1\n2\n0\n"
                         "25000000 1300000000 0x21 -1 -1 0x1 0x1\n"
                         "0 0 0 0 0 0 0\n"
                         "0 0 0 0 0 0 0\n"
                         "0x21 5000\n0x21 12500\n0 0\n"
                         "0x20 15000\n0x1 8000\n0 0\n"
                         "0\n0\n0\n0\n\n\n"
                         "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n"
                         "vfo_ops=0x0\nptt_type=0x0\ntargetable_vfo=0x0\nhas_set_vfo=0\ndone\n"));
}

} // namespace
} // namespace scanwright
