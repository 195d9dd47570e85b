#pragma once

#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/searches.h"
#include "support/scripted_port.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace scanwright {

// Which of the four polls run.
struct PollsOn {
    bool status = false;
    bool search = false;
    bool idSearch = false;
    bool autoMode = false;
    bool operator==(const PollsOn&) const = default;
};

inline void PrintTo(const PollsOn& p, std::ostream* out) {
    *out << "{status " << p.status << ", search " << p.search << ", idSearch " << p.idSearch << ", auto "
         << p.autoMode << "}";
}

// The searches on a line whose reads are scripted one by one, with a data folder of their own; the
// hit log is written only when a test asks.
struct SearchFixture {
    QTemporaryDir folder;
    Database database{folder.path()};
    ScriptedPort* port = new ScriptedPort;
    RadioSession session{std::unique_ptr<SerialPort>(port)};
    Scanner scanner{session, database};
    Searches searches{scanner, database, 3600000};

    SearchFixture() { session.open(1, QStringLiteral("9600,N,8,1")); }

    PollsOn polls() {
        PollMode& p = scanner.polls();
        return {p.status.isActive(), p.search.isActive(), p.idSearch.isActive(), p.autoMode.isActive()};
    }
    void setPolls(const PollsOn& on) {
        PollMode& p = scanner.polls();
        PollMode::setOn(p.status, on.status);
        PollMode::setOn(p.search, on.search);
        PollMode::setOn(p.idSearch, on.idSearch);
        PollMode::setOn(p.autoMode, on.autoMode);
    }
    void show(const std::function<void(DisplayState&)>& change) { scanner.updateDisplay(change); }
    const DisplayState& display() const { return scanner.display(); }
    QString path(const QString& name) const { return folder.filePath(name); }
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace scanwright
