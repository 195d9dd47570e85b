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

} // namespace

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
    static const QByteArray noise("\xfe#\x7f~%?*\x1b", 8);
    QByteArray result(reply.size(), '\0');
    for (qsizetype i = 0; i < result.size(); ++i) {
        result[i] = noise[i % noise.size()];
    }
    return result;
}

} // namespace scanwright
