#include "link/wire_forms.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

struct TextCase {
    QString in;
    QString out;
};

TEST(WireForms, PadChannelGivesThreeDigitsAndLeavesOtherLengths) {
    const TextCase cases[] = {
        {"7", "007"}, {"42", "042"}, {"123", "123"}, {"1000", "1000"}, {"", ""}, {"000", "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(padChannel(c.in), c.out);
    }
}

TEST(WireForms, AChannelIsNamedOnTheWireByThreeDigits) {
    const std::pair<int, const char*> named[] = {{1, "001"}, {42, "042"}, {999, "999"}, {1000, "000"},
                                                 {0, ""},    {-1, ""},    {1001, ""}};
    for (const auto& [channel, wire] : named) {
        EXPECT_EQ(channelOnWire(channel), wire) << channel;
        if (*wire) {
            EXPECT_EQ(channelFromWire(wire), channel) << wire;
        }
    }
    for (const char* notAChannel : {"", "01", "0001", "12a", " 12", "+12"})
        EXPECT_EQ(channelFromWire(notAChannel), 0) << notAChannel;
}

TEST(WireForms, ToDisplayFrequencyConvertsRadioFormAndIsIdempotent) {
    const TextCase cases[] = {
        {"00500000", "50.0000"}, {"01563000", "156.3000"}, {"04625925", "462.5925"}, {"462.5925", "462.5925"},
        {"50.0000", "50.0000"},  {"12400000", "12400000"}, {"00050000", "05.0000"},  {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(toDisplayFrequency(c.in), c.out);
        EXPECT_EQ(toDisplayFrequency(toDisplayFrequency(c.in)), c.out);
    }
}

TEST(WireForms, ToRadioFrequencyGivesEightDigitsFrom25To1300MHz) {
    const TextCase cases[] = {
        {"46.6100", "00466100"},
        {"462.5925", "04625925"},
        {"151.6250", "01516250"},
        {"151.955", "01519550"},
        {"46.25", "00462500"},
        {"462.5", "04625000"},
        {"46.", "00460000"},
        {"46.25625", "00462563"},
        {"04625925", "04625925"},
        {" 46.6100 ", "00466100"},
        // 1000 MHz or more: eight digits with no leading zero, no point.
        {"1240.0000", "12400000"},
        {"1240.5", "12405000"},
        {"1300", "13000000"},
        // No point: whole megahertz.
        {"150", "01500000"},
        {"25", "00250000"},
        {"0150.0", "01500000"},
        // Outside what the radio receives.
        {"24.9999", ""},
        {"1300.0001", ""},
        {"462500", ""},
        {"10.0000", ""},
        {"0", ""},
        // Not a frequency.
        {"", ""},
        {"   ", ""},
        {".5", ""},
        {"46..25", ""},
        {"46.2.5", ""},
        {"ab.cdef", ""},
        {"-150", ""},
        {"+150", ""},
        {"150 MHz", ""},
        {"1 50", ""},
        {"462,5925", ""},
        {"1240.\rLOF", ""},
        {QStringLiteral("\u0661\u0665\u0660"), ""}, // Arabic-Indic digits
        {"99999999999999999999.5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(toRadioFrequency(c.in), c.out);
    }
}

TEST(WireForms, ToTypedFrequencyGivesWhatToRadioFrequencyTakesBack) {
    const TextCase cases[] = {
        {"04625925", "462.5925"},
        {"00466100", "46.6100"},
        {"01563000", "156.3000"},
        {"12400000", "1240.0000"},
        {"13000000", "1300.0000"},
        {"00000000", ""},
        {"0462592", ""},
        {"046259250", ""},
        {"462.5925", ""},
        {"0462592x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(toTypedFrequency(c.in), c.out);
        if (!c.out.isEmpty()) {
            EXPECT_EQ(toRadioFrequency(c.out), c.in);
        }
    }
}

TEST(WireForms, BankLetterConvertsBothWays) {
    for (int bank = 1; bank <= 20; ++bank) {
        SCOPED_TRACE(bank);
        const QString letter = bankLetter(bank);
        ASSERT_EQ(letter.size(), 1);
        EXPECT_EQ(letter.at(0), QChar(u'A' + bank - 1));
        EXPECT_EQ(bankFromLetter(letter.at(0)), bank);
    }
    EXPECT_EQ(bankLetter(1), "A");
    EXPECT_EQ(bankLetter(20), "T");
    for (const int outside : {0, 21, -1, 1000}) {
        EXPECT_EQ(bankLetter(outside), "") << outside;
    }
    for (const QChar notBank : {QChar(u'U'), QChar(u'a'), QChar(u'@'), QChar(u'1'), QChar(u' ')}) {
        EXPECT_EQ(bankFromLetter(notBank), 0) << QString(notBank).toStdString();
    }
}

TEST(WireForms, BankOfChannelHoldsFiftyChannelsABank) {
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

} // namespace
} // namespace scanwright
