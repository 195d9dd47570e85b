/*
 * Converts channel and bank numbers to their wire forms and back, answering an empty string or 0
 * for input out of range.
 */
#include "link/wire_forms.h"

#include <algorithm>

namespace scanwright {

namespace {

// Banks 1 to 20 are the letters "A" to "T" on the wire.
constexpr char16_t FirstBankLetter = u'A';
constexpr char16_t LastBankLetter = u'T';
constexpr int ChannelCount = 1000;
constexpr int ChannelsPerBank = 50;

} // namespace

QString channelOnWire(int channel) {
    if (channel < 1 || channel > 1000)
        return {};
    // The remainder turns 1000 into 0, padded to "000"; 7 becomes "007".
    return QStringLiteral("%1").arg(channel % 1000, 3, 10, QLatin1Char('0'));
}

int channelFromWire(const QByteArray& digits) {
    // Digits are checked one by one because toInt alone would also accept a sign or blanks, as in
    // "+12".
    if (digits.size() != 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = digits.toInt();
    return number == 0 ? 1000 : number;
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

int bankOfChannel(int channel) {
    if (channel < 1 || channel > ChannelCount) {
        return 0;
    }
    // Subtracting one first keeps the last channel in its bank: 50 gives 49 / 50 + 1 = 1, and 51
    // gives 50 / 50 + 1 = 2.
    return (channel - 1) / ChannelsPerBank + 1;
}

} // namespace scanwright
