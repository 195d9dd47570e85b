#pragma once

#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/searches.h"
#include "support/fake_serial_port.h"
#include "support/files.h"
#include "support/polls_on.h"
#include "support/run_to_end.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace scanwright {

// The searches on a line whose reads are scripted one by one, with a data folder of their own; the
// hit log is written only when a test asks.
struct SearchFixture {
    QTemporaryDir folder;
    Database database{folder.path()};
    FakeSerialPort* port = new FakeSerialPort;
    // The moment a search start gives the radio to refuse its limits is as short as it gets: the
    // scripted reads are there from the start.
    RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{.refusalWaitMs = 1}};
    Scanner scanner{session, database};
    Searches searches{scanner, database, 3600000};

    SearchFixture() { session.open({.port = 1, .baud = 9600}); }

    PollsOn polls() { return pollsOn(scanner.polls()); }
    void setPolls(const PollsOn& on) { scanwright::setPolls(scanner.polls(), on); }
    void show(const std::function<void(DisplayState&)>& change) { scanner.updateDisplay(change); }
    const DisplayState& display() const { return scanner.display(); }
    QString path(const QString& name) const { return folder.filePath(name); }
    // Runs the events until every operation asked of the radio has ended.
    bool finishOperations() { return scanwright::finishOperations(session); }
};

} // namespace scanwright
