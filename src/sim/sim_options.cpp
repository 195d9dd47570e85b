/*
 * Turns option names into enum values, and faults back into names, and reshapes finished replies.
 * The lookups walk small tables and compare names exactly, case included; an unknown name gives
 * nullopt. The reshaping functions keep no changing state, so the same reply and variant give the
 * same bytes.
 */
#include "sim/sim_options.h"

#include <array>
#include <utility>

namespace scanwright {

namespace {

const std::array<std::pair<Fault, const char*>, 6> faultNames = {{{Fault::None, "none"},
                                                                  {Fault::NoAnswer, "no-answer"},
                                                                  {Fault::Rejection, "ng"},
                                                                  {Fault::Garbage, "garbage"},
                                                                  {Fault::SplitReplies, "split"},
                                                                  {Fault::DropLine, "drop"}}};

const std::array<std::pair<Answers, const char*>, 4> answerNames = {
    {{Answers::Exact, "exact"}, {Answers::Cr, "cr"}, {Answers::Long, "long"}, {Answers::Pieces, "pieces"}}};

// What a long channel reply carries past character 33: the radio's own, never read by the program.
constexpr char LongTail[] = " 0123456789 ABCDEFGH";

} // namespace

std::optional<Answers> answersFromName(const QString& name) {
    for (const auto& [answers, text] : answerNames) {
        if (name == QLatin1String(text)) {
            return answers;
        }
    }
    return std::nullopt;
}

QByteArray shapedAnswer(const QByteArray& answer, Answers answers, int variant) {
    if (answers == Answers::Exact || answer.isEmpty()) {
        return answer;
    }
    QByteArray shaped = answer;
    // An ID slot reply of 11 characters becomes 12 here; a reply that already ends with a carriage
    // return stays as it is.
    if (!shaped.endsWith('\r')) {
        shaped += '\r';
    }
    // Testing index 33 and not the end also accepts a channel reply that is followed by the ready
    // marker.
    const bool channelReply = shaped.startsWith('C') && shaped.size() >= 34 && shaped[33] == '\r';
    if (answers != Answers::Cr && channelReply) {
        // The tail has 20 characters, so variants 0, 1, 2 and 3 add 1, 8, 15 and 2. As 7 and 20
        // share no factor, 20 successive variants give 20 different lengths. The variant must not
        // be negative, or the length could fall below 1.
        const int extra = 1 + (variant * 7) % (int(sizeof LongTail) - 1);
        shaped.insert(33, QByteArray(LongTail, extra));
    }
    return shaped;
}

std::optional<Fault> faultFromName(const QString& name) {
    for (const auto& [fault, text] : faultNames) {
        if (name == QLatin1String(text)) {
            return fault;
        }
    }
    return std::nullopt;
}

QString faultName(Fault fault) {
    for (const auto& [each, text] : faultNames) {
        if (each == fault) {
            return QString::fromLatin1(text);
        }
    }
    return {};
}

QByteArray garbled(const QByteArray& reply) {
    // None of these bytes is a carriage return, so no cut of the repeated pattern can end with the
    // ready marker. A reply of 10 bytes gets all eight and then the first two again.
    static const QByteArray noise("\xfe#\x7f~%?*\x1b", 8);
    QByteArray result(reply.size(), '\0');
    for (qsizetype i = 0; i < result.size(); ++i) {
        result[i] = noise[i % noise.size()];
    }
    return result;
}

} // namespace scanwright
