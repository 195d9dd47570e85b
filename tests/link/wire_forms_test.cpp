/*
 * Checks the short names that channels and banks have on the wire, in both directions, with 0 or
 * an empty text for whatever has no counterpart.
 */
#include "link/wire_forms.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Three digits can't hold 1000, so it travels as "000". That leaves 0 free as the answer for text
// that is no channel.
TEST(WireForms, AChannelIsNamedOnTheWireByThreeDigits) {
    const std::pair<int, const char*> named[] = {{1, "001"}, {42, "042"}, {999, "999"}, {1000, "000"},
                                                 {0, ""},    {-1, ""},    {1001, ""}};
    for (const auto& [channel, wire] : named) {
        EXPECT_EQ(channelOnWire(channel), wire) << channel;
        // Numbers without a wire name have no way back to check.
        if (*wire) {
            EXPECT_EQ(channelFromWire(wire), channel) << wire;
        }
    }
    for (const char* notAChannel : {"", "01", "0001", "12a", " 12", "+12"})
        EXPECT_EQ(channelFromWire(notAChannel), 0) << notAChannel;
}

TEST(WireForms, BankLetterConvertsBothWays) {
    for (int bank = 1; bank <= 20; ++bank) {
        SCOPED_TRACE(bank);
        const QString letter = bankLetter(bank);
        // Guards the at(0) below, which needs a character to be there.
        ASSERT_EQ(letter.size(), 1);
        EXPECT_EQ(letter.at(0), QChar(u'A' + bank - 1));
        EXPECT_EQ(bankFromLetter(letter.at(0)), bank);
    }
    EXPECT_EQ(bankLetter(1), "A");
    EXPECT_EQ(bankLetter(20), "T");
    for (const int outside : {0, 21, -1, 1000}) {
        EXPECT_EQ(bankLetter(outside), "") << outside;
    }
    // U and @ are the neighbours of T and A; lower case is not accepted.
    for (const QChar notBank : {QChar(u'U'), QChar(u'a'), QChar(u'@'), QChar(u'1'), QChar(u' ')}) {
        EXPECT_EQ(bankFromLetter(notBank), 0) << QString(notBank).toStdString();
    }
}

} // namespace
} // namespace scanwright
