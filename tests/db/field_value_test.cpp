/*
 * Pins down how FieldValue turns numbers into text and text into numbers, together with the free
 * functions plainDecimal and decimalNumber. toNumber reads as far as the text looks like a number
 * and ignores the rest, whereas decimalNumber accepts the whole text or gives nothing.
 */
#include "db/field_value.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace scanwright {
namespace {

TEST(FieldValueTest, KindsAndTheirTextForm) {
    EXPECT_TRUE(FieldValue().isEmpty());
    EXPECT_EQ(FieldValue().toText(), "");
    EXPECT_TRUE(FieldValue::text("TN").isText());
    EXPECT_EQ(FieldValue::text("TN").toText(), "TN");
    EXPECT_TRUE(FieldValue::number(1).isNumber());
    // Equality looks at the kind as well as the content: number 1 and text "1" differ, and an
    // empty value is not the same as empty text.
    EXPECT_NE(FieldValue::number(1), FieldValue::text("1"));
    EXPECT_NE(FieldValue(), FieldValue::text(""));
    EXPECT_EQ(FieldValue::number(-0.0), FieldValue::number(0));
}

TEST(FieldValueTest, NumbersShowInPlainDecimalForm) {
    // Large and small values are written out without an exponent, so 1e21 becomes a 1 with 21
    // zeros. Negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {20, "20"},
        {0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-3.25, "-3.25"},
        {0.1, "0.1"},
        {1000, "1000"},
        {1e15, "1000000000000000"},
        {1e21, "1000000000000000000000"},
        {0.0001, "0.0001"},
        {462.5925, "462.5925"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldValue::number(c.value).toText(), c.text);
        EXPECT_EQ(plainDecimal(c.value), c.text);
    }
}

TEST(FieldValueTest, NumbersThatAreNotFiniteAreStoredAsFiniteOnes) {
    const double max = std::numeric_limits<double>::max();
    // Infinities become the largest finite double of the same sign and NaN becomes 0, so toText
    // always has a finite number to write.
    EXPECT_EQ(FieldValue::number(std::numeric_limits<double>::infinity()).toNumber(), max);
    EXPECT_EQ(FieldValue::number(-std::numeric_limits<double>::infinity()).toNumber(), -max);
    EXPECT_EQ(FieldValue::number(std::numeric_limits<double>::quiet_NaN()).toNumber(), 0);
    EXPECT_FALSE(FieldValue::number(max).toText().contains(u'e'));
}

TEST(FieldValueTest, TextCountsAsTheNumberItsLeadingDigitsSpell) {
    // Leading spaces are skipped but a tab is not, and a sign must stand directly before the
    // number. A comma or an e ends it, so "1e5" counts as 1.
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"001", 1}, {" 12ab", 12}, {"", 0},       {"abc", 0},  {"000", 0},    {"   7", 7},
        {"-5", -5}, {"+8", 8},     {"1.5x", 1.5}, {".5", 0.5}, {"5.", 5},     {".", 0},
        {"-", 0},   {"a1", 0},     {"1,2", 1},    {"\t3", 0},  {"12 34", 12}, {"04625925", 4625925},
        {"1e5", 1}, {"- 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FieldValue::text(c.text).toNumber(), c.number);
    }
    EXPECT_EQ(FieldValue().toNumber(), 0);
    EXPECT_EQ(FieldValue::number(2.5).toNumber(), 2.5);
}

TEST(FieldValueTest, HugeAndTinyDigitRunsStayFinite) {
    // 400 nines exceed the largest double, about 1.8e308, and are held at that limit. The last
    // case spells 1e-401, too small for a double, and becomes 0.
    const QString huge = QString("9").repeated(400);
    EXPECT_EQ(FieldValue::text(huge).toNumber(), std::numeric_limits<double>::max());
    EXPECT_EQ(FieldValue::text("-" + huge).toNumber(), -std::numeric_limits<double>::max());
    EXPECT_EQ(FieldValue::text("0." + QString("0").repeated(400) + "1").toNumber(), 0);
}

TEST(FieldValueTest, WholeNumbers) {
    EXPECT_EQ(FieldValue::text("001").toWholeNumber(), 1);
    EXPECT_EQ(FieldValue::number(1000).toWholeNumber(), 1000);
    EXPECT_EQ(FieldValue().toWholeNumber(), 0);
    EXPECT_EQ(FieldValue::number(-4).toWholeNumber(), -4);
    // A fraction gives no whole number instead of being rounded, and neither does 1e12, which is
    // whole but larger than a 32-bit integer can hold.
    EXPECT_EQ(FieldValue::number(2.5).toWholeNumber(), std::nullopt);
    EXPECT_EQ(FieldValue::number(1e12).toWholeNumber(), std::nullopt);
}

TEST(FieldValueTest, DecimalNumberIsTheWholeField) {
    // A point needs a digit on at least one side: ".5" and "5." are accepted, "." is not. "1e5"
    // gives nothing here, though toNumber reads it as 1.
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"0", 0.0},     {"12", 12.0}, {"-3", -3.0}, {"+4", 4.0},
        {"1.25", 1.25}, {".5", 0.5},  {"5.", 5.0},  {"001", 1.0},
        {"", {}},       {"1a", {}},   {"a", {}},    {".", {}},
        {"1e5", {}},    {"1 2", {}},  {"--1", {}},  {"04625925", 4625925.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimalNumber(QString(c.text)), c.number);
    }
}

} // namespace
} // namespace scanwright
