/*
 * Pins down the channel-to-bank mapping and the digit check, the latter for both Qt text and raw
 * bytes.
 */
#include "facts/radio_facts.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(RadioFacts, BankOfChannelHoldsFiftyChannelsABank) {
    // Both edges of a bank are tried: 50 still belongs to bank 1, 51 starts bank 2. Channels
    // outside 1 to 1000 must give 0, which is no bank.
    const struct {
        int channel;
        int bank;
    } cases[] = {
        {1, 1},    {50, 1},    {51, 2}, {100, 2},  {101, 3}, {950, 19},
        {951, 20}, {1000, 20}, {0, 0},  {1001, 0}, {-50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(bankOfChannel(c.channel), c.bank);
    }
}

// The texts of the window and the files, and the bytes of the wire, by one rule.
TEST(RadioFacts, OnlyTheDigitsZeroToNineAreDigits) {
    // Empty input passes too, so a caller that needs a number must check for emptiness itself.
    for (const QString& digits : {QString(), QStringLiteral("0"), QStringLiteral("0123456789")}) {
        EXPECT_TRUE(allDigits(digits)) << digits.toStdString();
        EXPECT_TRUE(allDigits(QByteArrayView(digits.toLatin1()))) << digits.toStdString();
    }
    for (const QString& other : {QStringLiteral(" 1"), QStringLiteral("12a"), QStringLiteral("1.5"),
                                 QStringLiteral("+1"), QStringLiteral("1\r")})
        EXPECT_FALSE(allDigits(QByteArrayView(other.toLatin1()))) << other.toStdString();
    // The Arabic-Indic digits appear only here because Latin-1 cannot hold them; QChar::isDigit
    // would accept them.
    for (const QString& other : {QStringLiteral(" 1"), QStringLiteral("12a"), QStringLiteral("1.5"),
                                 QStringLiteral("+1"), QStringLiteral("\u0661\u0665")})
        EXPECT_FALSE(allDigits(other)) << other.toStdString();
    EXPECT_TRUE(allDigits(NoFrequency));
    EXPECT_EQ(NoFrequency.size(), RadioFormDigits);
}

} // namespace
} // namespace scanwright
