/*
 * Turns key presses into radio commands and the matching changes to the display, the polls and
 * auto mode. pressFunctionKey() picks what a function key does, from sending a bare key code to
 * switching polls and the mode shown. Bank digits take another path, as they need an answer from
 * the radio: pressBankKey() queues them and runBankKey() carries out one exchange at a time.
 */
#include "link/front_panel_keys.h"

#include "link/commands.h"
#include "link/scanner.h"
#include "link/scanner_link.h"

#include <QPointer>

namespace scanwright {

namespace {

void setMode(Scanner& scanner, const QString& mode) {
    scanner.updateDisplay([&mode](DisplayState& shown) { shown.mode = mode; });
}

// Status polling takes over from the two search polls. Auto mode is not stopped here, unlike in
// search() and modeKey().
void scan(Scanner& scanner) {
    PollMode& polls = scanner.polls();
    scanner.link().sendCommand(keyCommand(Key::Scan));
    PollMode::setOn(polls.status, true);
    PollMode::setOn(polls.search, false);
    PollMode::setOn(polls.idSearch, false);
    setMode(scanner, QStringLiteral("SCANNING"));
}

void search(Scanner& scanner) {
    PollMode& polls = scanner.polls();
    PollMode::setOn(polls.idSearch, false);
    PollMode::setOn(polls.status, true);
    scanner.link().sendCommand(keyCommand(Key::Search));
    setMode(scanner, QStringLiteral("SEARCH MODE"));
    scanner.stopAutoMode();
}

void trunk(Scanner& scanner) {
    scanner.link().sendCommand(keyCommand(Key::Trunk));
    scanner.updateDisplay([](DisplayState& shown) {
        // These texts belong to the channel shown before and would otherwise stay on display
        // beside the trunk mode.
        shown.bankNameHeading.clear();
        shown.description.clear();
        shown.channel.clear();
        shown.bankName = QStringLiteral("Trunk Mode");
        shown.mode = QStringLiteral("TRUNK MODE");
    });
}

// MANUAL and HOLD: the key, its mode, and auto mode stopped.
void modeKey(Scanner& scanner, Key key, const QString& mode) {
    scanner.link().sendCommand(keyCommand(key));
    setMode(scanner, mode);
    scanner.stopAutoMode();
}

void sendKey(Scanner& scanner, Key key) {
    scanner.link().sendCommand(keyCommand(key));
}

// One numeric key, start to end. Returns false when the scanner went away during the wait.
bool runBankKey(Scanner& scanner, int digit) {
    ScannerLink& link = scanner.link();
    // Status polls pause so that their replies do not mix with the bank reply awaited below.
    PollMode::setOn(scanner.polls().status, false);
    scanner.updateDisplay([](DisplayState& shown) {
        for (QString& indicator : shown.bankIndicators)
            indicator.clear();
    });
    link.sendCommand(numericKeyCommand(digit));
    // Input is dropped after the key and before the query, so that older bytes are not taken for
    // the start of the bank reply.
    link.clearInput();
    link.sendCommand(queryBanksCommand());
    // Other events can run during the wait and may destroy the scanner. The QPointer then turns
    // null, and neither `scanner` nor `link` may be touched again.
    const QPointer<Scanner> alive(&scanner);
    link.settle(link.timings().bankSettleMs);
    if (!alive)
        return false;
    scanner.decodeBankReply(link.readReply());
    PollMode::setOn(scanner.polls().status, true);
    return true;
}

} // namespace

void pressFunctionKey(Scanner& scanner, FunctionKey key) {
    switch (key) {
    case FunctionKey::Scan:
        scan(scanner);
        return;
    case FunctionKey::Manual:
        modeKey(scanner, Key::Manual, QStringLiteral("MANUAL"));
        return;
    case FunctionKey::Hold:
        modeKey(scanner, Key::Hold, QStringLiteral("HOLD"));
        return;
    case FunctionKey::Search:
        search(scanner);
        return;
    case FunctionKey::Service:
        sendKey(scanner, Key::Service);
        scanner.stopAutoMode();
        return;
    case FunctionKey::Trunk:
        trunk(scanner);
        return;
    case FunctionKey::Speed:
        sendKey(scanner, Key::Speed);
        return;
    case FunctionKey::Data:
        sendKey(scanner, Key::Data);
        return;
    case FunctionKey::Skip:
        sendKey(scanner, Key::Skip);
        return;
    case FunctionKey::Delay:
        sendKey(scanner, Key::Delay);
        return;
    case FunctionKey::Shift:
        sendKey(scanner, Key::Shift);
        return;
    case FunctionKey::Point:
        sendKey(scanner, Key::Point);
        return;
    case FunctionKey::Enter:
        sendKey(scanner, Key::Enter);
        return;
    // Key has no code for this one, so nothing is sent.
    case FunctionKey::Limit:
        return;
    }
}

void unlockAllChannels(Scanner& scanner) {
    scanner.link().sendCommand(unlockAllCommand());
}

void pressBankKey(Scanner& scanner, int digit) {
    if (digit < 0 || digit > 9)
        return;
    Scanner::BankKeyQueue& queue = scanner.bankKeyQueue();
    queue.digits.append(digit);
    // A digit pressed while runBankKey() waits arrives here in a nested call. It is left in the
    // queue for the outer loop: with 3 in progress, a 5 returns at once and runs after 3 has its
    // reply.
    if (queue.running)
        return;
    queue.running = true;
    while (!queue.digits.isEmpty()) {
        // The queue went with the scanner: nothing is left to run or to reset.
        if (!runBankKey(scanner, queue.digits.takeFirst()))
            return;
    }
    // Reached only with the queue empty and the scanner still there, so the next digit starts a
    // new loop.
    queue.running = false;
}

void turnOnAllBanks(Scanner& scanner) {
    scanner.link().sendCommand(allBanksOnCommand());
}

} // namespace scanwright
