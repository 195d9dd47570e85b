/*
 * Builds the text of radio commands and sends nothing itself. Commands with arguments join a fixed
 * prefix to text converted by wire(), while key commands start from keyCommand() and may add a
 * digit, a bank or a suffix. No state is kept, so the order of calls matters only to the radio.
 */
#include "link/commands.h"

namespace scanwright {

namespace {

// A character outside Latin-1 does not survive this conversion, so arguments should be plain
// letters and digits.
QByteArray wire(const QString& text) {
    return text.toLatin1();
}

} // namespace

QByteArray keyCommand(Key key) {
    // The enum's value is what goes on the wire: renumbering Key would change the commands sent.
    return "KEY" + QByteArray::number(static_cast<int>(key)).rightJustified(2, '0');
}

QByteArray numericKeyCommand(int digit) {
    // Callers get an empty array here, not a command; pressBankKey() refuses such digits
    // beforehand.
    if (digit < 0 || digit > 9) {
        return {};
    }
    return keyCommand(Key::Numeric) + ' ' + QByteArray::number(digit);
}

QByteArray bankEntryCommand(int bank) {
    return keyCommand(Key::Numeric) + ' ' + QByteArray::number(bank);
}

QByteArray trunkProgramKeyCommand() {
    return keyCommand(Key::Trunk) + 'H';
}

QByteArray queryBanksCommand() {
    return "SB";
}

QByteArray allBanksOnCommand() {
    return "SB ABCDEFGHIJKLMNOPQRST";
}

QByteArray unlockAllCommand() {
    return "LOF";
}

QByteArray trunkIdReportsOnCommand() {
    return "IDN";
}

QByteArray reportsOnCommand() {
    return "QUN";
}

QByteArray reportsOffCommand() {
    return "QUF";
}

QByteArray currentChannelCommand() {
    return "MA";
}

QByteArray selectChannelCommand(const QString& ccc) {
    return "MA" + wire(ccc);
}

QByteArray programChannelCommand(const QString& ccc, const QString& frequency) {
    return "PM" + wire(ccc) + ' ' + wire(frequency);
}

QByteArray trunkTypeCommand(const QString& letter, const QString& type) {
    return "TR " + wire(letter) + ' ' + wire(type);
}

QByteArray priorityChannelCommand(const QString& letter, const QString& ccc) {
    return "PC " + wire(letter) + wire(ccc);
}

QByteArray tuneCommand(const QString& frequency) {
    return "RF" + wire(frequency);
}

QByteArray lowerLimitCommand(const QString& frequency) {
    return "LL" + wire(frequency);
}

QByteArray upperLimitCommand(const QString& frequency) {
    return "LU" + wire(frequency);
}

QByteArray askTrunkIdCommand(const QString& list, const QString& slot) {
    return "IC " + wire(list) + wire(slot);
}

QByteArray writeTrunkIdCommand(const QString& list, const QString& slot, const QString& id) {
    return askTrunkIdCommand(list, slot) + ' ' + wire(id);
}

QByteArray searchAnswerCommand() {
    return "WI";
}

QString idSlotDigit(int position) {
    if (position < 1 || position > 10) {
        // Without this check position 20 would also give "0" and pass for position 10.
        return {};
    }
    return QString::number(position % 10);
}

} // namespace scanwright
