/*
 * Checks how the radio's bytes are cut into answers, told apart by shape and read by character
 * position. takeAnswer splits what has arrived, classify names the shape of one answer, and the
 * field readers then take channel, frequency, flags or ID from fixed places. The shape tests look
 * at the prefix or suffix of a read and the field readers at positions, so a read cut short gives
 * short or empty fields and no failure.
 */
#include "link/replies.h"

#include <QList>

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Positions count from 1 and the last one is included, so 2 to 4 of "C012 F04625925" is "012". A
// range past the end gives what is there: 12 to 20 yields "925". A first position of 0 acts like
// 1, and a reversed range is empty.
TEST(Replies, ReplyFieldTakesTheCharactersThatExist) {
    const QByteArray read = "C012 F04625925";
    const struct {
        int first;
        int last;
        QByteArray field;
    } cases[] = {
        {1, 1, "C"},  {2, 4, "012"}, {7, 14, "04625925"}, {7, 20, "04625925"}, {12, 20, "925"},
        {15, 20, ""}, {40, 50, ""},  {4, 3, ""},          {0, 2, "C0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
        EXPECT_EQ(replyField(read, c.first, c.last), c.field);
    }
    EXPECT_EQ(replyField("", 1, 3), "");
}

// What each shape test makes of one read.
struct ShapeCase {
    const char* name;
    QByteArray read;
    // Tells whether channelReply gives a value. The letter C in front is enough for that, so
    // "C012+" counts although it is far too short for a whole reply.
    bool channel;
    bool trunkIdStart;
    bool trunkIdEnd;
    bool rejection;
    // Needs both "+" and the return, in that order, at the very end of the read.
    bool endsReady;
    bool beginsReady;
};

TEST(Replies, ShapesAreRecognisedByPrefixAndSuffixOfOneRead) {
    // The prefix and suffix tests are independent, so one read can meet several of them. "NG\rC012
    // ...\r+\r" is a rejection by its beginning and ends ready, but is no channel reply, since its
    // C is not the first character.
    const ShapeCase cases[] = {
        {"channel reply", "C012 F04625925 TN DFDN 0000000000\r", true, false, false, false, false, false},
        {"trunk ID start", "ID S 001234\r", false, true, false, false, false, false},
        {"trunk ID end", "ID E\r", false, false, true, false, false, false},
        {"rejection", "NG\r", false, false, false, true, false, false},
        {"ready marker alone", "+\r", false, false, false, false, true, true},
        {"report then ready marker", "ID S 001234\r+\r", false, true, false, false, true, false},
        {"ready marker then channel", "+\rC012 F04625925\r", false, false, false, false, false, true},
        {"two replies: first prefix, last suffix", "NG\rC012 F04625925 TN DFDN 0000000000\r+\r", false, false,
         false, true, true, false},
        {"plus without return", "C012+", true, false, false, false, false, false},
        {"return then plus", "\r+", false, false, false, false, false, false},
        {"lower case", "id s 001234\rng", false, false, false, false, false, false},
        {"short ID start", "ID ", false, false, false, false, false, false},
        {"empty read", "", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(channelReply(c.read).has_value(), c.channel);
        EXPECT_EQ(isTrunkIdStart(c.read), c.trunkIdStart);
        EXPECT_EQ(isTrunkIdEnd(c.read), c.trunkIdEnd);
        EXPECT_EQ(isRejection(c.read), c.rejection);
        EXPECT_EQ(endsWithReadyMarker(c.read), c.endsReady);
        EXPECT_EQ(beginsWithReadyMarker(c.read), c.beginsReady);
    }
}

// The channel is at 2 to 4, the frequency at 7 to 14, and the three flags at 16 to 17, 19 to 20
// and 21 to 22. A cut reply keeps the part that arrived: "C012 F0462" gives the frequency "0462"
// and empty flags. Callers must therefore check a field's length before they trust it as a number.
TEST(Replies, ChannelReplyFieldsByPosition) {
    const struct {
        const char* name;
        QByteArray read;
        ChannelReply fields;
    } cases[] = {
        {"whole", "C012 F04625925 TN DFDN 0000000000\r", {"012", "04625925", "TN", "DF", "DN"}},
        {"channel 1000", "C000 F08510125 TF DNDF 0000000000\r", {"000", "08510125", "TF", "DN", "DF"}},
        {"cut in the frequency", "C012 F0462", {"012", "0462", "", "", ""}},
        {"cut in the channel", "C01", {"01", "", "", "", ""}},
        {"only the C", "C", {"", "", "", "", ""}},
        // A carriage return is an ordinary character at its position.
        {"return inside", "C0\r2 F0462\r925 TN", {"0\r2", "0462\r925", "TN", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = channelReply(c.read);
        // Ends the test here on a missing value, since the lines below dereference reply.
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->channel, c.fields.channel);
        EXPECT_EQ(reply->frequency, c.fields.frequency);
        EXPECT_EQ(reply->trunkFlag, c.fields.trunkFlag);
        EXPECT_EQ(reply->delayFlag, c.fields.delayFlag);
        EXPECT_EQ(reply->lockoutFlag, c.fields.lockoutFlag);
    }
}

TEST(Replies, FixedFieldsOfTheOtherShapes) {
    // The ID starts at character 6 and stops before the return, so the ready marker behind it does
    // not get in.
    EXPECT_EQ(trunkIdOf("ID S 001234\r+\r"), "001234");
    EXPECT_EQ(trunkIdOf("ID S 0012"), "0012");
    EXPECT_EQ(trunkIdOf("ID S"), "");
    EXPECT_EQ(searchReportFrequency("SRCH F01516250\r"), "01516250");
    EXPECT_EQ(searchReportFrequency("+\r"), "");
    // Seven characters are taken where they exist, also from character 6, and blanks are trimmed.
    // A slot that holds blanks alone therefore gives an empty ID.
    EXPECT_EQ(idSlotReplyId("ICA1 0012345\r"), "0012345");
    EXPECT_EQ(idSlotReplyId("ICA1 00\r"), "00");
    EXPECT_EQ(idSlotReplyId("ICA1 000416"), "000416");
    EXPECT_EQ(idSlotReplyId("ICA1 0416  \r"), "0416");
    EXPECT_EQ(idSlotReplyId("ICB0       \r"), "");
}

// Where an answer ends depends on the form expected and on the arrival. A channel reply has at
// least 34 characters and an ID slot reply at least 11; a return before that length is part of the
// reply. Past it, a return ends the answer, or Quiet does if no return came. Over hands out even a
// shorter piece, which Quiet leaves in place.
TEST(Replies, AnswersAreCutWholeWhateverTheirLengthAndPieces) {
    // Exactly 34 characters with the return, the shortest whole channel reply.
    const QByteArray reply34 = "C012  04625925 TN DFDN PF A MANU \r";
    // Seven characters more before the return. Cut to 37, it waits while Flowing, although it is
    // past the minimum length; cut to 36, it is taken once Quiet.
    const QByteArray reply41 = "C012  04625925 TN DFDN PF A MANU 0123456\r";
    const struct {
        const char* name;
        QByteArray pending;
        AnswerForm form;
        Arrival arrival;
        QList<QByteArray> answers;
        // What must stay in pending for the next read. Blanks and returns in front of an answer
        // are dropped and do not show up here.
        QByteArray left;
    } cases[] = {
        {"a channel reply of 34", reply34, ChannelAnswers, Arrival::Flowing, {reply34}, ""},
        {"a longer channel reply", reply41, ChannelAnswers, Arrival::Flowing, {reply41}, ""},
        {"a return before 34 belongs to the reply",
         "C0\r2  0462",
         ChannelAnswers,
         Arrival::Quiet,
         {},
         "C0\r2  0462"},
        {"a reply still on its way",
         reply41.left(37),
         ChannelAnswers,
         Arrival::Flowing,
         {},
         reply41.left(37)},
        {"34 without a return, whole once quiet",
         reply41.left(36),
         ChannelAnswers,
         Arrival::Quiet,
         {reply41.left(36)},
         ""},
        {"a piece of a reply stays while quiet",
         reply34.left(20),
         ChannelAnswers,
         Arrival::Quiet,
         {},
         reply34.left(20)},
        {"a piece of a reply, all there is",
         reply34.left(20),
         ChannelAnswers,
         Arrival::Over,
         {reply34.left(20)},
         ""},
        {"the return of the last answer is no answer",
         "\r" + reply34,
         ChannelAnswers,
         Arrival::Flowing,
         {reply34},
         ""},
        {"blanks and returns alone are nothing", " \r\r ", ChannelAnswers, Arrival::Over, {}, ""},
        {"a report and its ready marker",
         reply34 + "+\r",
         ChannelAnswers,
         Arrival::Flowing,
         {reply34, "+\r"},
         ""},
        {"others end at their first return",
         "NG\rSB   AC\rSRCH",
         {},
         Arrival::Quiet,
         {"NG\r", "SB   AC\r"},
         "SRCH"},
        {"an ID reply without a return waits for quiet",
         "ICA1 000416",
         IdSlotAnswers,
         Arrival::Flowing,
         {},
         "ICA1 000416"},
        {"an ID reply without a return, quiet",
         "ICA1 000416",
         IdSlotAnswers,
         Arrival::Quiet,
         {"ICA1 000416"},
         ""},
        {"an ID reply with its return",
         "ICA1 000416\r",
         IdSlotAnswers,
         Arrival::Flowing,
         {"ICA1 000416\r"},
         ""},
        {"a late return before the next ID reply",
         "\rICA2 000417\r",
         IdSlotAnswers,
         Arrival::Flowing,
         {"ICA2 000417\r"},
         ""},
        {"a rejection before an ID reply",
         "NG\rICA1 000416\r",
         IdSlotAnswers,
         Arrival::Flowing,
         {"NG\r", "ICA1 000416\r"},
         ""},
        // The radio promises only the ID's place in its answer to "IC Ls", not what goes before it.
        {"an ID reply of another wording, quiet",
         "A1 - 000416",
         IdSlotAnswers,
         Arrival::Quiet,
         {"A1 - 000416"},
         ""},
        {"a return inside the first eleven belongs to the ID reply",
         "ID:1\r000416\r",
         IdSlotAnswers,
         Arrival::Flowing,
         {"ID:1\r000416\r"},
         ""},
        {"the radio's own answers end at their return before an ID reply",
         "+\rID E\rID S 000416\rNG\rC",
         IdSlotAnswers,
         Arrival::Flowing,
         {"+\r", "ID E\r", "ID S 000416\r", "NG\r"},
         "C"},
        {"a piece that may grow into a report waits", "ID", IdSlotAnswers, Arrival::Quiet, {}, "ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray pending = c.pending;
        QList<QByteArray> answers;
        // takeAnswer removes what it returns from pending, so the loop goes on from the next
        // answer and stops at the first nullopt.
        while (const std::optional<QByteArray> answer = takeAnswer(pending, c.form, c.arrival))
            answers << *answer;
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(pending, c.left);
        QByteArray again = c.pending;
        // The same bytes go through takeWholeAnswers from a fresh copy, because the loop has
        // already consumed pending. It must give the same answers in one piece.
        EXPECT_EQ(takeWholeAnswers(again, c.form, c.arrival), c.answers.join());
    }
}

// Each answer as the simulator's forms word it (exact, with a return, longer, cut into pieces), and
// what else may arrive: one shape each.
TEST(Replies, ClassifyTellsEachAnswerItsShape) {
    // 34 characters is the limit under test: left(33) is Other, and the same 33 with an "x" added
    // count as a channel reply even without a return.
    const QByteArray exact34 = "C012  04625925 TN DFDN PF A MANU \r";
    const struct {
        const char* name;
        QByteArray answer;
        // The known shapes go before the ID slot reply, which has no prefix of its own and takes
        // other text of 11 characters or more. So 34 times "#" is an IdSlotReply, while "QUN SB
        // ACT\r", 13 characters long, is still a BankReply. A text that starts with C and is too
        // short stays Other and does not fall through to the ID slot.
        AnswerShape shape;
    } cases[] = {
        {"channel reply, exact", exact34, AnswerShape::ChannelReply},
        {"channel reply, long", "C012  04625925 TN DFDN PF A MANU 0123456\r", AnswerShape::ChannelReply},
        {"channel reply, 34 without a return", exact34.left(33) + "x", AnswerShape::ChannelReply},
        {"channel reply, a piece", exact34.left(20), AnswerShape::Other},
        {"channel reply, 33 characters", exact34.left(33), AnswerShape::Other},
        {"channel reply with the ready marker", exact34 + "+\r", AnswerShape::ChannelReply},
        {"ID slot reply, exact", "ICA1 000416", AnswerShape::IdSlotReply},
        {"ID slot reply, cr", "ICA1 000416\r", AnswerShape::IdSlotReply},
        {"ID slot reply, empty slot", "ICB0       ", AnswerShape::IdSlotReply},
        {"ID slot reply of another wording", "A1 - 000416\r", AnswerShape::IdSlotReply},
        {"ID slot reply, a piece", "ICA1 0004", AnswerShape::Other},
        {"search report", "SRCH  04625925\r", AnswerShape::SearchReport},
        {"search report passing over", "SRCH  F0000000\r+\r", AnswerShape::SearchReport},
        {"trunk ID start", "ID S 000416\r", AnswerShape::TrunkIdStart},
        {"trunk ID start with the ready marker", "ID S 000416\r+\r", AnswerShape::TrunkIdStart},
        {"trunk ID end", "ID E\r", AnswerShape::TrunkIdEnd},
        {"ready marker", "+\r", AnswerShape::ReadyMarker},
        {"ready marker before a channel reply", "+\r" + exact34, AnswerShape::ReadyMarker},
        {"plus without its return", "+", AnswerShape::Other},
        {"rejection", "NG\r", AnswerShape::Rejection},
        {"rejection without its return", "NG", AnswerShape::Rejection},
        {"rejection before a channel reply", "NG\r" + exact34, AnswerShape::Rejection},
        {"bank reply", "SB   ACT\r", AnswerShape::BankReply},
        {"bank reply after an echo", "QUN SB   ACT\r", AnswerShape::BankReply},
        {"bank reply without its return", "SB   AC", AnswerShape::Other},
        {"line noise as long as a channel reply", QByteArray(34, '#'), AnswerShape::IdSlotReply},
        {"short line noise", "\xfe#\x7f~%?*\r", AnswerShape::Other},
        {"lower case", "ng\r", AnswerShape::Other},
        {"ID without S or E", "ID X\r", AnswerShape::Other},
        {"nothing", "", AnswerShape::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classify(c.answer), c.shape);
    }
}

// Counting starts at character 6, so the letters of "SB" are not taken for banks. From there A to
// T stand for 1 to 20; in "SB = a-U+C\rZ" the lower-case a and the letters U and Z are passed
// over, and C sets bank 3.
TEST(Replies, BanksOnReadsLettersFromCharacterSix) {
    const struct {
        const char* name;
        QByteArray read;
        QList<int> on;
    } cases[] = {
        {"some banks", "SB = ABCT\r", {1, 2, 3, 20}},
        {"all banks", "SB = ABCDEFGHIJKLMNOPQRST\r", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"letters before 6 do not count", "SBAB\r", {}},
        {"other characters ignored", "SB = a-U+C\rZ", {3}},
        {"short read", "SB", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto on = banksOn(c.read);
        // The result is indexed by bank number, so it needs room for 20, and index 0 must stay
        // off.
        for (int bank = 0; bank <= 20; ++bank) {
            EXPECT_EQ(on[bank], c.on.contains(bank)) << "bank " << bank;
        }
    }
}

} // namespace
} // namespace scanwright
