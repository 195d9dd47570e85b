/*
 * Checks how frequencies pass between three forms: megahertz as text, whole hertz in a qint64, and
 * eight digits that count steps of 100 Hz, so that 462.5625 MHz is 462562500 Hz and "04625625".
 * The first tests take the single conversions and the range, step and band checks; the later ones
 * take the functions that combine them for typed, stored and displayed text. The tests share no
 * state, so they can run in any order.
 */
#include "link/radio_frequency.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

struct TextCase {
    QString in;
    QString out;
};

// Nothing is rounded here: a nonzero digit finer than 1 Hz makes the whole text nullopt, while
// further zeros do no harm. "151.0062500" has seven decimals and gives 151006250, but
// "462.5625001" asks for a tenth of a hertz and is refused. Blanks around the number are dropped;
// a sign, an exponent, a second point or a number as large as 99999999999 gives nullopt.
TEST(RadioFrequency, MegahertzTextIsReadExactly) {
    const struct {
        const char* text;
        std::optional<qint64> hz;
    } cases[] = {
        {"462.5625", 462'562'500},
        {"462.562500", 462'562'500},
        {" 146.52 ", 146'520'000},
        {"25", 25'000'000},
        {"0.1", 100'000},
        {"151.0062500", 151'006'250},
        {"1300.000000", 1'300'000'000},
        {"462.5625001", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"46x.5", std::nullopt},
        {"-146.52", std::nullopt},
        {"1e3", std::nullopt},
        {"1.2.3", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(megahertzToHz(QString::fromLatin1(c.text)), c.hz) << c.text;
}

// Rounded as rig control rounds a frequency it is asked to tune: to the nearest 100 Hz, halves up.
TEST(RadioFrequency, MegahertzTextIsRoundedToTheRadiosSteps) {
    // The rounding must be done once, on all the digits of the text. "446.006249999" lies below
    // the half step and gives 446006200; rounded to whole hertz first, it would become 446006250
    // and then go up to 446006300. Digits finer than 1 Hz are accepted here, and "0.00004" (40 Hz)
    // gives a real 0, which is not the same as nullopt.
    const struct {
        const char* text;
        std::optional<qint64> hz;
    } cases[] = {
        {"446.00625", 446'006'300},
        {"446.006249999", 446'006'200},
        {"151.00624", 151'006'200},
        {"462.5625", 462'562'500},
        {"462.56250000001", 462'562'500},
        {"1299.99995", 1'300'000'000},
        {"25", 25'000'000},
        {" 0.00004 ", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-446.00625", std::nullopt},
        {"9999999.1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(megahertzToRadioStep(QString::fromLatin1(c.text)), c.hz) << c.text;
}

TEST(RadioFrequency, RadioFormBothWays) {
    // The value is the digits times 100: 4625625 * 100 = 462562500. Seven digits or a point give
    // nullopt, so text in megahertz can't pass for the radio's form.
    EXPECT_EQ(radioFormToHz(u"04625625"), 462'562'500);
    EXPECT_EQ(radioFormToHz(u"12400000"), 1'240'000'000);
    EXPECT_EQ(radioFormToHz(u"0462562"), std::nullopt);
    EXPECT_EQ(radioFormToHz(u"462.5625"), std::nullopt);
    EXPECT_EQ(radioForm(462'562'500), QStringLiteral("04625625"));
    EXPECT_EQ(radioForm(25'000'000), QStringLiteral("00250000"));
    EXPECT_EQ(radioForm(1'240'000'000), QStringLiteral("12400000"));
    // Six decimals show single hertz, zeros included, so 25000100 keeps its last step as
    // "25.000100".
    EXPECT_EQ(hzToMegahertz(462'562'500), QStringLiteral("462.562500"));
    EXPECT_EQ(hzToMegahertz(25'000'100), QStringLiteral("25.000100"));
}

TEST(RadioFrequency, WhatTheRadioCannotHoldIsSaid) {
    // An empty text means that the radio can hold the frequency. Both limits belong to the range,
    // and one step of 100 Hz beyond either is refused.
    EXPECT_EQ(radioFrequencyProblem(25'000'000), QString());
    EXPECT_EQ(radioFrequencyProblem(1'300'000'000), QString());
    EXPECT_EQ(radioFrequencyProblem(24'999'900),
              QStringLiteral("24.999900 MHz is outside what the radio receives (25 to 1300 MHz)"));
    EXPECT_EQ(radioFrequencyProblem(1'300'000'100),
              QStringLiteral("1300.000100 MHz is outside what the radio receives (25 to 1300 MHz)"));
    // This value is inside the range but leaves 50 when divided by 100, so the step is named as
    // the reason.
    EXPECT_EQ(radioFrequencyProblem(151'006'250),
              QStringLiteral("151.006250 MHz is finer than the radio can hold (steps of 100 Hz)"));
}

TEST(RadioFrequency, AircraftBandIsAm) {
    // Both edges, 108 and 137 MHz, belong to the AM band; 100 Hz outside either one gives FM
    // again.
    EXPECT_EQ(bandMode(107'999'900), QStringLiteral("FM"));
    EXPECT_EQ(bandMode(108'000'000), QStringLiteral("AM"));
    EXPECT_EQ(bandMode(121'500'000), QStringLiteral("AM"));
    EXPECT_EQ(bandMode(137'000'000), QStringLiteral("AM"));
    EXPECT_EQ(bandMode(137'000'100), QStringLiteral("FM"));
    EXPECT_EQ(bandMode(462'562'500), QStringLiteral("FM"));
}

} // namespace
} // namespace scanwright

namespace scanwright {
namespace {

// What a frequency field, Tune Frequency and the CSV import take, and what they say about the rest.
TEST(RadioFrequency, EntriesAreTakenRoundedOrRefused) {
    // The range is checked after rounding, and the message shows the rounded value with six
    // decimals. "1300.00005" first becomes 1300.0001 and is then refused as 1300.000100, while
    // "1299.99995" rounds up to the limit itself and is taken.
    const QString outside = QStringLiteral(" MHz is outside what the radio receives (25 to 1300 MHz)");
    const QString rounded = QStringLiteral(" MHz, the radio's nearest step of 100 Hz");
    const struct {
        const char* typed;
        // A refused entry has a problem and an empty radioForm; a rounded one has a usable
        // radioForm beside its notice. Eight digits without a point are read as the radio's form,
        // other counts as whole megahertz: "00100000" is 10 MHz, but the seven digits of "0155123"
        // are 155123 MHz.
        FrequencyEntry entry;
    } cases[] = {
        // Taken as typed: megahertz, or the radio's eight digits.
        {"155.1234", {"01551234", "", ""}},
        {"462.5625", {"04625625", "", ""}},
        {" 462.5625 ", {"04625625", "", ""}},
        {"462.562500", {"04625625", "", ""}},
        {"150", {"01500000", "", ""}},
        {"0150.0", {"01500000", "", ""}},
        {"25", {"00250000", "", ""}},
        {"1300", {"13000000", "", ""}},
        {"01551234", {"01551234", "", ""}},
        {" 12400000 ", {"12400000", "", ""}},
        // Rounded to the radio's steps of 100 Hz, halves upwards, and said.
        {"155.12345", {"01551235", "155.12345 MHz was rounded to 155.1235" + rounded, ""}},
        {"155.12344", {"01551234", "155.12344 MHz was rounded to 155.1234" + rounded, ""}},
        {"46.25625", {"00462563", "46.25625 MHz was rounded to 46.2563" + rounded, ""}},
        {"1299.99995", {"13000000", "1299.99995 MHz was rounded to 1300.0000" + rounded, ""}},
        // Refused.
        {"", {"", "", "\"\" is not a frequency in MHz"}},
        {"hello", {"", "", "\"hello\" is not a frequency in MHz"}},
        {"155,1234", {"", "", "\"155,1234\" is not a frequency in MHz"}},
        {"155.12.34", {"", "", "\"155.12.34\" is not a frequency in MHz"}},
        {"-155.1234", {"", "", "\"-155.1234\" is not a frequency in MHz"}},
        {"155.1234 MHz", {"", "", "\"155.1234 MHz\" is not a frequency in MHz"}},
        {"0155123", {"", "", "155123.000000" + outside}},
        {"24.9999", {"", "", "24.999900" + outside}},
        {"1300.0001", {"", "", "1300.000100" + outside}},
        {"1300.00005", {"", "", "1300.000100" + outside}},
        {"00100000", {"", "", "10.000000" + outside}},
        {"13000001", {"", "", "1300.000100" + outside}},
        {"00000000", {"", "", "0.000000" + outside}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const FrequencyEntry entry = readFrequencyEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.radioForm, c.entry.radioForm);
        EXPECT_EQ(entry.rounding, c.entry.rounding);
        EXPECT_EQ(entry.problem, c.entry.problem);
    }
}

// Stored text is held to a stricter form than typed text: blanks are not trimmed and megahertz are
// not accepted. An empty text and eight zeros pass without a problem, though readFrequencyEntry
// refuses both.
TEST(RadioFrequency, StoredFrequenciesTheRadioCannotTakeAreSaid) {
    const struct {
        const char* stored;
        const char* problem;
    } cases[] = {
        {"04625625", ""},
        {"12400000", ""},
        {"", ""},
        {"00000000", ""},
        {"155.1234", "\"155.1234\" is not the radio's eight digits of a frequency"},
        {"0155123", "\"0155123\" is not the radio's eight digits of a frequency"},
        {" 04625625", "\" 04625625\" is not the radio's eight digits of a frequency"},
        {"00100000", "10.000000 MHz is outside what the radio receives (25 to 1300 MHz)"},
        {"99999999", "9999.999900 MHz is outside what the radio receives (25 to 1300 MHz)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedFrequencyProblem(QString::fromLatin1(c.stored)), QString::fromLatin1(c.problem))
            << c.stored;
}

// The digits are converted when they begin with 0; "12400000" stays as it is, and so does text
// that already has a point. At least two digits are kept before the point, hence "05.0000".
TEST(RadioFrequency, ToDisplayFrequencyConvertsRadioFormAndIsIdempotent) {
    const TextCase cases[] = {
        {"00500000", "50.0000"}, {"01563000", "156.3000"}, {"04625925", "462.5925"}, {"462.5925", "462.5925"},
        {"50.0000", "50.0000"},  {"12400000", "12400000"}, {"00050000", "05.0000"},  {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(toDisplayFrequency(c.in), c.out);
        // A second pass must change nothing, so callers may hand over text that was converted
        // before.
        EXPECT_EQ(toDisplayFrequency(toDisplayFrequency(c.in)), c.out);
    }
}

TEST(RadioFrequency, TypedFrequencyGivesEightDigitsFrom25To1300MHz) {
    // An empty result stands for every refusal, whatever its reason. A point may end the number,
    // as in "46.", but not begin it, as in ".5". Digits of other scripts and numbers too long for
    // the integer are refused as well.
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
        EXPECT_EQ(readFrequencyEntry(c.in).radioForm, c.out);
    }
}

// Here 1000 MHz and more get their point too: "12400000" becomes "1240.0000", which
// toDisplayFrequency leaves as digits. Zero and anything but eight digits give an empty text.
TEST(RadioFrequency, ToTypedFrequencyGivesWhatReadFrequencyEntryTakesBack) {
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
            // The way back must end at the same eight digits, or showing a frequency for editing
            // and reading it again would change it.
            EXPECT_EQ(readFrequencyEntry(c.out).radioForm, c.in);
        }
    }
}

TEST(RadioFrequency, NoFrequencyIsTheRadioFormOfZero) {
    // The placeholder has the full width of a frequency, so it can fill the same field, and it
    // reads as 0 Hz, not as nullopt.
    EXPECT_EQ(NoFrequency.size(), RadioFormDigits);
    EXPECT_EQ(radioFormToHz(NoFrequency), 0);
    EXPECT_EQ(radioForm(462'562'500), "04625625");
}

} // namespace
} // namespace scanwright
