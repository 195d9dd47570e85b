/*
 * Turns faceplate and keypad presses into radio commands, together with the matching changes to
 * the display, the polls and auto mode. Most presses go through Scanner::runOnLine() as a lambda
 * that sends on the line it is given and waits for no answer. A digit is submitted to the session
 * as an operation of its own, because it has to wait for the reply to "SB" before it can redraw
 * the indicators.
 */
#include "radio/front_panel_keys.h"

#include "link/commands.h"
#include "link/scanner_link.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

namespace scanwright {

namespace {

void setMode(Scanner& scanner, const QString& mode) {
    scanner.updateDisplay([&mode](DisplayState& shown) { shown.mode = mode; });
}

// Auto mode is left as it is here, unlike in search() and modeKey().
void scan(Scanner& scanner, ScannerLink& line) {
    PollMode& polls = scanner.polls();
    line.sendCommand(keyCommand(Key::Scan));
    PollMode::setOn(polls.status, true);
    PollMode::setOn(polls.search, false);
    PollMode::setOn(polls.idSearch, false);
    setMode(scanner, QStringLiteral("SCANNING"));
}

void search(Scanner& scanner, ScannerLink& line) {
    PollMode& polls = scanner.polls();
    PollMode::setOn(polls.idSearch, false);
    PollMode::setOn(polls.status, true);
    line.sendCommand(keyCommand(Key::Search));
    setMode(scanner, QStringLiteral("SEARCH MODE"));
    scanner.stopAutoMode();
}

void trunk(Scanner& scanner, ScannerLink& line) {
    line.sendCommand(keyCommand(Key::Trunk));
    scanner.updateDisplay([](DisplayState& shown) {
        shown.bankNameHeading.clear();
        shown.description.clear();
        shown.channel.clear();
        shown.bankName = QStringLiteral("Trunk Mode");
        shown.mode = QStringLiteral("TRUNK MODE");
    });
}

// MANUAL and HOLD: the key, its mode, and auto mode stopped.
void modeKey(Scanner& scanner, ScannerLink& line, Key key, const QString& mode) {
    line.sendCommand(keyCommand(key));
    setMode(scanner, mode);
    scanner.stopAutoMode();
}

void pressOnLine(Scanner& scanner, ScannerLink& line, FunctionKey key) {
    switch (key) {
    case FunctionKey::Scan:
        scan(scanner, line);
        return;
    case FunctionKey::Manual:
        modeKey(scanner, line, Key::Manual, QStringLiteral("MANUAL"));
        return;
    case FunctionKey::Hold:
        modeKey(scanner, line, Key::Hold, QStringLiteral("HOLD"));
        return;
    case FunctionKey::Search:
        search(scanner, line);
        return;
    case FunctionKey::Service:
        line.sendCommand(keyCommand(Key::Service));
        scanner.stopAutoMode();
        return;
    case FunctionKey::Trunk:
        trunk(scanner, line);
        return;
    case FunctionKey::Speed:
        line.sendCommand(keyCommand(Key::Speed));
        return;
    case FunctionKey::Data:
        line.sendCommand(keyCommand(Key::Data));
        return;
    case FunctionKey::Skip:
        line.sendCommand(keyCommand(Key::Skip));
        return;
    case FunctionKey::Delay:
        line.sendCommand(keyCommand(Key::Delay));
        return;
    case FunctionKey::Shift:
        line.sendCommand(keyCommand(Key::Shift));
        return;
    case FunctionKey::Point:
        line.sendCommand(keyCommand(Key::Point));
        return;
    case FunctionKey::Enter:
        line.sendCommand(keyCommand(Key::Enter));
        return;
    // pressFunctionKey() has already turned this key away. The case keeps the switch complete
    // without a default, so a compiler can warn when a new key is added but not handled.
    case FunctionKey::Limit:
        return;
    }
}

// A numeric key: the key, then "SB" and, after the bank settle time, the one read whose letters light
// the indicators. The status poll stays off meanwhile and comes back on however the key ends.
class BankKeyOperation : public Operation {
public:
    BankKeyOperation(Scanner& scanner, int digit)
        : scanner(scanner)
        , digit(digit) {}

protected:
    void run() override {
        PollMode::setOn(scanner.polls().status, false);
        scanner.updateDisplay([](DisplayState& shown) {
            for (QString& indicator : shown.bankIndicators)
                indicator.clear();
        });
        send(numericKeyCommand(digit));
        // Must stay between the key and "SB": text left over from the status poll would otherwise
        // be in the settle read and be decoded as bank letters.
        clearInput();
        // With Until::Settle the callback runs once bankSettleMs has passed, even with an empty
        // reply, so there is no time-out or second try to handle here.
        exchange({.command = queryBanksCommand(),
                  .until = Exchange::Until::Settle,
                  .limitMs = scanner.session().timings().bankSettleMs},
                 [this](const QByteArray& reply) {
                     scanner.decodeBankReply(reply);
                     finish();
                 });
    }
    // finish() calls this only if run() has begun, so a key cancelled in the queue leaves the poll
    // alone. It does not restore an earlier state: the poll is on afterwards even if it was off
    // before the press.
    void end(const Outcome&) override { PollMode::setOn(scanner.polls().status, true); }

private:
    Scanner& scanner;
    int digit;
};

} // namespace

void pressFunctionKey(Scanner& scanner, FunctionKey key) {
    if (key == FunctionKey::Limit)
        return;
    // The key is captured by value because the lambda may run after this function has returned,
    // once the operations ahead of it are done.
    scanner.runOnLine([&scanner, key](ScannerLink& line) { pressOnLine(scanner, line, key); });
}

void unlockAllChannels(Scanner& scanner) {
    scanner.runOnLine([](ScannerLink& line) { line.sendCommand(unlockAllCommand()); });
}

void pressBankKey(Scanner& scanner, int digit) {
    if (digit < 0 || digit > 9)
        return;
    scanner.session().submit(std::make_unique<BankKeyOperation>(scanner, digit));
}

void turnOnAllBanks(Scanner& scanner) {
    scanner.runOnLine([](ScannerLink& line) { line.sendCommand(allBanksOnCommand()); });
}

} // namespace scanwright
