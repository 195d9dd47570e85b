/*
 * Checks the text RigProtocol answers to command lines, with no network involved. Each test builds
 * a protocol on a fake radio and passes answerLine one line without its line end; the line may
 * hold several commands, and the answer carries their joined bytes and whether to quit. The
 * protocol asks the radio afresh, so a change to the fake between two calls shows in the next
 * answer. Single commands are checked from tables, one in a loop and two through a parameterised
 * suite; the long state and capability dumps have tests of their own.
 */
#include "rigctl/rig_protocol.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace scanwright {
namespace {

// Tuning only records the frequency and returns the prepared result; the shown frequency stays as
// it was. That is why a set followed by a get on one line still reads 462562500 unless a test
// changes it.
struct FakeRadio : RigRadio {
    std::optional<qint64> shown = 462'562'500;
    RigError tuneAnswer = RigOk;
    std::vector<qint64> tuned;
    bool onAir = false;
    std::optional<qint64> frequencyHz() const override { return shown; }
    bool carrierDetected() const override { return onAir; }
    RigError tune(qint64 hz) override {
        tuned.push_back(hz);
        return tuneAnswer;
    }
};

// Every case checks the bytes, that the line does not quit, and which frequencies reached tune().
// An empty list therefore also proves that a refused line never touched the radio.
TEST(RigProtocol, AnswersEachLineAsTheDaemonDoes) {
    // Frequencies go to the radio in steps of 100 Hz, to the nearest: 155475049 tunes 155475000
    // and 155475051 tunes 155475100. Both ends of the range, 25000000 and 1300000000, are taken,
    // while one step beyond either is refused with -1. A known but unavailable VFO gives -11, an
    // unknown name -1.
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
        {"M USB 2400", "RPRT -1\n", {}},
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
        {"\\get_powerstat", "1\n", {}},
        {"hello", "RPRT -1\n", {}},
        {"\xff\xfe", "RPRT -1\n", {}},
        {"f f", "462562500\n462562500\n", {}},
        {"T 1 f", "RPRT -4\n462562500\n", {}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        // A new radio for each case, or the tuned list would still hold the frequencies of earlier
        // cases.
        FakeRadio radio;
        RigProtocol protocol(radio);
        const RigProtocol::Answer answer = protocol.answerLine(c.line);
        EXPECT_EQ(answer.bytes, QByteArray(c.answer)) << c.line;
        EXPECT_FALSE(answer.quit) << c.line;
        EXPECT_EQ(radio.tuned, c.tuned) << c.line;
    }
}

// The radio's failures become report codes: a rejected tune gives -9, an I/O error -6, and a
// display without a frequency -11.
TEST(RigProtocol, TheRadioSaysWhatItCannotDo) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    radio.tuneAnswer = RigRejected;
    EXPECT_EQ(protocol.answerLine("F 155475000").bytes, QByteArray("RPRT -9\n"));
    radio.tuneAnswer = RigIoError;
    EXPECT_EQ(protocol.answerLine("F 155475000").bytes, QByteArray("RPRT -6\n"));
    radio.shown.reset();
    EXPECT_EQ(protocol.answerLine("f").bytes, QByteArray("RPRT -11\n"));
    // The mode follows from the shown frequency: at 121.5 MHz it is AM with a width of 8000.
    // Setting a mode succeeds only when it names the one already in force, so FM, accepted at
    // 462.5625 MHz, is refused here.
    radio.shown = 121'500'000;
    EXPECT_EQ(protocol.answerLine("m").bytes, QByteArray("AM\n8000\n"));
    EXPECT_EQ(protocol.answerLine("M AM 8000").bytes, QByteArray("RPRT 0\n"));
    EXPECT_EQ(protocol.answerLine("M FM 15000").bytes, QByteArray("RPRT -1\n"));
}

TEST(RigProtocol, SaysWhetherSomethingIsOnTheAir) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    EXPECT_EQ(protocol.answerLine("\\get_dcd").bytes, QByteArray("0\n"));
    radio.onAir = true;
    EXPECT_EQ(protocol.answerLine("\\get_dcd").bytes, QByteArray("1\n"));
    // The extended form puts the command's long name before the labelled value and a report after
    // it; the plain form gives the bare value.
    EXPECT_EQ(protocol.answerLine("+\\get_dcd").bytes, QByteArray("get_dcd:\nDCD: 1\nRPRT 0\n"));
}

