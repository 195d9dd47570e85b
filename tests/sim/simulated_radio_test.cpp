/*
 * Tests the radio's command handling directly, without a terminal, a thread or a timer:
 * handleCommand() takes a command without its carriage return and returns the exact reply bytes.
 * The tables of Exchange values feed one parameterized test, which sends the preparing commands to
 * a new radio and compares the answer to the last one. Two further tests keep a single radio
 * through many commands and look at its state, once for accepted and once for rejected commands.
 */
#include "sim/simulated_radio.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <QList>

namespace scanwright {
namespace {

struct Exchange {
    QList<QByteArray> before; // sent first, answers not looked at
    QByteArray command;
    QByteArray reply;
};

// GoogleTest finds this overload through the namespace of Exchange and uses it to describe a
// failing case, for example MA050 | KEY00 -> MA. The expected reply is left out, as the comparison
// prints it anyway.
void PrintTo(const Exchange& exchange, std::ostream* os) {
    *os << exchange.before.join(" | ").toStdString() << " -> " << exchange.command.toStdString();
}

class RadioExchange : public testing::TestWithParam<Exchange> {};

// Each case gets its own radio, so every entry starts from the same state and the order of the
// tables does not matter.
TEST_P(RadioExchange, AnswersWithExactBytes) {
    SimulatedRadio radio;
    for (const QByteArray& command : GetParam().before) {
        radio.handleCommand(command);
    }
    EXPECT_EQ(radio.handleCommand(GetParam().command), GetParam().reply);
}

// The bank letter follows from the channel, 50 to a bank: 050 is still A, 051 is B, 601 is M, and
// 000 stands for channel 1000 in bank T. Bare MA reports the present channel and mode, while MA
// with a number also goes to manual mode. KEY12 and KEY06 toggle the two D flags, and LOF clears
// the second. The last three cases show that PM sets the trunk flag only between KEY04 and the
// closing KEY13; programming the channel again afterwards clears it.
INSTANTIATE_TEST_SUITE_P(
    ChannelReplies, RadioExchange,
    testing::Values(
        Exchange{{}, "MA001", "C001  00000000 TF DFDF PF A MANU \r"},
        Exchange{{"PM001 04625925"}, "MA001", "C001  04625925 TF DFDF PF A MANU \r"},
        Exchange{{"PM999 08515000"}, "MA999", "C999  08515000 TF DFDF PF T MANU \r"},
        Exchange{{"PM000 01545650"}, "MA000", "C000  01545650 TF DFDF PF T MANU \r"},
        Exchange{{"PM051 01545650"}, "MA051", "C051  01545650 TF DFDF PF B MANU \r"},
        Exchange{{"MA050"}, "MA", "C050  00000000 TF DFDF PF A MANU \r"},
        Exchange{{"MA050", "KEY00"}, "MA", "C050  00000000 TF DFDF PF A SCAN \r"},
        Exchange{{"KEY00", "KEY07"}, "MA", "C001  00000000 TF DFDF PF A HOLD \r"},
        Exchange{{"MA005", "KEY12"}, "MA", "C005  00000000 TF DNDF PF A MANU \r"},
        Exchange{{"MA005", "KEY12", "KEY12"}, "MA", "C005  00000000 TF DFDF PF A MANU \r"},
        Exchange{{"MA005", "KEY06"}, "MA", "C005  00000000 TF DFDN PF A MANU \r"},
        Exchange{{"MA005", "KEY06", "LOF"}, "MA", "C005  00000000 TF DFDF PF A MANU \r"},
        Exchange{{"PC A005"}, "MA005", "C005  00000000 TF DFDF PN A MANU \r"},
        Exchange{{"PC T000"}, "MA000", "C000  00000000 TF DFDF PN T MANU \r"},
        Exchange{{"PM002 01545650", "PM002 "}, "MA002", "C002  00000000 TF DFDF PF A MANU \r"},
        Exchange{{"TR M 2", "KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13"},
                 "MA601",
                 "C601  04655500 TN DFDF PF M MANU \r"},
        Exchange{{"KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13", "PM601 04655500"},
                 "MA601",
                 "C601  04655500 TF DFDF PF M MANU \r"},
        Exchange{{"KEY13H", "KEY02 13", "PM601 04655500"}, "MA601", "C601  04655500 TF DFDF PF M MANU \r"}));

// Bare MA has no channel to report while the radio searches, follows trunk IDs or sits on a
// directly tuned frequency. Holding a search with KEY07 does not change that, but MA with a number
// returns to a memory channel.
INSTANTIATE_TEST_SUITE_P(
    NotOnAMemoryChannel, RadioExchange,
    testing::Values(Exchange{{"KEY09"}, "MA", "NG\r"}, Exchange{{"KEY13"}, "MA", "NG\r"},
                    Exchange{{"KEY01", "RF04625925"}, "MA", "NG\r"},
                    Exchange{{"KEY09", "KEY07"}, "MA", "NG\r"},
                    Exchange{{"KEY01", "RF04625925"}, "MA007", "C007  00000000 TF DFDF PF A MANU \r"}));

// KEY02 toggles one bank, and 0 means the tenth, J. KEY14 shifts the digit by ten, so 1 is K and 0
// is T, until KEY00 drops the shift. SB with a trailing space switches every bank off, whereas
// bare SB asks. A list with one bad letter changes nothing: ACT stays after AZ. After KEY13H,
// KEY02 picks a bank without toggling it.
INSTANTIATE_TEST_SUITE_P(
    BankReplies, RadioExchange,
    testing::Values(Exchange{{}, "SB", "SB   ABCDEFGHIJKLMNOPQRST\r"},
                    Exchange{{"KEY02 3"}, "SB", "SB   ABDEFGHIJKLMNOPQRST\r"},
                    Exchange{{"KEY02 3", "KEY02 3"}, "SB", "SB   ABCDEFGHIJKLMNOPQRST\r"},
                    Exchange{{"KEY02 0"}, "SB", "SB   ABCDEFGHIKLMNOPQRST\r"},
                    Exchange{{"KEY14", "KEY02 1"}, "SB", "SB   ABCDEFGHIJLMNOPQRST\r"},
                    Exchange{{"KEY14", "KEY02 0"}, "SB", "SB   ABCDEFGHIJKLMNOPQRS\r"},
                    Exchange{{"KEY14", "KEY00", "KEY02 1"}, "SB", "SB   BCDEFGHIJKLMNOPQRST\r"},
                    Exchange{{"KEY02 13"}, "SB", "SB   ABCDEFGHIJKLNOPQRST\r"},
                    Exchange{{"SB ACT"}, "SB", "SB   ACT\r"}, Exchange{{"SB "}, "SB", "SB   \r"},
                    Exchange{{"SB ACT", "SB ABCDEFGHIJKLMNOPQRST"}, "SB", "SB   ABCDEFGHIJKLMNOPQRST\r"},
                    Exchange{{"SB ACT", "SB AZ"}, "SB", "SB   ACT\r"},
                    Exchange{{"KEY13H", "KEY02 13", "KEY04", "KEY13"}, "SB", "SB   ABCDEFGHIJKLMNOPQRST\r"}));

// These replies have no carriage return and are always 11 characters: the slot, a space and an ID
// padded with spaces to six. A reader must therefore go by the count. An ID of seven digits is
// refused and the stored one kept.
INSTANTIATE_TEST_SUITE_P(TrunkIdSlots, RadioExchange,
                         testing::Values(Exchange{{"IC A1 000416"}, "IC A1", "ICA1 000416"},
                                         Exchange{{}, "IC B0", "ICB0       "},
                                         Exchange{{"IC E0 0123"}, "IC E0", "ICE0 0123  "},
                                         Exchange{{"IC C9 000416", "IC C9 "}, "IC C9", "ICC9       "},
                                         Exchange{{"IC A1 000416", "IC A1 0004161"}, "IC A1", "ICA1 000416"},
                                         Exchange{{"IC A1 000416"}, "IC A2", "ICA2       "}));

// Near misses of valid commands. Numbers need their exact width: MA takes three digits, so channel
// 1000 can only be asked for as 000, and PM wants eight for the frequency. PM002 without the
// trailing space is refused, although the same text with it clears the channel. Bank letters end
// at T, so U and Z fail.
INSTANTIATE_TEST_SUITE_P(Rejections, RadioExchange,
                         testing::Values(Exchange{{}, "MA1000", "NG\r"}, Exchange{{}, "MA01", "NG\r"},
                                         Exchange{{}, "MAabc", "NG\r"}, Exchange{{}, "XYZ", "NG\r"},
                                         Exchange{{}, "KEY15", "NG\r"}, Exchange{{}, "KEY02", "NG\r"},
                                         Exchange{{}, "KEY02 21", "NG\r"}, Exchange{{}, "KEY02 x", "NG\r"},
                                         Exchange{{}, "KEY5", "NG\r"}, Exchange{{}, "SB AZ", "NG\r"},
                                         Exchange{{}, "SB a", "NG\r"}, Exchange{{}, "PM002 0154565", "NG\r"},
                                         Exchange{{}, "PM2 01545650", "NG\r"}, Exchange{{}, "PM002", "NG\r"},
                                         Exchange{{}, "TR M 7", "NG\r"}, Exchange{{}, "TR U 1", "NG\r"},
                                         Exchange{{}, "TR M2", "NG\r"}, Exchange{{}, "PC A", "NG\r"},
                                         Exchange{{}, "PC 001", "NG\r"}, Exchange{{}, "PC Z001", "NG\r"},
                                         Exchange{{}, "RF1240.0000", "NG\r"}, Exchange{{}, "RF", "NG\r"},
                                         Exchange{{}, "LL", "NG\r"}, Exchange{{}, "LU004625", "NG\r"},
                                         Exchange{{}, "IC F1", "NG\r"}, Exchange{{}, "IC A", "NG\r"},
                                         Exchange{{}, "IC A1 0004161", "NG\r"},
                                         Exchange{{}, "IC A1x", "NG\r"}));

// An empty answer means that the command was accepted, unlike NG. WI is silent here because the
// new radio is not searching.
INSTANTIATE_TEST_SUITE_P(
    SilentCommands, RadioExchange,
    testing::Values(Exchange{{}, "", ""}, Exchange{{}, "KEY00", ""}, Exchange{{}, "KEY13H", ""},
                    Exchange{{}, "KEY02 5", ""}, Exchange{{}, "QUN", ""}, Exchange{{}, "QUF", ""},
                    Exchange{{}, "IDN", ""}, Exchange{{}, "LOF", ""}, Exchange{{}, "LL00290000", ""},
                    Exchange{{}, "RF04625925", ""}, Exchange{{}, "PM001 04625925", ""},
                    Exchange{{}, "TR C 0", ""}, Exchange{{}, "PC C025", ""}, Exchange{{}, "IC A1 000416", ""},
                    Exchange{{}, "WI", ""}, Exchange{{}, "SB ABCDEFGHIJKLMNOPQRST", ""}));

TEST(SimulatedRadioState, CommandsChangeTheStateTheyName) {
    SimulatedRadio radio;
    // The list holds plain string literals, so each round builds its own QByteArray.
    for (const QByteArray command : {"TR M 2", "PC C025", "KEY05", "KEY11", "QUN", "IDN", "LL00466100",
                                     "LU01563000", "KEY01", "RF01516250"}) {
        ASSERT_EQ(radio.handleCommand(command), QByteArray()) << command.constData();
    }
    // M is the thirteenth bank letter and C the third.
    EXPECT_EQ(radio.bankTrunkType(13), 2);
    EXPECT_EQ(radio.priorityChannel(3), 25);
    EXPECT_TRUE(radio.priorityOn());
    EXPECT_TRUE(radio.alertOn());
    EXPECT_TRUE(radio.reportsOn());
    EXPECT_TRUE(radio.idReportsOn());
    EXPECT_EQ(radio.lowerLimit(), "00466100");
    EXPECT_EQ(radio.upperLimit(), "01563000");
    EXPECT_EQ(radio.mode(), RadioMode::Manual);
    EXPECT_EQ(radio.tunedFrequency(), "01516250");
    EXPECT_FALSE(radio.onMemoryChannel());

    // Going to a memory channel ends direct tuning, so the tuned frequency becomes empty.
    radio.handleCommand("MA042");
    EXPECT_EQ(radio.currentChannel(), 42);
    EXPECT_EQ(radio.tunedFrequency(), QByteArray());

    // One radio goes through the keys in this order without a reset, so each key has to leave the
    // mode set by the one before. KEY09 and KEY10 both lead to a search.
    const QList<std::pair<QByteArray, RadioMode>> keys = {
        {"KEY00", RadioMode::Scan},  {"KEY07", RadioMode::Hold},   {"KEY09", RadioMode::Search},
        {"KEY13", RadioMode::Trunk}, {"KEY01", RadioMode::Manual}, {"KEY10", RadioMode::Search}};
    for (const auto& [key, mode] : keys) {
        radio.handleCommand(key);
        EXPECT_EQ(radio.mode(), mode) << key.constData();
    }
}

TEST(SimulatedRadioState, RejectedCommandsChangeNothing) {
    SimulatedRadio radio;
    // Gives the radio something to lose: a stored frequency and a selected channel that the
    // refused PM001 and MA1000 could have overwritten.
    radio.handleCommand("PM001 04625925");
    radio.handleCommand("MA001");
    for (const QByteArray command :
         {"PM001 0462592", "MA1000", "SB AZ", "TR A 9", "PC Z001", "RF12", "LL1"}) {
        ASSERT_EQ(radio.handleCommand(command), "NG\r") << command.constData();
    }
    EXPECT_EQ(radio.channel(1).frequency, "04625925");
    EXPECT_EQ(radio.currentChannel(), 1);
    EXPECT_EQ(radio.mode(), RadioMode::Manual);
    EXPECT_EQ(radio.handleCommand("SB"), "SB   ABCDEFGHIJKLMNOPQRST\r");
    // Still the starting value, as LL1 was refused.
    EXPECT_EQ(radio.lowerLimit(), "00290000");
}

} // namespace
} // namespace scanwright
