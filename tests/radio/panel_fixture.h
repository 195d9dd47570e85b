/*
 * Stands a scanner up on a fake serial line, so that a test can press keys, poll and read the
 * display without a radio. The fixture opens the session on port 1 as it is built; a test then
 * acts through the scanner, runs the waiting events with finishOperations, and looks at the port,
 * the polls or the display.
 */
#pragma once

#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "support/fake_serial_port.h"
#include "support/polls_on.h"
#include "support/printers.h"
#include "support/run_to_end.h"

#include <memory>
#include <ostream>

namespace scanwright {

// GoogleTest finds this through the namespace of DisplayState and prints it when a comparison
// fails. Banks count from 1 and an empty indicator is dark, so with banks 2 and 7 lit the text
// ends in "banks lit 2 7}".
inline void PrintTo(const DisplayState& s, std::ostream* out) {
    *out << "{channel \"" << s.channel.toStdString() << "\", frequency \"" << s.frequency.toStdString()
         << "\", description \"" << s.description.toStdString() << "\", bank name \""
         << s.bankName.toStdString() << "\", mode \"" << s.mode.toStdString() << "\", heading \""
         << s.bankNameHeading.toStdString() << "\", auto indicator " << static_cast<int>(s.autoIndicator)
         << ", banks lit";
    for (int bank = 1; bank <= DisplayState::Banks; ++bank)
        if (!s.bankIndicators[bank].isEmpty())
            *out << ' ' << s.bankIndicators[bank].toStdString();
    *out << "}";
}

// A scanner on a fake line whose answers wait before each write returns, with a short bank settle.
struct PanelFixture {
    Database database{QStringLiteral("/nonexistent")};
    // The session owns the port; this pointer only reaches it for scripting, and it must stay
    // declared before the session, which takes it while being built.
    FakeSerialPort* port = new FakeSerialPort;
    RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{.bankSettleMs = 20}};
    Scanner scanner{session, database};

    PanelFixture() {
        // Set before the session opens port 1; the messages the tests expect name this device.
        qputenv("SCANWRIGHT_PORT1", "/dev/fake1");
        port->setDelivery(FakeSerialPort::Delivery::Immediate);
        session.open({.port = 1, .baud = 9600});
    }

    // Runs the events until every operation asked for has ended.
    bool finishOperations() { return scanwright::finishOperations(session); }

    PollsOn polls() { return pollsOn(scanner.polls()); }

    void setPolls(const PollsOn& on) { scanwright::setPolls(scanner.polls(), on); }

    // A display in the middle of a search, every field filled so that a change shows.
    static DisplayState busyDisplay(AutoIndicator indicator = AutoIndicator::On) {
        DisplayState s;
        s.channel = QStringLiteral("012");
        s.frequency = QStringLiteral("462.5925");
        s.description = QStringLiteral("County dispatch");
        s.bankName = QStringLiteral("Police");
        s.delayLockout = QStringLiteral("DELAY");
        s.mode = QStringLiteral("Search Mode");
        s.caption = QStringLiteral("Scanwright 2052 For Windows");
        s.autoIndicator = indicator;
        for (int bank : {2, 7, 19})
            s.bankIndicators[bank] = QString::number(bank);
        return s;
    }

    void show(const DisplayState& state) {
        scanner.updateDisplay([&state](DisplayState& shown) { shown = state; });
    }
};

} // namespace scanwright
