#pragma once

#include "link/replies.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace scanwright {

// What "NG" to a command means, as each operation states it once.
enum class OnRejection {
    AskAgain,  // the radio garbled or refused this one question: send the command again (the downloads)
    Refuse,    // the radio will not do what was asked: hand the "NG" over (the search limits)
    ReadAgain, // nothing to send again: pass it over and read on (the status poll, the opening's banks)
};

// Of an answer of the shape a question waits for, which question it answers.
enum class Fit {
    ThisQuestion,
    EarlierQuestion, // a late answer: the one to this question is still to come
    NoQuestion,      // none the operation asked (another channel, an unreadable one): garbled
};

// How an operation's question is answered. Everything else follows from the shape of what arrives:
//
//   no shape asked for                           taken, whatever it is
//   the shape asked for, fitting this question   taken
//   the shape asked for, an earlier question's   passed over (late)
//   "NG"                                         as onRejection says
//   a report of the radio's own, ready marker    passed over
//   anything else (noise, an answer cut short)   asked again under AskAgain, else passed over
struct AnswerPolicy {
    // The shape of the answer (Rejection: the command has no answer of its own, only "NG" when refused);
    // none: the first whole answer is taken, whatever it is.
    std::optional<AnswerShape> answer = std::nullopt;
    OnRejection onRejection = OnRejection::AskAgain;
    // Which question an answer of that shape answers; empty: always this one.
    std::function<Fit(const QByteArray& answer)> fits = {};
};

// What an exchange makes of one whole answer of the radio.
enum class Verdict {
    Take,      // the answer asked for (or, under Refuse, the "NG"): hand it over
    PassOver,  // not an answer to this question (a late one, a report, the ready marker): wait on
    AskAgain,  // the radio refused or garbled it: send the command again
    ReadAgain, // the radio refused it and there is nothing to send again: wait on, read what comes next
};

Verdict judge(const AnswerPolicy& policy, const QByteArray& answer);

} // namespace scanwright
