#include "db/text_check.h"

#include <QList>

namespace scanwright {

namespace {

bool allDigits(QStringView text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

SlotChoice typedSlot(const QString& typed, const QString& noun, int last) {
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return {};
    const QString range = QStringLiteral("Type a whole number from 1 to %1.").arg(last);
    if (!allDigits(number))
        return {std::nullopt, QStringLiteral("\"%1\" is not a %2 number. %3").arg(number, noun, range)};
    // Digits only, so the one way toInt() fails is a number too long for an int.
    bool fits = false;
    const int value = number.toInt(&fits);
    if (!fits || value < 1 || value > last)
        return {std::nullopt, QStringLiteral("There is no %1 %2. %3").arg(noun, number, range)};
    return {value, {}};
}

std::optional<QString> unstorableText(const QString& text, const QString& fieldName) {
    for (const uint c : text.toUcs4()) {
        if (c == '"')
            return QStringLiteral("The %1 holds a double quote (\"), which the data files cannot store. "
                                  "Use an apostrophe (') instead.")
                .arg(fieldName);
        if (c > 0xFF) {
            const char32_t character = c;
            const QString shown = QString::fromUcs4(&character, 1);
            const QString code = QString::number(c, 16).toUpper().rightJustified(4, u'0');
            return QStringLiteral("The %1 holds the character \"%2\" (U+%3), which the data files cannot "
                                  "store. Remove it or use another character.")
                .arg(fieldName, shown, code);
        }
    }
    return std::nullopt;
}

} // namespace scanwright
