/*
 * Turns one whole answer into a verdict from its shape and the policy alone; no state is kept, so
 * waiting and resending stay with the caller.
 */
#include "radio/answer_policy.h"

namespace scanwright {

Verdict judge(const AnswerPolicy& policy, const QByteArray& answer) {
    if (!policy.answer)
        return Verdict::Take;
    const AnswerShape shape = classify(answer);
    // Tested before the expected shape: even a policy whose answer is Rejection takes the "NG"
    // only under Refuse.
    if (shape == AnswerShape::Rejection) {
        switch (policy.onRejection) {
        case OnRejection::AskAgain:
            return Verdict::AskAgain;
        case OnRejection::Refuse:
            return Verdict::Take;
        case OnRejection::ReadAgain:
            return Verdict::ReadAgain;
        }
    }
    if (shape == *policy.answer) {
        switch (policy.fits ? policy.fits(answer) : Fit::ThisQuestion) {
        case Fit::ThisQuestion:
            return Verdict::Take;
        case Fit::EarlierQuestion:
            return Verdict::PassOver;
        case Fit::NoQuestion:
            // Leaves only the switch, so a garbled answer reaches the last return.
            break;
        }
    } else if (isReportShape(shape)) {
        return Verdict::PassOver;
    }
    return policy.onRejection == OnRejection::AskAgain ? Verdict::AskAgain : Verdict::PassOver;
}

} // namespace scanwright
