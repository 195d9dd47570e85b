#include "link/wire_forms.h"

namespace scanwright {

namespace {

constexpr int BankCount = 20;
constexpr int ChannelCount = 1000;
constexpr int ChannelsPerBank = 50;
constexpr int FractionDigits = 4;

// Characters 1-based from `first`, four of them, padded with zeros where the text runs out.
QString fractionFrom(const QString& typed, int first) {
    return typed.mid(first - 1, FractionDigits).leftJustified(FractionDigits, QLatin1Char('0'));
}

bool hasPoint(const QString& text) {
    return text.contains(QLatin1Char('.'));
}

bool pointAt(const QString& typed, int position) {
    return typed.size() >= position && typed.at(position - 1) == QLatin1Char('.');
}

} // namespace

QString padChannel(const QString& channel) {
    switch (channel.size()) {
    case 1:
        return QStringLiteral("00") + channel;
    case 2:
        return QStringLiteral("0") + channel;
    default:
        return channel;
    }
}

QString bankLetter(int bank) {
    if (bank < 1 || bank > BankCount) {
        return {};
    }
    return QString(QChar(u'A' + bank - 1));
}

int bankFromLetter(QChar letter) {
    const char16_t code = letter.unicode();
    if (code < u'A' || code >= u'A' + BankCount) {
        return 0;
    }
    return code - u'A' + 1;
}

// Step 2 also skips a text that step 1 gave a point: below 10 MHz ("00050000") step 1 already made
// display form ("05.0000").
QString toDisplayFrequency(const QString& frequency) {
    QString text = frequency;
    if (text.startsWith(QLatin1String("00")) && !hasPoint(text)) {
        text = text.mid(2, 2) + QLatin1Char('.') + text.right(4);
    }
    if (text.startsWith(QLatin1Char('0')) && !hasPoint(text)) {
        text = text.mid(1, 3) + QLatin1Char('.') + text.right(4);
    }
    return text;
}

QString toRadioFrequency(const QString& typed) {
    QString radio;
    if (pointAt(typed, 3)) {
        radio = QStringLiteral("00") + typed.left(2) + fractionFrom(typed, 4);
    }
    if (pointAt(typed, 4)) {
        radio = QStringLiteral("0") + typed.left(3) + fractionFrom(typed, 5);
    }
    if (pointAt(typed, 5)) {
        radio = typed;
    }
    return radio;
}

int bankOfChannel(int channel) {
    if (channel < 1 || channel > ChannelCount) {
        return 0;
    }
    return (channel - 1) / ChannelsPerBank + 1;
}

} // namespace scanwright
