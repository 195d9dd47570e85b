#include "transfer/transfer_operation.h"

#include <algorithm>

namespace scanwright {

namespace {

// More digits than any table number needs, few enough that the value fits an int.
constexpr qsizetype MaxDigits = 6;

} // namespace

TransferOperation::TransferOperation(RadioSession& session, bool isLong)
    : Operation(isLong)
    , session_(session) {}

void TransferOperation::stopAfterCurrent() {
    if (!isRunning()) {
        cancel();
        return;
    }
    stopRequested = true;
}

std::optional<int> wholeNumber(const QString& text) {
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    qsizetype zeros = 0;
    while (zeros < text.size() - 1 && text.at(zeros) == u'0')
        ++zeros;
    const QStringView digits = QStringView(text).mid(zeros);
    if (digits.size() > MaxDigits)
        return std::nullopt;
    return digits.toInt();
}

} // namespace scanwright
