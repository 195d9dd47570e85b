#include "db/text_check.h"

#include "db/channel_number.h"
#include "facts/radio_facts.h"

#include <QList>

namespace scanwright {

namespace {

constexpr char32_t LastLatin1 = 0xFF;

// Punctuation and letters that have a plain form but no decomposition that gives it.
struct PlainForm {
    char32_t character;
    const char* plain;
};
constexpr PlainForm PlainForms[] = {
    {0x2010, "-"}, {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
    {0x2018, "'"}, {0x2019, "'"},  {0x201A, "'"},  {0x201B, "'"}, {0x2032, "'"}, {0x201C, "'"}, {0x201D, "'"},
    {0x201E, "'"}, {0x201F, "'"},  {0x2033, "'"},  {0x2039, "<"}, {0x203A, ">"}, {0x2022, "*"}, {0x0141, "L"},
    {0x0142, "l"}, {0x0110, "D"},  {0x0111, "d"},  {0x0126, "H"}, {0x0127, "h"}, {0x0166, "T"}, {0x0167, "t"},
    {0x0131, "i"}, {0x0152, "OE"}, {0x0153, "oe"}, {0x0192, "f"}, {0x02C6, "^"}, {0x02DC, "~"},
};

// A character of Latin-1 as the data files take it.
QString storableLatin1(char32_t c) {
    if (c == '"')
        return QStringLiteral("'");
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return QStringLiteral(" ");
    return QString(QChar(static_cast<char16_t>(c)));
}

bool isMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// One character outside Latin-1: its plain form from the table, else its compatibility decomposition
// without accents when that is all Latin-1 ("ć" c, "ﬁ" fi, "™" TM), else "?".
QString storableBeyondLatin1(char32_t c) {
    // The table comes before the decomposition because some of its characters decompose badly:
    // U+02DC gives a space and a combining tilde, which would end up as a space instead of "~".
    for (const PlainForm& form : PlainForms)
        if (form.character == c)
            return QString::fromLatin1(form.plain);
    QString plain;
    for (const char32_t part : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4()) {
        if (isMark(part))
            continue;
        if (part > LastLatin1)
            return QStringLiteral("?");
        // A part can itself be unfit for the files: the fullwidth quotation mark U+FF02 decomposes
        // to a plain double quote, which becomes an apostrophe here.
        plain += storableLatin1(part);
    }
    // A combining mark on its own leaves nothing once marks are dropped, and "?" keeps its place
    // visible.
    return plain.isEmpty() ? QStringLiteral("?") : plain;
}

} // namespace

// With last = 20, " 07 " gives slot 7, "21" and "0" are answered with "There is no ...", and "-1"
// or "1.5" with "is not a ... number", since a sign or point is no digit.
SlotChoice typedSlot(const QString& typed, const QString& noun, int last) {
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return {};
    const QString range = QStringLiteral("Type a whole number from 1 to %1.").arg(last);
    // All three texts go into one arg() call, which fills the places in a single pass, so a "%2"
    // typed by the user is shown as typed.
    if (!allDigits(number))
        return {std::nullopt, QStringLiteral("\"%1\" is not a %2 number. %3").arg(number, noun, range)};
    // Digits only, so the one way toInt() fails is a number too long for an int.
    bool fits = false;
    const int value = number.toInt(&fits);
    if (!fits || value < 1 || value > last)
        return {std::nullopt, QStringLiteral("There is no %1 %2. %3").arg(noun, number, range)};
    return {value, {}};
}

SlotChoice typedChannelSlot(const QString& typed) {
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return {};
    const TypedChannel read = typedChannel(number);
    if (read.channel)
        return {read.channel, {}};
    const QString range = QStringLiteral("Type a whole number from 1 to %1.").arg(ChannelCount);
    // Both failures leave the slot empty; isWhole only picks the message, telling text that is no
    // whole number from a number without a channel.
    if (!read.isWhole)
        return {std::nullopt, QStringLiteral("\"%1\" is not a channel number. %2").arg(number, range)};
    return {std::nullopt, QStringLiteral("There is no channel %1. %2").arg(number, range)};
}

std::optional<QString> unstorableText(const QString& text, const QString& fieldName) {
    // Going by code points keeps a character outside the 16-bit range whole, so the message shows
    // it and its code rather than half of a surrogate pair.
    for (const uint c : text.toUcs4()) {
        if (c == '"')
            return QStringLiteral("The %1 holds a double quote (\"), which the data files cannot store. "
                                  "Use an apostrophe (') instead.")
                .arg(fieldName);
        if (c > 0xFF) {
            const char32_t character = c;
            const QString shown = QString::fromUcs4(&character, 1);
            // Padded to the usual four digits, so 0x107 is shown as U+0107; longer codes stay as
            // they are.
            const QString code = QString::number(c, 16).toUpper().rightJustified(4, u'0');
            return QStringLiteral("The %1 holds the character \"%2\" (U+%3), which the data files cannot "
                                  "store. Remove it or use another character.")
                .arg(fieldName, shown, code);
        }
    }
    return std::nullopt;
}

// The result can be longer than the input, as one character may become several: U+0153 turns into
// "oe". An "e" followed by U+0301 is composed to U+00E9 and keeps its accent, while U+0107 lies
// past Latin-1 and becomes "c".
QString storableText(QStringView text) {
    // Composed first, so that a letter followed by a combining accent is one Latin-1 letter.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QString stored;
    stored.reserve(composed.size());
    for (const char32_t c : composed.toUcs4())
        stored += c <= LastLatin1 ? storableLatin1(c) : storableBeyondLatin1(c);
    return stored;
}

} // namespace scanwright
