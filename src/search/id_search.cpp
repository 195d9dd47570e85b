/*
 * Runs the radio's talkgroup search and collects the IDs it reports. startIdSearch() switches the
 * polls so that the ID-search timer takes over; each tick then reads one reply if the session is
 * idle, shows its ID, and either counts a repeat in the log or adds a new ID to both the list and
 * the log.
 */
#include "search/id_search.h"

#include "db/data_store.h"
#include "link/commands.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "radio/front_panel_keys.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/hit_log.h"
#include "search/search_keys.h"

namespace scanwright {

namespace {

constexpr int IdLength = 6;
const QString Found = QStringLiteral("  Found");

} // namespace

IdSearch::IdSearch(Scanner& scanner, const Database& database, HitLog& log, QObject* parent)
    : QObject(parent)
    , scanner(scanner)
    , database(database)
    , log(log)
    , hitList(database.directory()) {
    connect(&scanner.polls().idSearch, &QTimer::timeout, this, &IdSearch::pollIdSearch);
}

void IdSearch::trunk() {
    pressFunctionKey(scanner, FunctionKey::Trunk);
}

void IdSearch::startIdSearch() {
    scanner.runOnLine([this](ScannerLink& line) {
        scanner.updateDisplay([](DisplayState& shown) {
            shown.description.clear();
            shown.channel.clear();
        });
        PollMode& polls = scanner.polls();
        PollMode::setOn(polls.status, false);
        PollMode::setOn(polls.search, false);
        PollMode::setOn(polls.idSearch, true);
        line.sendCommand(keyCommand(Key::Search));
        scanner.updateDisplay([](DisplayState& shown) {
            shown.bankName = QStringLiteral("Trunk Search");
            shown.mode = QStringLiteral("SEARCH MODE");
        });
        // A later auto mode tick would press TRUNK and SCAN and turn the ID-search poll off again.
        scanner.stopAutoMode();
    });
}

void IdSearch::resume() {
    pressSearchKeys(scanner, {Key::Hold, Key::Search}, QStringLiteral("Search Mode"));
}

void IdSearch::hold() {
    pressSearchKeys(scanner, {Key::Hold}, QStringLiteral("HOLD"));
}

void IdSearch::clearList(const QTime& now) {
    hitList.clear();
    hitList.append(IdHitList::HeaderStart + now.toString(QStringLiteral("HH:mm:ss")));
}

void IdSearch::pollIdSearch() {
    PollMode& polls = scanner.polls();
    // The modes are set at each tick, even when the read below is skipped because an operation
    // holds the line.
    PollMode::setOn(polls.status, false);
    PollMode::setOn(polls.search, false);
    PollMode::setOn(polls.idSearch, true);
    scanner.session().pollIfIdle([this](PollLine& line) { readIds(line); });
}

void IdSearch::readIds(PollLine& line) {
    const QByteArray raw = line.readReply();
    if (!endsWithReadyMarker(raw))
        return;
    const QString id = QString::fromLatin1(trunkIdOf(raw));
    scanner.updateDisplay([&id](DisplayState& shown) { shown.frequency = id; });

    // List entries may carry "  Found" after the ID, so only the first six characters are
    // compared: "000416  Found" matches a report of 000416.
    const QString key = id.left(IdLength);
    for (const QString& entry : hitList.entries()) {
        if (entry.left(IdLength) == key) {
            if (!IdHitList::isHeader(entry))
                log.hear(key, QString());
            return;
        }
    }
    // A new ID is listed and logged only if it starts with 0 and does not end in a carriage
    // return; an empty one stops here too. The display has already changed by now.
    if (!id.startsWith(QLatin1Char('0')) || id.endsWith(QLatin1Char('\r')))
        return;

    QString entry = id;
    QString service;
    // The loop runs on after a match, so an ID held by two records becomes "000416  Found  Found",
    // and the service of the later slot is the one shown and logged.
    for (int slot = 1; slot <= TrunkIdTable::Slots; ++slot) {
        const TrunkIdRecord& record = database.trunkIds[slot];
        if (record.id.toText() == key) {
            entry += Found;
            service = record.service.toText();
            scanner.updateDisplay([&service](DisplayState& shown) { shown.description = service; });
        }
    }
    hitList.append(entry);
    log.hear(key, service);
}

} // namespace scanwright
