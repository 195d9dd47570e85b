/*
 * Converts channel and bank numbers to their wire forms and back by arithmetic, each direction
 * checking its own range first, so input outside it gives an empty string or 0.
 */
#include "link/wire_forms.h"

namespace scanwright {

namespace {

// Banks 1 to 20 are the letters "A" to "T" on the wire.
constexpr char16_t FirstBankLetter = u'A';
constexpr char16_t LastBankLetter = FirstBankLetter + BankCount - 1;

} // namespace

QString channelOnWire(int channel) {
    if (channel < 1 || channel > ChannelCount)
        return {};
    // The remainder changes only channel 1000, which becomes 0 and is padded to "000"; 7 stays 7
    // and gives "007".
    return QStringLiteral("%1").arg(channel % ChannelCount, 3, 10, QLatin1Char('0'));
}

int channelFromWire(const QByteArray& digits) {
    if (digits.size() != 3 || !allDigits(digits))
        return 0;
    const int number = digits.toInt();
    return number == 0 ? ChannelCount : number;
}

QString bankLetter(int bank) {
    if (bank < 1 || bank > LastBankLetter - FirstBankLetter + 1) {
        return {};
    }
    return QString(QChar(FirstBankLetter + bank - 1));
}

int bankFromLetter(QChar letter) {
    const char16_t code = letter.unicode();
    if (code < FirstBankLetter || code > LastBankLetter) {
        return 0;
    }
    return code - FirstBankLetter + 1;
}

} // namespace scanwright
