/*
 * Tests the rig control commands at three levels. Single lines go straight into RigProtocol with a
 * ChannelRadio behind it, which records the channels it was sent to. ScannerRig is then driven
 * directly on the panel fixture, to check how it turns calls into scanner commands and reads the
 * display and the channel table. Last, RigControlServer listens on a local port while the rigctl
 * program sends it commands from separate processes, which needs the event loop of this process to
 * keep running.
 */
#include "rigctl/rig_control_server.h"
#include "rigctl/rig_protocol.h"
#include "rigctl/scanner_rig.h"

#include "radio/panel_fixture.h"
#include "support/printers.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace scanwright {
namespace {

// The longest wait for one batch of clients, not for the whole run; a batch that ends sooner is
// not held up.
constexpr int WaitLimitMs = 20000;

// A radio on channel 12 at 155.475 MHz, whose list holds channel 12 and channel 1000 (in the air band).
struct ChannelRadio : RigRadio {
    // Empty would mean that no frequency is known.
    std::optional<qint64> shown = 155'475'000;
    // Empty when the radio is on no channel, which makes get_mem answer RPRT -11.
    std::optional<int> on = 12;
    // The requests in order of arrival. An empty list after a refused line shows that the protocol
    // turned it down before it reached the radio.
    std::vector<int> wentTo;
    std::optional<qint64> frequencyHz() const override { return shown; }
    // Tuning by frequency takes the radio off its channel, so a later question for the channel
    // finds none.
    RigError tune(qint64 hz) override {
        shown = hz;
        on.reset();
        return RigOk;
    }
    std::optional<int> channel() const override { return on; }
    // Accepts whatever number comes, so it is the protocol that has to refuse 0 and 1001. The
    // frequency stays as it was.
    RigError goToChannel(int number) override {
        wentTo.push_back(number);
        on = number;
        return RigOk;
    }
    // A channel other than these two has no frequency and no name, which is how an empty channel
    // looks to the protocol.
    StoredChannel storedChannel(int number) const override {
        if (number == 12)
            return {155'475'000, "KNFX612"};
        if (number == 1000)
            return {1'240'000'000, "Air 'N' Sea"};
        return {};
    }
};

// The complete listing for get_channel, without the RPRT line, which the rows add themselves.
// Details that a stored channel here does not have are printed as zero or left blank, but their
// lines must still be there.
const QByteArray Channel12 = "Channel: 12, Name: 'KNFX612'\n"
                             "VFO: MEM, Antenna: 0, Split: OFF\n"
                             "Freq:   155.4750000 MHz\tMode:   FM\tWidth:   15.0000 kHz\n"
                             "txFreq: 0.0 Hz\ttxMode: \ttxWidth: 0.0 Hz\n"
                             "Shift: None, Offset: 0.0 Hz, Step: 0.0 Hz, RIT: 0.0 Hz, XIT: 0.0 Hz\n"
                             "CTCSS: 0.0Hz, CTCSSsql: 0.0Hz, DCS: 0.0, DCSsql: 0.0\n"
                             "Functions: \n"
                             "Levels:\n";
// From 1 GHz up the unit changes, and the decimals with it: seven for MHz and ten for GHz, both
// down to a tenth of a hertz. The quotes inside the name are printed as they are, without
// escaping.
const QByteArray Channel1000 = "Channel: 1000, Name: 'Air 'N' Sea'\n"
                               "VFO: MEM, Antenna: 0, Split: OFF\n"
                               "Freq:   1.2400000000 GHz\tMode:   FM\tWidth:   15.0000 kHz\n"
                               "txFreq: 0.0 Hz\ttxMode: \ttxWidth: 0.0 Hz\n"
                               "Shift: None, Offset: 0.0 Hz, Step: 0.0 Hz, RIT: 0.0 Hz, XIT: 0.0 Hz\n"
                               "CTCSS: 0.0Hz, CTCSSsql: 0.0Hz, DCS: 0.0, DCSsql: 0.0\n"
                               "Functions: \n"
                               "Levels:\n";
// An empty channel is not an error: it is listed with a frequency of 0.0 Hz and a blank mode,
// followed by RPRT 0.
const QByteArray EmptyChannel7 = "Channel: 7, Name: ''\n"
                                 "VFO: MEM, Antenna: 0, Split: OFF\n"
                                 "Freq:   0.0 Hz\tMode:   \tWidth:   0.0 Hz\n"
                                 "txFreq: 0.0 Hz\ttxMode: \ttxWidth: 0.0 Hz\n"
                                 "Shift: None, Offset: 0.0 Hz, Step: 0.0 Hz, RIT: 0.0 Hz, XIT: 0.0 Hz\n"
                                 "CTCSS: 0.0Hz, CTCSSsql: 0.0Hz, DCS: 0.0, DCSsql: 0.0\n"
                                 "Functions: \n"
                                 "Levels:\n";

// The defaults fit a line that moves nothing on a radio on channel 12. The members are filled in
// order, so a row that sets wentTo or quits has to spell out those before it.
struct ChannelLine {
    const char* line;
    QByteArray answer;
    // This is the state before the line runs, so a row for E 7 still says 12 here.
    std::optional<int> on = 12; // the channel the radio is on
    std::vector<int> wentTo = {};
    // Whether the answer asks for the connection to end.
    bool quits = false;
};

// GoogleTest finds this through the argument's namespace and uses it to show the parameter of a
// failed case. Without it the report would show the bytes of the struct instead of the command
// line.
void PrintTo(const ChannelLine& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class RigChannelLine : public testing::TestWithParam<ChannelLine> {};

// Radio and protocol are made anew for a line, so no channel or setting carries over from one row
// to the next. The starting channel must be set before the line is answered.
TEST_P(RigChannelLine, AnswersAsTheDaemonDoes) {
    const ChannelLine& c = GetParam();
    ChannelRadio radio;
    radio.on = c.on;
    RigProtocol protocol(radio);
    const RigProtocol::Answer answer = protocol.answerLine(c.line);
    EXPECT_EQ(answer.bytes, c.answer);
    EXPECT_EQ(radio.wentTo, c.wentTo);
    EXPECT_EQ(answer.quit, c.quits);
}

// A line may hold several commands. A refused one still uses up its argument, so E seven f answers
// -1 and then the frequency. A leading plus echoes the command and its arguments; a leading
// semicolon does the same with semicolons between the parts, though the channel listing keeps its
// line breaks. The second argument of h is optional: 0 or 1 is taken, while f is run as the next
// command. V MEM needs a current channel and otherwise gives -11, but V VFOA does not.
INSTANTIATE_TEST_SUITE_P(
    MemoryChannels, RigChannelLine,
    testing::Values(
        ChannelLine{"E 7", "RPRT 0\n", 12, {7}}, ChannelLine{"\\set_mem 1000", "RPRT 0\n", 12, {1000}},
        ChannelLine{"E 7 e", "RPRT 0\n7\n", 12, {7}}, ChannelLine{"E 0", "RPRT -1\n"},
        ChannelLine{"E 1001", "RPRT -1\n"}, ChannelLine{"E seven f", "RPRT -1\n155475000\n"},
        ChannelLine{"E", "RPRT -1\n"}, ChannelLine{"+E 7", "set_mem: 7\nRPRT 0\n", 12, {7}},
        ChannelLine{";E 0", "set_mem: 0;RPRT -1\n"}, ChannelLine{"e", "12\n"},
        ChannelLine{"\\get_mem", "12\n"}, ChannelLine{"e", "RPRT -11\n", std::nullopt},
        ChannelLine{"+e", "get_mem:\nMemory#: 12\nRPRT 0\n"},
        ChannelLine{";e", "get_mem:;Memory#: 12;RPRT 0\n"},
        ChannelLine{"+e", "get_mem:\nRPRT -11\n", std::nullopt}, ChannelLine{"V MEM", "RPRT 0\n"},
        ChannelLine{"V MEM", "RPRT -11\n", std::nullopt}, ChannelLine{"V VFOA", "RPRT 0\n", std::nullopt},
        ChannelLine{"+V MEM", "set_vfo: MEM\nRPRT 0\n"}, ChannelLine{"h 12", Channel12 + "RPRT 0\n"},
        ChannelLine{"h 12 0", Channel12 + "RPRT 0\n"},
        ChannelLine{"\\get_channel 12 1 f", Channel12 + "RPRT 0\n155475000\n"},
        ChannelLine{"h 12 f", Channel12 + "RPRT 0\n155475000\n"},
        ChannelLine{"h 1000", Channel1000 + "RPRT 0\n"}, ChannelLine{"h 7", EmptyChannel7 + "RPRT 0\n"},
        ChannelLine{"h 0", "RPRT -1\n"}, ChannelLine{"h twelve", "RPRT -1\n"}, ChannelLine{"h", "RPRT -1\n"},
        ChannelLine{"+h 12", "get_channel: 12\n" + Channel12 + "RPRT 0\n"},
        ChannelLine{";h 12 0", "get_channel: 12 0;" + Channel12 + "RPRT 0\n"},
        ChannelLine{"H 12 f", "RPRT -4\n155475000\n"}, ChannelLine{"+H 12", "set_channel: 12\nRPRT -4\n"}));

// Settings the radio cannot change are accepted if they ask for the state it is in: split off,
// power on, lock off. Another value gives -4, and a word in place of the number gives -1. A known
// command that is not supported still takes its own arguments, so in L AF 0.5 T 1 f the final f is
// answered. An unknown name takes the rest of the line: set_bogus 1 f gives a single -4. A # hides
// what follows it, and q drops what follows, so the second f in f q f is not run.
INSTANTIATE_TEST_SUITE_P(
    StateAndDetails, RigChannelLine,
    testing::Values(
        ChannelLine{"S 0 VFOA", "RPRT 0\n"}, ChannelLine{"S 0 currVFO", "RPRT 0\n"},
        ChannelLine{"S 1 VFOB", "RPRT -4\n"}, ChannelLine{"S 0 VFOB", "RPRT -11\n"},
        ChannelLine{"S off VFOA", "RPRT -1\n"}, ChannelLine{"+S 0 VFOA", "set_split_vfo: 0 VFOA\nRPRT 0\n"},
        ChannelLine{"\\set_powerstat 1", "RPRT 0\n"}, ChannelLine{"\\set_powerstat 0", "RPRT -4\n"},
        ChannelLine{"\\set_powerstat on", "RPRT -1\n"},
        ChannelLine{"+\\set_powerstat 1", "set_powerstat: 1\nRPRT 0\n"},
        ChannelLine{"\\set_lock_mode 0", "RPRT 0\n"}, ChannelLine{"\\set_lock_mode 1", "RPRT -4\n"},
        ChannelLine{";\\set_lock_mode 0", "set_lock_mode: 0;RPRT 0\n"},
        ChannelLine{"\\set_vfo_opt 0", "RPRT 0\n"}, ChannelLine{"\\set_vfo_opt 1", "RPRT -4\n"},
        ChannelLine{"\\get_modes", "AM FM\n"},
        ChannelLine{"+\\get_modes", "get_modes:\nModes: AM FM\nRPRT 0\n"},
        ChannelLine{"\\get_mode_bandwidths FM", "Mode=FM\nNormal=15000Hz\nNarrow=0Hz\nWide=0Hz\nRPRT 0\n"},
        ChannelLine{"\\get_mode_bandwidths AM", "Mode=AM\nNormal=8000Hz\nNarrow=0Hz\nWide=0Hz\nRPRT 0\n"},
        ChannelLine{"\\get_mode_bandwidths USB", "RPRT 0\n"},
        ChannelLine{"+\\get_mode_bandwidths AM",
                    "get_mode_bandwidths: AM\nMode=AM\nNormal=8000Hz\nNarrow=0Hz\nWide=0Hz\nRPRT 0\n"},
        ChannelLine{"n", "5000\n"}, ChannelLine{"\\get_ts", "5000\n"},
        ChannelLine{"+n", "get_ts:\nTuning Step: 5000\nRPRT 0\n"}, ChannelLine{"N 5000", "RPRT -4\n"},
        ChannelLine{"# f", ""}, ChannelLine{"#", ""}, ChannelLine{"f # m", "155475000\n"},
        ChannelLine{"f #m", "155475000\n"}, ChannelLine{"q", "RPRT 0\n", 12, {}, true},
        ChannelLine{"Q", "RPRT 0\n", 12, {}, true}, ChannelLine{"+q", "RPRT 0\n", 12, {}, true},
        ChannelLine{"f q f", "155475000\nRPRT 0\n", 12, {}, true},
        ChannelLine{"+w FA;", "send_cmd: FA;\nRPRT -4\n"}, ChannelLine{"w FA; f", "RPRT -4\n155475000\n"},
        ChannelLine{";\\send_morse CQ", "send_morse: CQ;RPRT -4\n"},
        ChannelLine{"+\\halt", "halt:\nRPRT -4\n"},
        ChannelLine{"+K 145000000 FM 15000 f",
                    "set_split_freq_mode: 145000000 FM 15000\nRPRT -4\n155475000\n"},
        ChannelLine{"+\\set_bogus 1 f", "set_bogus: 1 f\nRPRT -4\n"}, ChannelLine{"+9 f", "9: f\nRPRT -4\n"},
        ChannelLine{"\\set_bogus 1 f", "RPRT -4\n"},
        ChannelLine{"L AF 0.5 T 1 f", "RPRT -4\nRPRT -4\n155475000\n"}));

// The radio's display and channel list behind the protocol.
TEST(ScannerRigChannels, GoesToAChannelAsGotoChannelDoesAndKnowsItUntilTheDisplayShowsIt) {
    PanelFixture f;
    // The display holds the channel as three characters, so 003 must be read as the number 3.
    f.scanner.updateDisplay([](DisplayState& shown) { shown.channel = QStringLiteral("003"); });
    ScannerRig rig(f.scanner);
    EXPECT_EQ(rig.channel(), 3);
    // Both requests go out in the padded form of gotoChannel, 12 as MA012 and 1000 as MA000. The
    // display still shows 003, yet the last request is what channel() must report from here on.
    EXPECT_EQ(rig.goToChannel(12), RigOk);
    EXPECT_EQ(rig.goToChannel(1000), RigOk);
    EXPECT_EQ(f.port->written(), QByteArray("MA012\rMA000\r"));
    EXPECT_EQ(rig.channel(), 1000) << "asked for, not shown yet";
    // Once the display shows 000, it agrees with the request, since those characters stand for
    // channel 1000.
    f.scanner.updateDisplay([](DisplayState& shown) { shown.channel = QStringLiteral("000"); });
    EXPECT_EQ(rig.channel(), 1000);
    // A different channel on the display overrides the earlier request: 5 is reported, not 1000.
    f.scanner.updateDisplay([](DisplayState& shown) { shown.channel = QStringLiteral("005"); });
    EXPECT_EQ(rig.channel(), 5);
    // The operations are finished before the channel is asked for. Neither the request for 1000
    // nor the 005 last shown may come back as the answer after a tune.
    EXPECT_EQ(rig.tune(462'562'500), RigOk);
    ASSERT_TRUE(f.finishOperations());
    EXPECT_EQ(rig.channel(), std::nullopt) << "tuned off the channels";
    // Zero is refused here, although gotoChannel takes a typed 0 as channel 1000: the rig counts
    // channels by their plain numbers.
    EXPECT_EQ(rig.goToChannel(0), RigInvalidParameter);
    // With the session closed even a valid channel fails, and as an input or output error, so a
    // caller can tell it from a bad number.
    f.session.close();
    EXPECT_EQ(rig.goToChannel(12), RigIoError);
}

TEST(ScannerRigChannels, ReadsAChannelFromTheLastSlotThatNamesIt) {
    PanelFixture f;
    ChannelTable& channels = f.database.channels;
    // The slot index does not decide the channel, the stored text does: slots 4 and 12 both name
    // channel 12, written 12 and 012. The later slot must win, for its frequency as well as its
    // name.
    channels[4].channel = FieldValue::text(QStringLiteral("12"));
    channels[4].frequency = FieldValue::text(QStringLiteral("01516250"));
    channels[4].callSign = FieldValue::text(QStringLiteral("EARLIER"));
    channels[12].channel = FieldValue::text(QStringLiteral("012"));
    channels[12].frequency = FieldValue::text(QStringLiteral("01554750"));
    channels[12].callSign = FieldValue::text(QStringLiteral("KNFX612"));
    // A frequency of all zeros counts as none, so channel 13 is named by a slot and still has
    // nothing to tune to.
    channels[13].channel = FieldValue::text(QStringLiteral("13"));
    channels[13].frequency = FieldValue::text(QStringLiteral("00000000"));
    ScannerRig rig(f.scanner);
    const RigRadio::StoredChannel twelve = rig.storedChannel(12);
    // The table keeps units of 100 Hz and the rig speaks in hertz: 01554750 times 100 is
    // 155475000.
    EXPECT_EQ(twelve.hz, 155'475'000);
    EXPECT_EQ(twelve.name, QByteArray("KNFX612"));
    EXPECT_EQ(rig.storedChannel(13).hz, std::nullopt);
    // No slot was given channel 14, so both parts come back empty instead of an error.
    EXPECT_EQ(rig.storedChannel(14).hz, std::nullopt);
    EXPECT_EQ(rig.storedChannel(14).name, QByteArray());
}

// Every command of the rig library's client (Debian's libhamlib-utils, which tools/deps.sh installs),
// through its network rig model, with the arguments a user would give. The client says "error" for a
// command that failed, whether the server refused it or the client itself cannot send it over the
// network; every other command is answered.
TEST(RigControlClient, AnswersTheCommandsOfTheRigLibrarysClient) {
    // The search goes through the PATH and gives an empty string if nothing is found. The test
    // then fails instead of being skipped, so a missing program is noticed.
    const QString rigctl = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
    ASSERT_FALSE(rigctl.isEmpty()) << "rigctl is missing: install libhamlib-utils (bash tools/deps.sh)";
    // The clients of one batch reach the server in any order: a tune must not take the radio off
    // channel 12 before or after get_mem asks for it.
    struct StaysOnItsChannel : ChannelRadio {
        RigError tune(qint64 hz) override {
            shown = hz;
            return RigOk;
        }
    } radio;
    // The limit is far above the number of clients run at once, so no connection is turned away
    // for lack of room.
    RigControlServer server(radio, {.maxClients = 128});
    // Port 0 lets the system pick a free one, so that parallel test runs do not collide; the
    // clients get the real number from server.port().
    ASSERT_TRUE(server.listen(0));
    // What the client prints for the commands the radio answers with values.
    const std::map<QString, QByteArray> printed = {
        {"get_freq", "155475000\n"},
        {"get_mode", "FM\n15000\n"},
        {"get_split_vfo", "0\nVFOA\n"},
        {"get_ts", "5000\n"},
        {"get_vfo", "VFOA\n"},
        {"get_mem", "12\n"},
        {"get_powerstat", "1\n"},
        {"get_lock_mode", "0\n"},
        {"get_info", "Radio Shack PRO-2052 (Scanwright)\n\n"},
        {"get_vfo_info", "155475000\nFM\n15000\n0\n0\n"},
        {"chk_vfo", "0\n"},
    };
    // A command runs in a client of its own, so none can rely on what an earlier one left in the
    // client. The accepted settings repeat what the radio already has, such as its frequency, mode
    // and channel 12, so the values read in the same batch do not depend on which client comes
    // first.
    const char* commands[] = {
        "set_freq 155475000",
        "get_freq",
        "set_mode FM 15000",
        "get_mode",
        "set_split_freq 145000000",
        "get_split_freq",
        "set_split_mode FM 15000",
        "get_split_mode",
        "set_split_freq_mode 145000000 FM 15000",
        "get_split_freq_mode",
        "set_split_vfo 0 VFOA",
        "get_split_vfo",
        "set_ts 5000",
        "get_ts",
        "set_level AF 0.5",
        "get_level AF",
        "set_func NB 1",
        "get_func NB",
        "set_parm BEEP 1",
        "get_parm BEEP",
        "vfo_op UP",
        "scan VFO 0",
        "set_trn OFF",
        "get_trn",
        "set_rptr_shift +",
        "get_rptr_shift",
        "set_rptr_offs 600000",
        "get_rptr_offs",
        "set_ctcss_tone 885",
        "get_ctcss_tone",
        "set_dcs_code 23",
        "get_dcs_code",
        "set_ctcss_sql 885",
        "get_ctcss_sql",
        "set_dcs_sql 23",
        "get_dcs_sql",
        "set_vfo VFOA",
        "get_vfo",
        "set_ptt 0",
        "get_ptt",
        "set_mem 12",
        "get_mem",
        "set_channel 5",
        "get_channel 12 0",
        "set_bank 1",
        "get_info",
        "set_rit 0",
        "get_rit",
        "set_xit 0",
        "get_xit",
        "set_ant 1 0",
        "get_ant 1",
        "set_powerstat 1",
        "get_powerstat",
        "send_dtmf 123",
        "recv_dtmf",
        "reset 0",
        "send_cmd FA;",
        "send_cmd_rx FA; 10",
        "send_morse CQ",
        "stop_morse",
        "wait_morse",
        "send_voice_mem 1",
        "get_dcd",
        "set_twiddle 0",
        "get_twiddle",
        "uplink 0",
        "set_cache 0",
        "get_cache",
        "power2mW 0.5 145000000 FM",
        "mW2power 5000 145000000 FM",
        "dump_caps",
        "dump_conf",
        "dump_state",
        "chk_vfo",
        "set_vfo_opt 0",
        "get_vfo_info VFOA",
        "get_rig_info",
        "get_vfo_list",
        "get_modes",
        "get_clock",
        "set_clock 20260101000000.000+00",
        "halt",
        "pause 0",
        "password x",
        "get_mode_bandwidths FM",
        "set_separator ;",
        "get_separator",
        "set_lock_mode 0",
        "get_lock_mode",
        "send_raw ; FA;",
    };
    // The failure message at the end counts 90 commands, which is this number without get_dcd, so
    // the two have to change together.
    ASSERT_EQ(std::size(commands), 91u);
    // A few clients at a time, each with one command; the test waits with the event loop running, for
    // the server answers them meanwhile.
    constexpr std::size_t AtOnce = 8;
    // Filled by position in the list after a batch has ended, not as clients finish, so its order
    // is fixed and can be compared as a whole.
    QStringList refused;
    // With 91 commands and steps of eight, the last batch starts at index 88 and holds three
    // clients; the inner bound keeps it inside the array.
    for (std::size_t from = 0; from < std::size(commands); from += AtOnce) {
        // A QProcess can be neither copied nor moved, so the vector holds pointers. The clients of
        // a batch are destroyed before the next batch starts.
        std::vector<std::unique_ptr<QProcess>> clients;
        for (std::size_t at = from; at < std::min(from + AtOnce, std::size(commands)); ++at) {
            clients.push_back(std::make_unique<QProcess>());
            // Model 2 is the client's network rig, and the address after -r leads it to the server
            // above. The command is split at spaces into separate arguments without any shell, so
            // a semicolon as in send_cmd FA; arrives as plain text.
            clients.back()->start(
                rigctl, QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(server.port())} +
                            QString::fromLatin1(commands[at]).split(u' '));
        }
        // A timeout leaves the test at once, and destroying the QProcess objects then kills
        // clients that still run.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(clients.begin(), clients.end(), [](const auto& client) {
                    return client->state() == QProcess::NotRunning;
                });
            },
            WaitLimitMs))
            << "rigctl did not end";
        for (std::size_t at = from; at < from + clients.size(); ++at) {
            // The command's place in the whole list becomes its place in the batch: index 10 in
            // the batch that starts at 8 is client 2.
            QProcess& client = *clients[at - from];
            // The first word alone is the key, so get_channel 12 0 is looked up and reported as
            // get_channel.
            const QString name = QString::fromLatin1(commands[at]).section(u' ', 0, 0);
            // Both streams are joined, so an error text is found whichever one it went to, and an
            // unexpected warning spoils the exact match for commands with a known answer.
            const QByteArray output = client.readAllStandardOutput() + client.readAllStandardError();
            const auto expected = printed.find(name);
            // Commands without an entry are judged only by whether the client reports an error.
            if (expected != printed.end()) {
                EXPECT_EQ(output, expected->second) << commands[at];
            }
            // The squelch state has tests of its own.
            if (output.contains(": error") && name != "get_dcd")
                refused << name;
        }
    }
    // What a scanner cannot do: transmit, split, tones, offsets, levels, functions, antennas, morse, DTMF,
    // its clock, or writing a channel outside the upload; and what the client itself does not send over
    // the network (scan, transceive, reset, channels, clock, password).
    EXPECT_EQ(refused, QStringList({"set_split_freq",
                                    "get_split_freq",
                                    "set_split_mode",
                                    "get_split_mode",
                                    "set_split_freq_mode",
                                    "get_split_freq_mode",
                                    "set_ts",
                                    "set_level",
                                    "get_level",
                                    "set_func",
                                    "get_func",
                                    "set_parm",
                                    "get_parm",
                                    "vfo_op",
                                    "scan",
                                    "set_trn",
                                    "get_trn",
                                    "set_rptr_shift",
                                    "get_rptr_shift",
                                    "set_rptr_offs",
                                    "get_rptr_offs",
                                    "set_ctcss_tone",
                                    "get_ctcss_tone",
                                    "set_dcs_code",
                                    "get_dcs_code",
                                    "set_ctcss_sql",
                                    "get_ctcss_sql",
                                    "set_dcs_sql",
                                    "get_dcs_sql",
                                    "set_ptt",
                                    "set_channel",
                                    "get_channel",
                                    "set_bank",
                                    "set_rit",
                                    "get_rit",
                                    "set_xit",
                                    "get_xit",
                                    "set_ant",
                                    "get_ant",
                                    "send_dtmf",
                                    "recv_dtmf",
                                    "reset",
                                    "send_morse",
                                    "stop_morse",
                                    "send_voice_mem",
                                    "power2mW",
                                    "mW2power",
                                    "get_clock",
                                    "set_clock",
                                    "password"}))
        << "answered: " << 90 - refused.size()
        << " of 90 besides get_dcd; refused: " << refused.join(u' ').toStdString();
    // Among all these commands just set_mem 12 may send the radio to a channel, and only once.
    // Refused ones such as set_channel 5 must leave no trace here.
    EXPECT_EQ(radio.wentTo, std::vector<int>{12});
}

} // namespace
} // namespace scanwright
