#include "search/frequency_search.h"

#include "db/data_store.h"
#include "link/commands.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/hit_log.h"
#include "search/service_bands.h"

namespace scanwright {

namespace {

// The frequency field of a search report (characters 7 to 14) that the radio sends while it moves
// on: not a frequency heard.
bool passingOver(const QByteArray& field) {
    return field.startsWith('F') || field.startsWith(' ') || field.startsWith('-');
}

void setMode(Scanner& scanner, const QString& mode) {
    scanner.updateDisplay([&mode](DisplayState& shown) { shown.mode = mode; });
}

} // namespace

FrequencySearch::FrequencySearch(Scanner& scanner, const Database& database, HitLog& log, QObject* parent)
    : QObject(parent)
    , scanner(scanner)
    , database(database)
    , log(log)
    , hitList(database.directory()) {
    connect(&scanner.polls().search, &QTimer::timeout, this, &FrequencySearch::pollSearch);
}

void FrequencySearch::startManualSearch(const QString& lowerMhz, const QString& upperMhz) {
    band.clear();
    start(toRadioFrequency(lowerMhz).toLatin1(), toRadioFrequency(upperMhz).toLatin1(), QString(),
          QStringLiteral("Manual Search"));
}

void FrequencySearch::startServiceSearch(const QString& service) {
    const std::optional<ServiceBand> found = findServiceBand(service);
    band = found ? service : QString();
    start(found ? QByteArray(found->lower) : QByteArray(), found ? QByteArray(found->upper) : QByteArray(),
          service, QStringLiteral("Service Search"));
}

void FrequencySearch::start(const QByteArray& lower, const QByteArray& upper, const QString& description,
                            const QString& bankName) {
    scanner.runOnLine([this, lower, upper, description, bankName](ScannerLink& line) {
        PollMode& polls = scanner.polls();
        PollMode::setOn(polls.status, false);
        PollMode::setOn(polls.search, true);
        PollMode::setOn(polls.idSearch, false);
        scanner.updateDisplay([](DisplayState& shown) { shown.channel.clear(); });
        line.sendCommand(lowerLimitCommand(QString::fromLatin1(lower)));
        line.sendCommand(upperLimitCommand(QString::fromLatin1(upper)));
        line.sendCommand(keyCommand(Key::Search));
        scanner.updateDisplay([&description, &bankName](DisplayState& shown) {
            shown.description = description;
            shown.bankName = bankName;
            shown.mode = QStringLiteral("Search Mode");
        });
        scanner.stopAutoMode();
    });
}

void FrequencySearch::pollSearch() {
    scanner.session().pollIfIdle([this](PollLine& line) { readSearch(line); });
}

void FrequencySearch::readSearch(PollLine& line) {
    QByteArray field;
    int reads = 0;
    do {
        raw = line.readReply();
        field = replyField(raw, 7, 14);
    } while (passingOver(field) && ++reads < MaxReadsPerTick);
    if (passingOver(field)) {
        working.clear();
        return; // the next tick reads on
    }

    working = toDisplayFrequency(QString::fromLatin1(field));
    const QString heard = working;
    if (hitList.entries().contains(working)) {
        if (!working.isEmpty()) {
            scanner.updateDisplay([this](DisplayState& shown) { shown.frequency = working; });
            log.hear(working, serviceOf(working));
        }
        return;
    }
    if (heard.size() >= 5 && heard.at(4) == QLatin1Char('\r')) {
        working.clear();
    } else if (!working.isEmpty()) {
        hitList.append(heard);
        log.hear(heard, serviceOf(heard));
    }
    if (endsWithReadyMarker(raw))
        line.sendCommand(searchAnswerCommand());
    if (!working.isEmpty())
        scanner.updateDisplay([this](DisplayState& shown) { shown.frequency = working; });
}

// What the log notes for a frequency: the description of a channel that holds it (in either form of
// a frequency), else the band being searched.
QString FrequencySearch::serviceOf(const QString& frequency) const {
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& record = database.channels[slot];
        if (toDisplayFrequency(record.frequency.toText()) == frequency &&
            !record.description.toText().isEmpty())
            return record.description.toText();
    }
    return band;
}

void FrequencySearch::hold() {
    scanner.runOnLine([this](ScannerLink& line) {
        line.sendCommand(keyCommand(Key::Hold));
        setMode(scanner, QStringLiteral("HOLD"));
    });
}

void FrequencySearch::lockOut() {
    scanner.runOnLine([](ScannerLink& line) { line.sendCommand(keyCommand(Key::Skip)); });
}

void FrequencySearch::stepUp() {
    scanner.runOnLine([this](ScannerLink& line) {
        line.sendCommand(keyCommand(Key::Hold));
        line.sendCommand(keyCommand(Key::Search));
        setMode(scanner, QStringLiteral("Search Mode"));
    });
}

void FrequencySearch::stepDown() {
    scanner.runOnLine([this](ScannerLink& line) {
        line.sendCommand(keyCommand(Key::Search));
        line.sendCommand(keyCommand(Key::Down));
        setMode(scanner, QStringLiteral("Search Mode"));
    });
}

} // namespace scanwright