// Quit works in its short and long forms, in either case of the letter, and after other commands
// on the same line.
TEST(RigProtocol, QuitEndsTheLine) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    for (const char* line : {"q", "Q", "\\quit", "f q"}) {
        const RigProtocol::Answer answer = protocol.answerLine(line);
        EXPECT_TRUE(answer.quit) << line;
    }
    // The frequency comes from the first f and the report from q; the last f is not answered, as
    // nothing after a quit is carried out.
    EXPECT_EQ(protocol.answerLine("f q f").bytes, QByteArray("462562500\nRPRT 0\n"));
    // Unlike other extended commands, quit gets no header with its name, only the report.
    const RigProtocol::Answer extended = protocol.answerLine("+q f");
    EXPECT_TRUE(extended.quit);
    EXPECT_EQ(extended.bytes, QByteArray("RPRT 0\n"));
    EXPECT_EQ(protocol.answerLine(";\\quit").bytes, QByteArray("RPRT 0\n"));
}

// What logging, tracking and panadapter programs ask when they connect and while they poll, plain and in
// the extended forms, on the display's frequency (462.5625 MHz, FM, unless the case says otherwise).
struct LineCase {
    const char* line;
    const char* answer;
    // std::nullopt stands for a display that shows no frequency.
    std::optional<qint64> shown = 462'562'500;
    // The frequencies tune() must have received, in order; left empty, the case demands that none
    // was.
    std::vector<qint64> tuned = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. A failing case is then named by its line rather than by a dump of the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

// Adds nothing to the base; its name ties the test body below to both sets of cases.
class RigProtocolLine : public testing::TestWithParam<LineCase> {};

TEST_P(RigProtocolLine, AnswersAsTheDaemonDoes) {
    const LineCase& c = GetParam();
    FakeRadio radio;
    radio.shown = c.shown;
    RigProtocol protocol(radio);
    const RigProtocol::Answer answer = protocol.answerLine(c.line);
    EXPECT_EQ(answer.bytes, QByteArray(c.answer));
    EXPECT_FALSE(answer.quit);
    EXPECT_EQ(radio.tuned, c.tuned);
}

// The cases keep only a pointer into these arrays, from constData(), so the arrays must outlive
// the tests and cannot become temporaries.
const QByteArray RigInfoFm = "VFO=VFOA Freq=462562500 Mode=FM Width=15000 RX=1 TX=1\n"
                             "VFO=VFOB Freq=0 Mode=None Width=0 RX=0 TX=0\n"
                             "Split=0 SatMode=0\n"
                             "Rig=PRO-2052\n"
                             "App=Hamlib\n"
                             "Version=20210506 1.0.0\n"
                             "CRC=0x23a4cf7c\n"
                             "\n";
// Differs from the FM block in its first line and in the CRC.
const QByteArray RigInfoAm = "VFO=VFOA Freq=121500000 Mode=AM Width=8000 RX=1 TX=1\n"
                             "VFO=VFOB Freq=0 Mode=None Width=0 RX=0 TX=0\n"
                             "Split=0 SatMode=0\n"
                             "Rig=PRO-2052\n"
                             "App=Hamlib\n"
                             "Version=20210506 1.0.0\n"
                             "CRC=0x5fef1f74\n"
                             "\n";
// The chosen separator follows only the header. The block keeps its own line breaks and its
// closing blank line, and the report comes straight after.
const QByteArray RigInfoFmExtended = "get_rig_info:;" + RigInfoFm + "RPRT 0\n";

// Mode names are case-sensitive, and a width of 0 or -1 is accepted with the mode in force. A
// refused command does not stop the line: "M AM 8000 f" reports -1 and still answers f. Without a
// shown frequency the power status is still 1, while the VFO and rig information give -11.
INSTANTIATE_TEST_SUITE_P(
    ConnectAndPoll, RigProtocolLine,
    testing::Values(
        LineCase{"s", "0\nVFOA\n"}, LineCase{"\\get_split_vfo", "0\nVFOA\n"},
        LineCase{"\\get_powerstat", "1\n", std::nullopt}, LineCase{"\\get_lock_mode", "0\n"},
        LineCase{"\\get_vfo_list", "VFOA\n"}, LineCase{"\\get_vfo_info VFOA", "462562500\nFM\n15000\n0\n0\n"},
        LineCase{"\\get_vfo_info currVFO", "462562500\nFM\n15000\n0\n0\n"},
        LineCase{"\\get_vfo_info VFOA", "121500000\nAM\n8000\n0\n0\n", 121'500'000},
        LineCase{"\\get_vfo_info VFOA", "RPRT -11\n", std::nullopt},
        LineCase{"\\get_vfo_info VFOB", "RPRT -11\n"}, LineCase{"\\get_vfo_info banana", "RPRT -1\n"},
        LineCase{"\\get_vfo_info", "RPRT -1\n"}, LineCase{"\\get_rig_info", RigInfoFm.constData()},
        LineCase{"\\get_rig_info", RigInfoAm.constData(), 121'500'000},
        LineCase{"\\get_rig_info", "RPRT -11\n", std::nullopt}, LineCase{"M AM 8000", "RPRT -1\n"},
        LineCase{"M WFM 230000", "RPRT -1\n"}, LineCase{"M fm 15000", "RPRT -1\n"},
        LineCase{"M FM 0", "RPRT 0\n"}, LineCase{"M FM -1", "RPRT 0\n"},
        LineCase{"M AM 8000 f", "RPRT -1\n462562500\n"},
        LineCase{"\\set_mode AM 8000", "RPRT 0\n", 121'500'000},
        LineCase{"v s \\get_powerstat \\get_vfo_info currVFO",
                 "VFOA\n0\nVFOA\n1\n462562500\nFM\n15000\n0\n0\n"},
        LineCase{"\\set_powerstat 0", "RPRT -4\n"}, LineCase{"S 0 VFOA f", "RPRT 0\n462562500\n"}));

// A leading + separates the parts of an answer with line breaks; other marks such as ; | and , are
// themselves the separator, and the report still ends with a line break. The mark covers one
// command only, so "+f m" answers m plainly. The header repeats the arguments as they were sent:
// 155475051 is echoed although 155475100 is tuned. The chk_vfo answer is an exception, with
// neither header nor report.
INSTANTIATE_TEST_SUITE_P(
    Extended, RigProtocolLine,
    testing::Values(
        LineCase{"+f", "get_freq:\nFrequency: 462562500\nRPRT 0\n"},
        LineCase{"+\\get_freq", "get_freq:\nFrequency: 462562500\nRPRT 0\n"},
        LineCase{";\\get_freq", "get_freq:;Frequency: 462562500;RPRT 0\n"},
        LineCase{"|f", "get_freq:|Frequency: 462562500|RPRT 0\n"},
        LineCase{"+f", "get_freq:\nRPRT -11\n", std::nullopt},
        LineCase{",m", "get_mode:,Mode: FM,Passband: 15000,RPRT 0\n"},
        LineCase{"+m", "get_mode:\nMode: AM\nPassband: 8000\nRPRT 0\n", 121'500'000},
        LineCase{"+F 155475000", "set_freq: 155475000\nRPRT 0\n", 462'562'500, {155'475'000}},
        LineCase{";\\set_freq 155475051", "set_freq: 155475051;RPRT 0\n", 462'562'500, {155'475'100}},
        LineCase{";F abc", "set_freq: abc;RPRT -1\n"}, LineCase{"+F", "set_freq:\nRPRT -1\n"},
        LineCase{"+M FM 15000", "set_mode: FM 15000\nRPRT 0\n"},
        LineCase{"+M AM 8000", "set_mode: AM 8000\nRPRT -1\n"}, LineCase{"|M FM", "set_mode: FM|RPRT -1\n"},
        LineCase{"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"}, LineCase{"+V VFOA", "set_vfo: VFOA\nRPRT 0\n"},
        LineCase{";V VFOB", "set_vfo: VFOB;RPRT -11\n"}, LineCase{"+t", "get_ptt:\nPTT: 0\nRPRT 0\n"},
        LineCase{"+s", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
        LineCase{";s", "get_split_vfo:;Split: 0;TX VFO: VFOA;RPRT 0\n"},
        LineCase{"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
        LineCase{"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
        LineCase{"+\\get_vfo_list", "get_vfo_list:\nVFOs: VFOA\nRPRT 0\n"},
        LineCase{
            "+\\get_vfo_info VFOA",
            "get_vfo_info: VFOA\nFreq: 462562500\nMode: FM\nWidth: 15000\nSplit: 0\nSatMode: 0\nRPRT 0\n"},
        LineCase{";\\get_vfo_info VFOA",
                 "get_vfo_info: VFOA;Freq: 462562500;Mode: FM;Width: 15000;Split: 0;SatMode: 0;RPRT 0\n"},
        LineCase{"+\\get_vfo_info Sub", "get_vfo_info: Sub\nRPRT -11\n"},
        LineCase{";\\get_rig_info", RigInfoFmExtended.constData()}, LineCase{"+\\chk_vfo", "ChkVFO: 0\n"},
        LineCase{";\\chk_vfo", "ChkVFO: 0\n"},
        LineCase{"+_", "get_info:\nInfo: Radio Shack PRO-2052 (Scanwright)\nRPRT 0\n"},
        LineCase{"+T 1 f", "set_ptt: 1\nRPRT -4\n462562500\n"},
        LineCase{";L AF 0.5", "set_level: AF 0.5;RPRT -4\n"},
        LineCase{"+\\set_lock_mode 1", "set_lock_mode: 1\nRPRT -4\n"},
        LineCase{"+\\set_bogus 1", "set_bogus: 1\nRPRT -4\n"}, LineCase{"+hello", "RPRT -1\n"},
        LineCase{"+", "RPRT -4\n"}, LineCase{"?f", "RPRT -1\n"}, LineCase{"#f", ""},
        LineCase{"+f m", "get_freq:\nFrequency: 462562500\nRPRT 0\nFM\n15000\n"},
        LineCase{"f +f", "462562500\nget_freq:\nFrequency: 462562500\nRPRT 0\n"},
        LineCase{";f ;m",
                 "get_freq:;Frequency: 462562500;RPRT 0\nget_mode:;Mode: FM;Passband: 15000;RPRT 0\n"},
        LineCase{"+F 155475000 +f",
                 "set_freq: 155475000\nRPRT 0\nget_freq:\nFrequency: 462562500\nRPRT 0\n",
                 462'562'500,
                 {155'475'000}}));

// The values carry no names until the last few lines, so a client depends on their order, and the
// whole text is compared. The mode masks add up: 0x20 is FM with its 15000 filter, 0x1 is AM with
// 8000, and 0x21 is both. Rows of zeros end the lists.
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

TEST(RigProtocol, BlocksOfLinesComeWholeBetweenTheExtendedHeaderAndTheReport) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    // The plain answer serves as the expected middle of the extended ones, which holds because the
    // radio does not change between the calls. Plain dump_state has no report, so the extended
    // form adds one.
    const QByteArray state = protocol.answerLine("\\dump_state").bytes;
    EXPECT_EQ(protocol.answerLine("+\\dump_state").bytes, "dump_state:\n" + state + "RPRT 0\n");
    EXPECT_EQ(protocol.answerLine(";\\dump_state").bytes, "dump_state:;" + state + "RPRT 0\n");
    const QByteArray caps = protocol.answerLine("\\dump_caps").bytes;
    EXPECT_EQ(protocol.answerLine("1").bytes, caps);
    // The capability dump brings its own report even in the plain form. The extended forms below
    // must therefore gain a header and no second report.
    ASSERT_TRUE(caps.endsWith("\nOverall backend warnings: 0\nRPRT 0\n")) << caps.toStdString();
    EXPECT_EQ(protocol.answerLine("+\\dump_caps").bytes, "dump_caps:\n" + caps);
    EXPECT_EQ(protocol.answerLine("|1").bytes, "dump_caps:|" + caps);
}

// The dump is checked by its start, by chosen passages and by two counts, so lines outside the
// passages may change without failing here.
TEST(RigProtocol, DumpCapsDescribesAReceiverOf25To1300MegahertzInAmAndFm) {
    FakeRadio radio;
    RigProtocol protocol(radio);
    const QByteArray caps = protocol.answerLine("\\dump_caps").bytes;
    EXPECT_TRUE(caps.startsWith("Caps dump for model: 2\n"
                                "Model name:\tPRO-2052\n"
                                "Mfg name:\tRadio Shack\n"))
        << caps.toStdString();
    // Each passage begins and ends with a line break, so it matches whole lines only. The spaces
    // before some line breaks belong to the format and count too.
    for (const char* part : {
             "\nRig type:\tReceiver Scanner \nPTT type:\tNone\n",
             "\nMode list: AM FM \nVFO list: VFOA \n",
             "\nTX ranges #1 for TBD:\n"
             "RX ranges #1 for TBD:\n"
             "\t25000000 Hz - 1300000000 Hz\n"
             "\t\tVFO list: VFOA \n"
             "\t\tMode list: AM FM \n"
             "\t\tAntenna list: ANT1 \n"
             "TX ranges #2 for TBD:\n"
             "RX ranges #2 for TBD:\n",
             "\nTuning steps:\n\t5.0000 kHz:   \tAM FM \n\t12.5000 kHz:   \tAM FM \n",
             "\nFilters:\n\t15.0000 kHz:   \tFM \n\t8.0000 kHz:   \tAM \nBandwidths:\n",
             "\nCan set Frequency:\tY\nCan get Frequency:\tY\nCan set Mode:\tY\n",
             "\nCan set PTT:\tN\nCan get PTT:\tY\n",
             "\nCan set Split VFO:\tN\nCan get Split VFO:\tY\n",
             "\nCan set Power Stat:\tN\nCan get Power Stat:\tY\n",
         })
        EXPECT_TRUE(caps.contains(part)) << part;
    // Counts TX and RX headings together, including those with no range under them.
    EXPECT_EQ(caps.count("ranges #"), 20);
    // The passages alone would miss an ability wrongly claimed elsewhere in the dump; an extra Y
    // line changes this total.
    EXPECT_EQ(caps.count(":\tY\n"), 14);
}

} // namespace
} // namespace scanwright
