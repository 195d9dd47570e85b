// How the simulated radio takes each command; the command set is described in simulated_radio.h.
#include "sim/simulated_radio.h"

#include "sim/radio_replies.h"

namespace scanwright {

namespace replies = radio_replies;

namespace {

// Checks only the form, the length and the digits, not whether the radio covers the frequency.
bool isFrequency(const QByteArray& text) {
    return text.size() == RadioFormDigits && allDigits(text);
}

// "001".."999", and "000" for channel 1000; 0 for anything else.
int channelFromDigits(const QByteArray& digits) {
    if (digits.size() != 3 || !allDigits(digits)) {
        return 0;
    }
    // "000" gives 0, which stands for the last channel. That leaves 0 free as the mark of a
    // malformed number.
    const int number = digits.toInt();
    return number == 0 ? ChannelCount : number;
}

// "A".."T" as 1..20; 0 for anything else.
int bankFromLetter(char letter) {
    return letter >= 'A' && letter <= 'T' ? letter - 'A' + 1 : 0;
}

} // namespace

// An empty result means the command was taken without an answer, and PtyRadio then sends nothing.
// The order of the tests matters: "MA" and "SB" alone are questions, and "MA" has to be caught
// before its prefix test, or selectChannel would reject the missing digits.
QByteArray SimulatedRadio::handleCommand(const QByteArray& command) {
    if (command.isEmpty()) {
        return {};
    }
    if (command == "MA") {
        return currentChannelReply();
    }
    if (command.startsWith("MA")) {
        return selectChannel(command.mid(2));
    }
    if (command.startsWith("KEY")) {
        return pressKey(command.mid(3));
    }
    if (command == "SB") {
        return bankReply();
    }
    // The space belongs to the prefix, so "SB " with no letters after it reaches setBanks as an
    // empty list and turns all banks off.
    if (command.startsWith("SB ")) {
        return setBanks(command.mid(3));
    }
    if (command.startsWith("PM")) {
        return programChannel(command.mid(2));
    }
    if (command.startsWith("TR ")) {
        return setTrunkType(command.mid(3));
    }
    if (command.startsWith("PC ")) {
        return setPriorityChannel(command.mid(3));
    }
    if (command.startsWith("RF")) {
        return tune(command.mid(2));
    }
    if (command.startsWith("LL")) {
        return setLimit(lowerSearchLimit, command.mid(2));
    }
    if (command.startsWith("LU")) {
        return setLimit(upperSearchLimit, command.mid(2));
    }
    if (command.startsWith("IC ")) {
        return trunkIdSlot(command.mid(3));
    }
    if (command == "LOF") {
        for (RadioChannel& each : channels) {
            each.lockedOut = false;
        }
        searchLockouts.clear();
        return {};
    }
    if (command == "QUN" || command == "QUF") {
        reports = command == "QUN";
        return {};
    }
    if (command == "IDN" || command == "IDF") {
        idReports = command == "IDN";
        return {};
    }
    // Outside a search this is no error: the radio stays silent instead of rejecting it.
    if (command == "WI") {
        return radioMode == RadioMode::Search ? searchStep() : QByteArray();
    }
    return replies::rejection();
}

QByteArray SimulatedRadio::currentChannelReply() const {
    return onMemoryChannel() ? channelReply(channelNumber) : replies::rejection();
}

QByteArray SimulatedRadio::bankReply() const {
    return replies::banks(banks);
}

// The number is checked before anything changes, so a rejected command leaves the mode and the
// channel as they were.
QByteArray SimulatedRadio::selectChannel(const QByteArray& digits) {
    const int number = channelFromDigits(digits);
    if (number == 0) {
        return replies::rejection();
    }
    enterMode(RadioMode::Manual);
    channelNumber = number;
    return channelReply(number);
}

// Every key but a number key ends a SHIFT; every key but the ones of the trunk programming
// sequence ends that sequence.
QByteArray SimulatedRadio::pressKey(const QByteArray& key) {
    // Comes before the code below that resets `shift`, because pressNumberKey still needs to know
    // whether SHIFT was pressed.
    if (key.startsWith("02 ")) {
        return pressNumberKey(key.mid(3));
    }
    // Holding the key starts the trunk programming sequence from any state. Bank 0 means that none
    // has been entered yet.
    if (key == "13H") {
        shift = false;
        programming = TrunkProgramming::BankEntry;
        programmingBank = 0;
        return {};
    }
    // Leaves two-digit codes 00 to 14. "02" alone is refused because a number key must name its
    // number, and a refused key ends neither SHIFT nor the sequence.
    if (key.size() != 2 || !allDigits(key) || key.toInt() > 14 || key == "02") {
        return replies::rejection();
    }
    const int code = key.toInt();
    shift = code == 14;
    // Confirms only once a bank has been entered; without one, the key falls through and ends the
    // sequence. While the state is Confirmed, programChannel marks the channels it stores as
    // trunked.
    if (code == 4 && programming == TrunkProgramming::BankEntry && programmingBank != 0) {
        programming = TrunkProgramming::Confirmed;
        return {};
    }
    // During the sequence this key only leaves it; the same key enters trunk mode when no sequence
    // is running.
    if (code == 13 && programming != TrunkProgramming::Off) {
        programming = TrunkProgramming::Off;
        return {};
    }
    programming = TrunkProgramming::Off;
    switch (code) {
    case 0:
        enterMode(RadioMode::Scan);
        break;
    case 1:
        enterMode(RadioMode::Manual);
        break;
    case 5:
        priority = !priority;
        break;
    case 6:
        lockOut();
        break;
    case 7:
        // The check keeps a second press from storing Hold as the held mode. The mode is set
        // directly, since enterMode would clear `tuned` and `talking`, which a hold must keep.
        if (radioMode != RadioMode::Hold) {
            heldMode = radioMode;
            radioMode = RadioMode::Hold;
        }
        break;
    case 8:
    case 9:
    case 10:
        pressSearchKey(code);
        break;
    case 11:
        alert = !alert;
        break;
    case 12:
        if (onMemoryChannel()) {
            RadioChannel& current = channels[static_cast<std::size_t>(channelNumber)];
            current.delay = !current.delay;
        }
        break;
    case 13:
        enterMode(RadioMode::Trunk);
        break;
    default: // 3 ".", 4 "E" and 14 SHIFT change nothing on their own
        break;
    }
    return {};
}

// SEARCH while trunk tracking (held or not) searches the system's talk groups: the radio stays in
// trunk mode and goes on reporting IDs. Otherwise the keys search the frequencies between the limits.
void SimulatedRadio::pressSearchKey(int code) {
    // A held radio is judged by the mode it was held in, so this key also releases a hold on trunk
    // tracking. enterMode is bypassed there to leave `talking` as it is.
    const RadioMode effective = radioMode == RadioMode::Hold ? heldMode : radioMode;
    if (code == 9 && effective == RadioMode::Trunk) {
        radioMode = RadioMode::Trunk;
        return;
    }
    searchDown = code == 8;
    enterMode(RadioMode::Search);
}

// One digit is a key press: "3" is bank 3, "0" is bank 10, and after SHIFT they are 13 and 20. Two
// digits name the bank outright, so "13" is bank 13 with or without SHIFT, and "00" is rejected.
QByteArray SimulatedRadio::pressNumberKey(const QByteArray& number) {
    if (number.isEmpty() || number.size() > 2 || !allDigits(number)) {
        return replies::rejection();
    }
    int bank = number.toInt();
    if (number.size() == 1) {
        bank = (bank == 0 ? 10 : bank) + (shift && programming == TrunkProgramming::Off ? 10 : 0);
    }
    shift = false;
    if (bank < 1 || bank > BankCount) {
        return replies::rejection();
    }
    // During the sequence the number picks the bank to program and toggles nothing. Even after a
    // confirmation it returns to BankEntry, so the new bank must be confirmed again.
    if (programming != TrunkProgramming::Off) {
        programming = TrunkProgramming::BankEntry;
        programmingBank = bank;
        return {};
    }
    toggleBank(bank);
    return {};
}

// The bank number is the index, so it must lie in 1 to BankCount; entry 0 stands for no bank.
void SimulatedRadio::toggleBank(int bank) {
    banks[static_cast<std::size_t>(bank)] = !banks[static_cast<std::size_t>(bank)];
}

// A memory channel takes precedence. Otherwise a search, held or running, locks out its current
// position, where 0 means it has none yet.
void SimulatedRadio::lockOut() {
    const RadioMode effective = radioMode == RadioMode::Hold ? heldMode : radioMode;
    if (onMemoryChannel()) {
        channels[static_cast<std::size_t>(channelNumber)].lockedOut = true;
    } else if (effective == RadioMode::Search && searchPosition > 0) {
        searchLockouts.push_back(searchPosition);
    }
}

// Clears what belonged to the mode before, so a caller that needs `tuned` must set it afterwards.
// The trunk programming sequence is not touched: only keys move it on or end it.
void SimulatedRadio::enterMode(RadioMode mode) {
    radioMode = mode;
    tuned = false;
    talking = false;
}

// The letters are the whole new set, not a change to the old one: "AC" leaves only banks 1 and 3
// on. They are gathered in a local array first, so one bad letter leaves the banks as they were.
QByteArray SimulatedRadio::setBanks(const QByteArray& letters) {
    std::array<bool, BankCount + 1> on{};
    for (char letter : letters) {
        const int bank = bankFromLetter(letter);
        if (bank == 0) {
            return replies::rejection();
        }
        on[static_cast<std::size_t>(bank)] = true;
    }
    banks = on;
    return {};
}

// Takes "001 01519550" to store a frequency and "001 " to clear the channel; "001" without the
// space is rejected. The size is tested before argument[3] is read.
QByteArray SimulatedRadio::programChannel(const QByteArray& argument) {
    const int number = channelFromDigits(argument.left(3));
    const QByteArray frequency = argument.mid(4);
    const bool clears = frequency.isEmpty();
    if (number == 0 || argument.size() < 4 || argument[3] != ' ' || (!clears && !isFrequency(frequency))) {
        return replies::rejection();
    }
    RadioChannel& target = channels[static_cast<std::size_t>(number)];
    // Only the frequency and the trunk mark are replaced; the channel's lockout and delay stay.
    target.frequency = clears ? NoFrequency.toLatin1() : frequency;
    target.trunk = !clears && programming == TrunkProgramming::Confirmed;
    return {};
}

// Expects a bank letter, a space and a digit from 0 to 6: "C 4" stores 4 for bank 3.
QByteArray SimulatedRadio::setTrunkType(const QByteArray& argument) {
    if (argument.size() != 3 || bankFromLetter(argument[0]) == 0 || argument[1] != ' ' || argument[2] < '0' ||
        argument[2] > '6') {
        return replies::rejection();
    }
    trunkTypes[static_cast<std::size_t>(bankFromLetter(argument[0]))] = argument[2] - '0';
    return {};
}

// The bank letter and the channel digits follow each other without a space: "B105" makes channel
// 105 the priority channel of bank 2.
QByteArray SimulatedRadio::setPriorityChannel(const QByteArray& argument) {
    const int bank = argument.isEmpty() ? 0 : bankFromLetter(argument[0]);
    const int number = channelFromDigits(argument.mid(1));
    if (bank == 0 || number == 0) {
        return replies::rejection();
    }
    priorityChannels[static_cast<std::size_t>(bank)] = number;
    return {};
}

QByteArray SimulatedRadio::tune(const QByteArray& frequency) {
    if (!isFrequency(frequency)) {
        return replies::rejection();
    }
    enterMode(RadioMode::Manual);
    // Has to follow enterMode, which clears the flag.
    tuned = true;
    tunedTo = frequency;
    return {};
}

// Serves both limits: the caller passes the one to replace. Position 0 drops the place reached
// under the old limits, so lockOut has no search frequency to lock out until the search has a
// position again.
QByteArray SimulatedRadio::setLimit(QByteArray& limit, const QByteArray& frequency) {
    if (!isFrequency(frequency)) {
        return replies::rejection();
    }
    limit = frequency;
    searchPosition = 0;
    return {};
}

// Two characters read a slot, more write it: "C5" asks for slot 5 of list C, "C5 1234" stores 1234
// there, and "C5 " empties it.
QByteArray SimulatedRadio::trunkIdSlot(const QByteArray& argument) {
    const char list = argument.isEmpty() ? '\0' : argument[0];
    if (argument.size() < 2 || list < 'A' || list >= 'A' + IdListCount || argument[1] < '0' ||
        argument[1] > '9') {
        return replies::rejection();
    }
    // The digit 0 names the last slot, so slots count from 1 while the lists count from 0.
    const int slot = argument[1] == '0' ? IdSlotCount : argument[1] - '0';
    QByteArray& stored = idLists[static_cast<std::size_t>(list - 'A')][static_cast<std::size_t>(slot)];
    if (argument.size() == 2) {
        return replies::idSlot(list, slot, stored);
    }
    const QByteArray id = argument.mid(3);
    // Beyond two characters argument[2] exists, so it can be read here. The ID is held to six
    // characters but not checked for digits.
    if (argument[2] != ' ' || id.size() > 6) {
        return replies::rejection();
    }
    stored = id;
    return {};
}

} // namespace scanwright
