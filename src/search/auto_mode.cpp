#include "search/auto_mode.h"

#include "link/commands.h"
#include "link/scanner_link.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

namespace scanwright {

AutoMode::AutoMode(Scanner& scanner, QObject* parent)
    : QObject(parent)
    , scanner(scanner) {
    connect(&scanner.polls().autoMode, &QTimer::timeout, this, &AutoMode::tick);
}

bool AutoMode::isOn() const {
    return scanner.polls().autoMode.isActive();
}

void AutoMode::toggle() {
    const bool on = !isOn();
    PollMode::setOn(scanner.polls().autoMode, on);
    scanner.updateDisplay(
        [on](DisplayState& shown) { shown.autoIndicator = on ? AutoIndicator::On : AutoIndicator::Off; });
}

// The trunk display and the scanning mode change in one step, so that "TRUNK MODE" is never shown. A
// transfer that keeps auto mode holds the line: its ticks rest until it has ended, rather than waiting
// in line behind it.
void AutoMode::tick() {
    if (scanner.session().isLongBusy())
        return;
    scanner.runOnLine([this](ScannerLink& line) {
        line.sendCommand(keyCommand(Key::Trunk));
        line.sendCommand(keyCommand(Key::Scan));
        PollMode& polls = scanner.polls();
        PollMode::setOn(polls.status, true);
        PollMode::setOn(polls.search, false);
        PollMode::setOn(polls.idSearch, false);
        scanner.updateDisplay([](DisplayState& shown) {
            shown.bankNameHeading.clear();
            shown.description.clear();
            shown.channel.clear();
            shown.bankName = QStringLiteral("Trunk Mode");
            shown.mode = QStringLiteral("SCANNING");
        });
    });
}

} // namespace scanwright
