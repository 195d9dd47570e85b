/*
 * Checks three functions for text on its way into the data files, each with a table of cases.
 * typedSlot turns what was typed into a slot number or a refusal, unstorableText describes what
 * the files cannot hold, and storableText rewrites text so that they can. The last two belong
 * together: each result of storableText is passed to unstorableText, so a change to the rules of
 * one has to be matched in the other.
 */
#include "db/text_check.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

using namespace Qt::StringLiterals;

TEST(TypedSlotTest, NamesASlotOnlyForAWholeNumberInRange) {
    // No slot and no refusal together mean that nothing was typed, so blank input passes in
    // silence. Plain digits out of range get "There is no channel", even 99999999999, which is too
    // large for a 32-bit int. Signs, fractions, inner spaces and the non-ASCII digit U+0663 get
    // "is not a channel number".
    const struct {
        QString typed;
        int last;
        std::optional<int> slot;
        QString refusal;
    } cases[] = {
        {"7", 1000, 7, ""},
        {"007", 1000, 7, ""},
        {" 12 ", 1000, 12, ""},
        {"1", 1000, 1, ""},
        {"1000", 1000, 1000, ""},
        {"20", 20, 20, ""},
        {"", 1000, std::nullopt, ""},
        {"   ", 1000, std::nullopt, ""},
        {"abc", 1000, std::nullopt, "\"abc\" is not a channel number. Type a whole number from 1 to 1000."},
        {"12abc", 1000, std::nullopt,
         "\"12abc\" is not a channel number. Type a whole number from 1 to 1000."},
        {"-3", 1000, std::nullopt, "\"-3\" is not a channel number. Type a whole number from 1 to 1000."},
        {"2.5", 1000, std::nullopt, "\"2.5\" is not a channel number. Type a whole number from 1 to 1000."},
        {"+4", 1000, std::nullopt, "\"+4\" is not a channel number. Type a whole number from 1 to 1000."},
        {"1 2", 1000, std::nullopt, "\"1 2\" is not a channel number. Type a whole number from 1 to 1000."},
        {u"\u0663"_s, 1000, std::nullopt,
         u"\"\u0663\" is not a channel number. Type a whole number from 1 to 1000."_s},
        {"0", 1000, std::nullopt, "There is no channel 0. Type a whole number from 1 to 1000."},
        {"1001", 1000, std::nullopt, "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"99999999999", 1000, std::nullopt,
         "There is no channel 99999999999. Type a whole number from 1 to 1000."},
        {"21", 20, std::nullopt, "There is no channel 21. Type a whole number from 1 to 20."},
        {"%1", 1000, std::nullopt, "\"%1\" is not a channel number. Type a whole number from 1 to 1000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const SlotChoice choice = typedSlot(c.typed, "channel", c.last);
        EXPECT_EQ(choice.slot, c.slot);
        // The case "%1" checks that typed text comes back as it stands and is not taken for a
        // place to fill in the message.
        EXPECT_EQ(choice.refusal, c.refusal);
    }
}

TEST(UnstorableTextTest, RefusesDoubleQuotesAndCharactersBeyondLatin1) {
    const QString quoteRefusal =
        "The call sign holds a double quote (\"), which the data files cannot store. Use "
        "an apostrophe (') instead.";
    // Latin-1 ends at U+00FF, so that character passes and U+0100, the next one, is refused.
    // U+1F600 takes two UTF-16 units in a QString, and the message has to name the whole
    // character, not one half of the pair.
    const struct {
        QString text;
        std::optional<QString> problem;
    } cases[] = {
        {"", std::nullopt},
        {"KAB 123, Fire's", std::nullopt},
        {u"Caf\u00e9 \u00ff"_s, std::nullopt},
        {"say \"hi\"", quoteRefusal},
        {u"5\u20ac"_s, u"The call sign holds the character \"\u20ac\" (U+20AC), which the data files cannot "
                       "store. Remove it or use another character."_s},
        {u"\u0100"_s, u"The call sign holds the character \"\u0100\" (U+0100), which the data files cannot "
                      "store. Remove it or use another character."_s},
        {u"\U0001F600"_s, u"The call sign holds the character \"\U0001F600\" (U+1F600), which the data files "
                          "cannot store. Remove it or use another character."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(unstorableText(c.text, "call sign"), c.problem);
    }
}

// Text from other programs goes into the data files as near as their characters allow; whatever
// comes out is text unstorableText takes.
TEST(StorableTextTest, KeepsLatin1AndGivesEverythingElseAPlainForm) {
    // Double quotes turn into apostrophes, a letter with a separate accent is joined where Latin-1
    // has the result, and other letters lose their marks. What has no plain form becomes one
    // question mark for each character, also for U+1F4FB with its two units. Each control
    // character becomes a space of its own, so a line break of two characters leaves two spaces.
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {"", ""},
        {u"KAB 123, Fire's Caf\u00e9 \u00ff \u00a0"_s, u"KAB 123, Fire's Caf\u00e9 \u00ff \u00a0"_s},
        {"Marine \"16\"", "Marine '16'"},
        {u"\u2018a\u2019 \u201cb\u201d \u201ec\u201f"_s, "'a' 'b' 'c'"},
        {u"A \u2013 B \u2014 C \u2212 1"_s, "A - B - C - 1"},
        {u"\u0141\u00f3d\u017a \u0110 \u0152uvre \u0131"_s, u"L\u00f3dz D OEuvre i"_s},
        {u"e\u0301 \u0100 \u1E9E"_s, u"\u00e9 A ?"_s},
        {u"\u2026 \ufb01 \u2122 \u33a1 \uff21"_s, "... fi TM m2 A"},
        {u"\u20ac \u65e5 \U0001F4FB \u0301"_s, "? ? ? ?"},
        {"tab\there\r\nline\x7f", "tab here  line "},
        {u"\u0085\u009f"_s, "  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString stored = storableText(c.text);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(unstorableText(stored, "name"), std::nullopt);
    }
}

} // namespace
} // namespace scanwright
