/*
 * Checks judge, which turns one answer and the policy of the question being asked into a verdict:
 * take it, pass over it, read again or ask again. The answer's shape is compared with the shape
 * the policy wants; if they differ, onRejection settles what "NG" and unreadable text lead to, and
 * reports the radio sends by itself are passed over. A policy may also look into a reply of the
 * right shape through fits.
 */
#include "radio/answer_policy.h"

#include "support/printers.h"

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Each reply has the full 34 characters, so it counts as a channel reply; cut to 20, as one case
// does, it has no known shape.
const QByteArray Reply2 = "C002  01000002 TF DFDF PF A MANU \r";
const QByteArray Reply1 = "C001  01000001 TF DFDF PF A MANU \r";
const QByteArray Reply5 = "C005  01000005 TF DFDF PF A MANU \r";

// A download asking for channel 2 after channel 1, as the channel reading states it.
const AnswerPolicy Download{.answer = AnswerShape::ChannelReply,
                            .onRejection = OnRejection::AskAgain,
                            .fits = [](const QByteArray& reply) {
                                if (reply.startsWith("C002"))
                                    return Fit::ThisQuestion;
                                // Channel 1 was asked before, so its late answer is skipped and
                                // the wait goes on. Any other channel fits no question and leads
                                // to asking again.
                                return reply.startsWith("C001") ? Fit::EarlierQuestion : Fit::NoQuestion;
                            }};
// Without fits, the shape alone decides, so any ID slot reply is taken.
const AnswerPolicy IdDownload{.answer = AnswerShape::IdSlotReply, .onRejection = OnRejection::AskAgain};
// Here "NG" is itself the shape waited for, so it is taken as the answer and other text is passed
// over.
const AnswerPolicy SearchLimits{.answer = AnswerShape::Rejection, .onRejection = OnRejection::Refuse};
// With ReadAgain, noise is passed over; under AskAgain the same noise would repeat the question.
const AnswerPolicy Poll{.answer = AnswerShape::ChannelReply, .onRejection = OnRejection::ReadAgain};
const AnswerPolicy Banks{.answer = AnswerShape::BankReply, .onRejection = OnRejection::ReadAgain};

TEST(AnswerPolicy, EachOperationsStatementDecidesWhatAnAnswerMeans) {
    const struct {
        const char* name;
        // A reference, also for the cases that write AnswerPolicy{} in place: brace initialisation
        // of the aggregate keeps such a temporary alive as long as the table.
        const AnswerPolicy& policy;
        QByteArray answer;
        Verdict verdict;
    } cases[] = {
        {"download: its channel", Download, Reply2, Verdict::Take},
        {"download: a late answer for channel 1", Download, Reply1, Verdict::PassOver},
        {"download: a channel not yet asked for", Download, Reply5, Verdict::AskAgain},
        {"download: NG is asked again", Download, "NG\r", Verdict::AskAgain},
        {"download: noise is asked again", Download, QByteArray(34, '#'), Verdict::AskAgain},
        {"download: a reply cut short is asked again", Download, Reply2.left(20), Verdict::AskAgain},
        {"download: the ready marker", Download, "+\r", Verdict::PassOver},
        {"download: a talk group report", Download, "ID S 000416\r", Verdict::PassOver},
        {"download: a search report", Download, "SRCH  04625925\r", Verdict::PassOver},
        {"ID download: an ID", IdDownload, "ICA1 000416", Verdict::Take},
        {"ID download: an ID of another wording", IdDownload, "A1 - 000416\r", Verdict::Take},
        {"ID download: NG is asked again", IdDownload, "NG\r", Verdict::AskAgain},
        {"ID download: too short to hold an ID", IdDownload, "ICA1 00", Verdict::AskAgain},
        {"ID download: a talk group ends", IdDownload, "ID E\r", Verdict::PassOver},
        {"ID download: a channel report", IdDownload, Reply5, Verdict::PassOver},
        {"search limits: NG refuses them", SearchLimits, "NG\r", Verdict::Take},
        {"search limits: a channel report", SearchLimits, Reply5 + "+\r", Verdict::PassOver},
        {"search limits: noise", SearchLimits, "garbage\r", Verdict::PassOver},
        {"status poll: NG is read past", Poll, "NG\r", Verdict::ReadAgain},
        {"status poll: a channel reply", Poll, Reply5, Verdict::Take},
        {"status poll: noise is no reason to read again", Poll, "garbage\r", Verdict::PassOver},
        {"opening: the bank reply", Banks, "SB   AC\r", Verdict::Take},
        {"opening: NG is read past", Banks, "NG\r", Verdict::ReadAgain},
        {"opening: noise waits on", Banks, "garbage\r", Verdict::PassOver},
        {"no shape asked for: NG is taken as it is", AnswerPolicy{}, "NG\r", Verdict::Take},
        {"no shape asked for: anything is taken", AnswerPolicy{}, "garbage\r", Verdict::Take},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(judge(c.policy, c.answer), c.verdict);
    }
}

} // namespace
