/*
 * Fixes how channel numbers are read and written. radioChannelOf reads a stored field, channelText
 * writes a number out, and typedChannel reads what a person enters, with a looser rule for zeros.
 * Both readers give nullopt for anything outside 1 to 1000, and typedChannel also tells whether
 * the text was a whole number at all.
 */
#include "db/channel_number.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace scanwright {
namespace {

TEST(RadioChannelOf, OneRuleForEveryField) {
    // Among the zeros, three of them as text mean channel 1000; "0", "00", "0000" and the number 0
    // mean none. A fraction is accepted when it is zero, so "12.0" is 12 but "12.5" is nothing.
    // 1e300 is whole but far beyond an int, so the range has to be checked before any conversion.
    const struct {
        FieldValue field;
        std::optional<int> channel;
    } cases[] = {
        {FieldValue::text("1"), 1},
        {FieldValue::text("001"), 1},
        {FieldValue::text(" 12 "), 12},
        {FieldValue::text("00012"), 12},
        {FieldValue::text("12.0"), 12},
        {FieldValue::text("+5"), 5},
        {FieldValue::text("999"), 999},
        {FieldValue::text("1000"), 1000},
        {FieldValue::text("000"), 1000},
        {FieldValue::number(7), 7},
        {FieldValue::number(1000), 1000},
        {FieldValue::text("0"), std::nullopt},
        {FieldValue::text("00"), std::nullopt},
        {FieldValue::text("0000"), std::nullopt},
        {FieldValue::text("1001"), std::nullopt},
        {FieldValue::text("12.5"), std::nullopt},
        {FieldValue::text("-3"), std::nullopt},
        {FieldValue::text("12a"), std::nullopt},
        {FieldValue::text("1e300"), std::nullopt},
        {FieldValue::text(""), std::nullopt},
        {FieldValue(), std::nullopt},
        {FieldValue::number(0), std::nullopt},
        {FieldValue::number(1e300), std::nullopt},
        {FieldValue::number(2.5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toText().toStdString());
        EXPECT_EQ(radioChannelOf(c.field), c.channel);
    }
}

TEST(ChannelText, AsTheDownloadWritesIt) {
    // Numbers are padded to three digits and 1000 takes four; radioChannelOf reads each of these
    // forms back to the same channel.
    EXPECT_EQ(channelText(1), "001");
    EXPECT_EQ(channelText(999), "999");
    EXPECT_EQ(channelText(1000), "1000");
}

// What people type: every form of the file rule, and "0" and "00" for channel 1000 as "000" is.
TEST(TypedChannel, TheFileRuleAndZerosForChannel1000) {
    // isWhole separates two kinds of failure: "1001" is a whole number without a channel, while
    // "2.5" and the empty text are no whole number. It holds even for 99999999999, which overflows
    // a 32-bit int. In "7\rX" the leading 7 must not be picked out of the rest.
    const struct {
        const char* typed;
        std::optional<int> channel;
        bool isWhole;
    } cases[] = {
        {"7", 7, true},
        {" 12 ", 12, true},
        {"00012", 12, true},
        {"12.0", 12, true},
        {"+5", 5, true},
        {"1000", 1000, true},
        {"000", 1000, true},
        {"00", 1000, true},
        {"0", 1000, true},
        {" 0 ", 1000, true},
        {"0000", std::nullopt, true},
        {"1001", std::nullopt, true},
        {"99999999999", std::nullopt, true},
        {"", std::nullopt, false},
        {"12a", std::nullopt, false},
        {"2.5", std::nullopt, false},
        {"-3", std::nullopt, false},
        {"7\rX", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedChannel read = typedChannel(QString::fromLatin1(c.typed));
        EXPECT_EQ(read.channel, c.channel);
        EXPECT_EQ(read.isWhole, c.isWhole);
    }
}

} // namespace
} // namespace scanwright
