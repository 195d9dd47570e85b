/*
 * Cuts the radio's incoming characters into whole answers, tells what shape an answer has and
 * picks fields out of it by position. takeAnswer removes one answer from the caller's buffer, and
 * takeWholeAnswers and latestChannelReply repeat it; classify and the field readers then work on
 * the result. The field readers mostly trust the caller to have tested the shape first. No state
 * is kept here: what is still incomplete stays in the caller's buffer.
 */
#include "link/replies.h"

#include "link/wire_forms.h"

#include <QList>

namespace scanwright {

namespace {

constexpr char ReadyMarker[] = "+\r";

// The beginnings the radio promises for what it sends of its own accord or to a question other than
// "IC Ls".
bool beginsWithMark(const QByteArray& text) {
    return text.startsWith('C') || isTrunkIdStart(text) || isTrunkIdEnd(text) || isRejection(text) ||
           beginsWithReadyMarker(text);
}

} // namespace

// The order matters: the length test for ID slot replies comes last because "ID S 001234\r", with
// 12 characters, would pass it too.
AnswerShape classify(const QByteArray& answer) {
    if (isRejection(answer))
        return AnswerShape::Rejection;
    if (beginsWithReadyMarker(answer))
        return AnswerShape::ReadyMarker;
    if (isTrunkIdStart(answer))
        return AnswerShape::TrunkIdStart;
    if (isTrunkIdEnd(answer))
        return AnswerShape::TrunkIdEnd;
    // A channel reply cut short ends here as Other, so it cannot pass for an ID slot reply even
    // with 11 characters or more.
    if (answer.startsWith('C'))
        return answer.size() >= ChannelAnswers.leastLength ? AnswerShape::ChannelReply : AnswerShape::Other;
    if (answer.startsWith("SRCH"))
        return AnswerShape::SearchReport;
    if (holdsBankReply(answer))
        return AnswerShape::BankReply;
    return answer.size() >= IdSlotAnswers.leastLength ? AnswerShape::IdSlotReply : AnswerShape::Other;
}

bool isReportShape(AnswerShape shape) {
    switch (shape) {
    case AnswerShape::ChannelReply:
    case AnswerShape::TrunkIdStart:
    case AnswerShape::TrunkIdEnd:
    case AnswerShape::ReadyMarker:
    case AnswerShape::SearchReport:
    case AnswerShape::BankReply:
        return true;
    case AnswerShape::Rejection:
    case AnswerShape::IdSlotReply:
    case AnswerShape::Other:
        break;
    }
    return false;
}

// Both ends are clamped before the shift to 0-based: 7 to 14 of a 10-character read gives
// characters 7 to 10.
QByteArray replyField(const QByteArray& read, int first, int last) {
    const qsizetype from = qMax(first, 1);
    const qsizetype to = qMin<qsizetype>(last, read.size());
    if (to < from) {
        return {};
    }
    return read.mid(from - 1, to - from + 1);
}

std::optional<ChannelReply> channelReply(const QByteArray& read) {
    if (!read.startsWith('C')) {
        return std::nullopt;
    }
    return ChannelReply{
        replyField(read, 2, 4), replyField(read, 7, 14), replyField(read, 16, 17),
        delayFlagOf(read),      lockoutFlagOf(read),
    };
}

QByteArray latestChannelReply(const QByteArray& read) {
    // takeAnswer consumes its buffer, so the loop works on a copy and `read` can still be returned
    // whole.
    QByteArray pending = read;
    QList<QByteArray> replies;
    while (const std::optional<QByteArray> answer = takeAnswer(pending, ChannelAnswers, Arrival::Over))
        if (answer->startsWith('C'))
            replies << *answer;
    return replies.size() > 1 ? replies.last() : read;
}

QByteArray delayFlagOf(const QByteArray& read) {
    return replyField(read, 19, 20);
}

QByteArray lockoutFlagOf(const QByteArray& read) {
    return replyField(read, 21, 22);
}

bool holdsBankReply(const QByteArray& read) {
    // A return before "SB" does not count, as it belongs to something earlier in the read.
    const qsizetype start = read.indexOf("SB");
    return start >= 0 && read.indexOf('\r', start + 2) >= 0;
}

bool isTrunkIdStart(const QByteArray& read) {
    return read.startsWith("ID S");
}

QByteArray trunkIdOf(const QByteArray& read) {
    return replyField(read, 6, 11);
}

bool isTrunkIdEnd(const QByteArray& read) {
    return read.startsWith("ID E");
}

bool isRejection(const QByteArray& read) {
    return read.startsWith("NG");
}

bool endsWithReadyMarker(const QByteArray& read) {
    return read.endsWith(ReadyMarker);
}

bool beginsWithReadyMarker(const QByteArray& read) {
    return read.startsWith(ReadyMarker);
}

std::array<bool, 21> banksOn(const QByteArray& read) {
    std::array<bool, 21> on{};
    for (const char c : replyField(read, 6, static_cast<int>(read.size()))) {
        // Other characters give bank 0 and are skipped, which keeps index 0 false. "SB = ABCT\r"
        // sets 1, 2, 3 and 20.
        if (const int bank = bankFromLetter(QLatin1Char(c)); bank != 0) {
            on[bank] = true;
        }
    }
    return on;
}

QByteArray searchReportFrequency(const QByteArray& read) {
    return replyField(read, 7, 14);
}

QByteArray idSlotReplyId(const QByteArray& read) {
    // The field is seven wide to fit "0012345"; in "ICA1 000416\r" the seventh is the return,
    // which the loop chops.
    QByteArray id = replyField(read, 6, 12);
    while (!id.isEmpty() && (id.back() == ' ' || id.back() == '\r'))
        id.chop(1);
    return id;
}

std::optional<QByteArray> takeAnswer(QByteArray& pending, const AnswerForm& form, Arrival arrival) {
    qsizetype start = 0;
    while (start < pending.size() && (pending[start] == ' ' || pending[start] == '\r'))
        ++start;
    // The leftovers of the answer before are removed even when nothing is returned.
    pending.remove(0, start);
    if (pending.isEmpty())
        return std::nullopt;
    const bool hasLeastLength =
        form.unmarked ? !beginsWithMark(pending) : !form.prefix.isEmpty() && pending.startsWith(form.prefix);
    // The search starts at the last required character, so that one may itself be the return. In
    // "ICA1 00\r416\r" it starts at index 10, skips the return at 7 and finds the one at 11.
    const qsizetype end = pending.indexOf('\r', hasLeastLength ? form.leastLength - 1 : 0);
    qsizetype length = end + 1;
    if (end < 0) {
        // Without the test for a positive least length, a form that sets none would take any
        // fragment as whole at the first pause.
        const bool quietAndLong =
            arrival == Arrival::Quiet && form.leastLength > 0 && pending.size() >= form.leastLength;
        if (arrival != Arrival::Over && !quietAndLong)
            return std::nullopt;
        length = pending.size();
    }
    QByteArray answer = pending.left(length);
    pending.remove(0, length);
    return answer;
}

QByteArray takeWholeAnswers(QByteArray& pending, const AnswerForm& form, Arrival arrival) {
    QByteArray answers;
    // This ends because an answer taken holds at least one character, so `pending` shrinks with
    // each round.
    while (const std::optional<QByteArray> answer = takeAnswer(pending, form, arrival))
        answers += *answer;
    return answers;
}

} // namespace scanwright
