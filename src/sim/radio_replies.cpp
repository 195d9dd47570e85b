/*
 * Puts together the radio's answers and reports as fixed-position text, from values the caller
 * supplies and without any state of its own. Padding keeps the fields in place, but nothing is
 * cut, so the inputs must already fit their widths. The search and talk-start reports carry the
 * ready marker themselves; a channel reply does not, because it also answers commands, and the
 * scan steps append the marker to it.
 */
#include "sim/radio_replies.h"

namespace scanwright::radio_replies {

QByteArray channelNumber(int number) {
    // The remainder turns 1000 into 0 and leaves the other channel numbers alone: 7 gives "007",
    // 1000 gives "000".
    return QByteArray::number(number % ChannelCount).rightJustified(3, '0');
}

QByteArray frequencyText(std::int64_t frequency) {
    return QByteArray::number(static_cast<qlonglong>(frequency)).rightJustified(RadioFormDigits, '0');
}

char bankLetter(int bank) {
    // Bank 1 gives 'A' and bank 20 gives 'T'; the range is not checked here.
    return static_cast<char>('A' + bank - 1);
}

// Each word is five characters wide, which keeps the carriage return at position 34. Search and
// Trunk have no word of their own and read as "MANU ".
static QByteArray modeWord(RadioMode mode) {
    switch (mode) {
    case RadioMode::Scan:
        return "SCAN ";
    case RadioMode::Hold:
        return "HOLD ";
    default:
        return "MANU ";
    }
}

QByteArray channel(int number, const RadioChannel& channel, bool priority, RadioMode mode) {
    // The frequency goes in as stored, so it must already have eight characters. The pieces then
    // add up to 14, 17, 20, 22, 26, 27 and finally 34 characters.
    QByteArray reply = "C" + channelNumber(number) + "  " + channel.frequency;
    reply += channel.trunk ? " TN" : " TF";
    reply += channel.delay ? " DN" : " DF";
    reply += channel.lockedOut ? "DN" : "DF";
    reply += priority ? " PN " : " PF ";
    reply += bankLetter(bankOfChannel(number));
    reply += " " + modeWord(mode) + "\r";
    return reply;
}

QByteArray banks(const std::array<bool, BankCount + 1>& on) {
    QByteArray reply = "SB   ";
    // Starts at 1 because index 0 stands for no bank. With all banks off the reply is still "SB",
    // three blanks and the carriage return.
    for (int bank = 1; bank <= BankCount; ++bank) {
        if (on[static_cast<std::size_t>(bank)]) {
            reply += bankLetter(bank);
        }
    }
    return reply + "\r";
}

QByteArray idSlot(char list, int slot, const QByteArray& id) {
    // The explicit QByteArray makes + append the list letter; on a bare literal it would be
    // pointer arithmetic. Slot 10 becomes digit '0', and an empty ID becomes six blanks, so the
    // length stays eleven.
    return QByteArray("IC") + list + static_cast<char>('0' + slot % 10) + " " + id.leftJustified(6, ' ');
}

QByteArray searchHit(std::int64_t frequency) {
    return "SRCH  " + frequencyText(frequency) + "\r" + readyMarker;
}

QByteArray talkStart(const QByteArray& id) {
    return "ID S " + id + "\r" + readyMarker;
}

QByteArray talkEnd() {
    return "ID E\r";
}

QByteArray rejection() {
    return "NG\r";
}

} // namespace scanwright::radio_replies
