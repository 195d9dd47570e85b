#include "search/frequency_search.h"

#include "db/data_store.h"
#include "link/commands.h"
#include "link/radio_frequency.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "search/hit_log.h"
#include "search/search_keys.h"
#include "search/service_bands.h"

namespace scanwright {

namespace {

// The frequency field of a search report (characters 7 to 14) that the radio sends while it moves
// on: not a frequency heard.
bool passingOver(const QByteArray& field) {
    return field.startsWith('F') || field.startsWith(' ') || field.startsWith('-');
}

// The start of a search: the limits, then a moment in which the radio may refuse them, then SEARCH
// ("KEY09") and `started`; `refused` instead when the radio answers "NG". Whatever else the radio sends
// in that moment (its reports) is given back for the poll that runs next, the search poll once the
// search has started.
class SearchStart : public Operation {
public:
    SearchStart(QString lower, QString upper, int refusalWaitMs, std::function<void()> started,
                std::function<void()> refused)
        : lower(std::move(lower))
        , upper(std::move(upper))
        , refusalWaitMs(refusalWaitMs)
        , started(std::move(started))
        , refused(std::move(refused)) {}

protected:
    void run() override {
        send(lowerLimitCommand(lower));
        if (hasFinished())
            return; // the line went
        // The limits get no answer unless the radio refuses them.
        exchange({.command = upperLimitCommand(upper),
                  .policy = {.answer = AnswerShape::Rejection, .onRejection = OnRejection::Refuse},
                  .limitMs = refusalWaitMs,
                  .deliverOnTimeout = true,
                  .givesBackPassedOver = true},
                 [this](const QByteArray& answer) { answered(answer); });
    }

private:
    void answered(const QByteArray& answer) {
        if (classify(answer) == AnswerShape::Rejection) {
            refused();
        } else {
            send(keyCommand(Key::Search));
            if (hasFinished())
                return; // the line went
            started();
        }
        finish();
    }

    QString lower;
    QString upper;
    int refusalWaitMs;
    std::function<void()> started;
    std::function<void()> refused;
};

QString fieldRefusal(const QString& field) {
    return QStringLiteral("Type a frequency from 25 to 1300 MHz into \"%1\".").arg(field);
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

QString FrequencySearch::startManualSearch(const QString& lowerMhz, const QString& upperMhz) {
    const QString lower = readFrequencyEntry(lowerMhz).radioForm;
    if (lower.isEmpty())
        return fieldRefusal(QStringLiteral("Lower Limit:"));
    const QString upper = readFrequencyEntry(upperMhz).radioForm;
    if (upper.isEmpty())
        return fieldRefusal(QStringLiteral("Upper Limit:"));
    // Both are 8 digits with leading zeros: as texts they compare as the frequencies do.
    if (lower > upper)
        return QStringLiteral("\"Lower Limit:\" (%1 MHz) is above \"Upper Limit:\" (%2 MHz): type the lower "
                              "frequency into \"Lower Limit:\".")
            .arg(toTypedFrequency(lower), toTypedFrequency(upper));
    start({lower, upper, QString(), QStringLiteral("Manual Search"), QString()});
    return {};
}

QString FrequencySearch::startServiceSearch(const QString& service) {
    const std::optional<ServiceBand> found = findServiceBand(service);
    if (!found)
        return QStringLiteral("Pick a service band from the list: \"%1\" is none of them.").arg(service);
    start({QString::fromLatin1(found->lower), QString::fromLatin1(found->upper), service,
           QStringLiteral("Service Search"), service});
    return {};
}

// Auto mode ends with the click, whatever the radio answers: its next tick would switch the radio to
// trunk tracking in the middle of the search.
void FrequencySearch::start(const Search& search) {
    scanner.stopAutoMode();
    const QString refusal =
        QStringLiteral("The radio refused the search limits %1 to %2 MHz (it answered \"NG\"), so the "
                       "search was not started.")
            .arg(toTypedFrequency(search.lower), toTypedFrequency(search.upper));
    scanner.session().submit(std::make_unique<SearchStart>(
        search.lower, search.upper, scanner.session().timings().refusalWaitMs,
        [this, search] { searching(search); }, [this, refusal] { emit searchRefused(refusal); }));
}

void FrequencySearch::searching(const Search& search) {
    band = search.band;
    PollMode& polls = scanner.polls();
    PollMode::setOn(polls.status, false);
    PollMode::setOn(polls.search, true);
    PollMode::setOn(polls.idSearch, false);
    scanner.updateDisplay([&search](DisplayState& shown) {
        shown.channel.clear();
        shown.description = search.description;
        shown.bankName = search.bankName;
        shown.mode = QStringLiteral("Search Mode");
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
        field = searchReportFrequency(raw);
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
    pressSearchKeys(scanner, {Key::Hold}, QStringLiteral("HOLD"));
}

void FrequencySearch::lockOut() {
    scanner.runOnLine([](ScannerLink& line) { line.sendCommand(keyCommand(Key::Skip)); });
}

void FrequencySearch::stepUp() {
    pressSearchKeys(scanner, {Key::Hold, Key::Search}, QStringLiteral("Search Mode"));
}

void FrequencySearch::stepDown() {
    pressSearchKeys(scanner, {Key::Search, Key::Down}, QStringLiteral("Search Mode"));
}

} // namespace scanwright
