/*
 * Pins down the exact bytes each command builder returns, since the radio gets them as they are.
 * The builders leave out the carriage return that ends a command on the line; ScannerLink adds it
 * when sending. Arguments are put in as given, so spaces and leading zeros in the expected texts
 * matter.
 */
#include "link/commands.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(Commands, EveryCommandHasItsExactText) {
    // An empty argument still leaves the separating space in "PM007 " and "IC B1 ", while "RF" has
    // none to leave. A numeric key outside 0 to 9 gives an empty command, but a bank entry may
    // have two digits, as in "KEY02 13".
    const struct {
        QByteArray built;
        QByteArray text;
    } cases[] = {
        {keyCommand(Key::Scan), "KEY00"},
        {keyCommand(Key::Manual), "KEY01"},
        {keyCommand(Key::Numeric), "KEY02"},
        {keyCommand(Key::Point), "KEY03"},
        {keyCommand(Key::Enter), "KEY04"},
        {keyCommand(Key::Speed), "KEY05"},
        {keyCommand(Key::Skip), "KEY06"},
        {keyCommand(Key::Hold), "KEY07"},
        {keyCommand(Key::Down), "KEY08"},
        {keyCommand(Key::Search), "KEY09"},
        {keyCommand(Key::Service), "KEY10"},
        {keyCommand(Key::Data), "KEY11"},
        {keyCommand(Key::Delay), "KEY12"},
        {keyCommand(Key::Trunk), "KEY13"},
        {keyCommand(Key::Shift), "KEY14"},
        {numericKeyCommand(0), "KEY02 0"},
        {numericKeyCommand(5), "KEY02 5"},
        {numericKeyCommand(9), "KEY02 9"},
        {numericKeyCommand(10), ""},
        {numericKeyCommand(-1), ""},
        {bankEntryCommand(3), "KEY02 3"},
        {bankEntryCommand(13), "KEY02 13"},
        {trunkProgramKeyCommand(), "KEY13H"},
        {queryBanksCommand(), "SB"},
        {allBanksOnCommand(), "SB ABCDEFGHIJKLMNOPQRST"},
        {unlockAllCommand(), "LOF"},
        {trunkIdReportsOnCommand(), "IDN"},
        {reportsOnCommand(), "QUN"},
        {reportsOffCommand(), "QUF"},
        {currentChannelCommand(), "MA"},
        {selectChannelCommand("012"), "MA012"},
        {selectChannelCommand("000"), "MA000"},
        {programChannelCommand("601", "04655500"), "PM601 04655500"},
        {programChannelCommand("007", ""), "PM007 "},
        {trunkTypeCommand("M", "2"), "TR M 2"},
        {priorityChannelCommand("L", "007"), "PC L007"},
        {priorityChannelCommand("T", "250"), "PC T250"},
        {tuneCommand("00466100"), "RF00466100"},
        {tuneCommand(""), "RF"},
        {lowerLimitCommand("01516250"), "LL01516250"},
        {upperLimitCommand("01740000"), "LU01740000"},
        {askTrunkIdCommand("A", "1"), "IC A1"},
        {writeTrunkIdCommand("B", "0", "001234"), "IC B0 001234"},
        {writeTrunkIdCommand("B", "1", ""), "IC B1 "},
        {searchAnswerCommand(), "WI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.built, c.text);
    }
}

TEST(Commands, ArgumentTextsTravelAsLatin1) {
    // In Latin-1 the é is the single byte E9; UTF-8 would send two bytes in its place.
    EXPECT_EQ(writeTrunkIdCommand("A", "2", QString::fromLatin1("caf\xe9")), QByteArray("IC A2 caf\xe9"));
}

// The tenth position has the digit 0, as on a keypad where 0 follows 9. Positions outside 1 to 10
// have no digit and give an empty string.
TEST(Commands, IdSlotDigitCountsOneToNineThenZero) {
    const struct {
        int position;
        QString digit;
    } cases[] = {{1, "1"}, {9, "9"}, {10, "0"}, {0, ""}, {11, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(idSlotDigit(c.position), c.digit);
    }
}

} // namespace
} // namespace scanwright
