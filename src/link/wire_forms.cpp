#include "link/wire_forms.h"

#include "link/radio_frequency.h"

#include <algorithm>

namespace scanwright {

namespace {

constexpr int BankCount = 20;
constexpr int ChannelCount = 1000;
constexpr int ChannelsPerBank = 50;
constexpr int FractionDigits = 4;
constexpr int RadioFormDigits = 8;
// The radio's form counts in units of 100 Hz: 10000 to the megahertz.
constexpr qint64 UnitsPerMegahertz = 10000;
constexpr qint64 FirstFourDigitUnits = 1000 * UnitsPerMegahertz;

bool hasPoint(const QString& text) {
    return text.contains(QLatin1Char('.'));
}

// Decimal digits 0 to 9 only: a digit of another script is no digit on the wire.
bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString channelOnWire(int channel) {
    if (channel < 1 || channel > 1000)
        return {};
    return QStringLiteral("%1").arg(channel % 1000, 3, 10, QLatin1Char('0'));
}

int channelFromWire(const QByteArray& digits) {
    if (digits.size() != 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = digits.toInt();
    return number == 0 ? 1000 : number;
}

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
    return readFrequencyEntry(typed).radioForm;
}

QString toTypedFrequency(const QString& radio) {
    if (radio.size() != RadioFormDigits || !allDigits(radio))
        return {};
    const qint64 units = radio.toLongLong();
    if (units == 0)
        return {};
    if (units >= FirstFourDigitUnits)
        return radio.left(4) + QLatin1Char('.') + radio.right(FractionDigits);
    return toDisplayFrequency(radio);
}

int bankOfChannel(int channel) {
    if (channel < 1 || channel > ChannelCount) {
        return 0;
    }
    return (channel - 1) / ChannelsPerBank + 1;
}

} // namespace scanwright
