/*
 * Turns what the status poll and a search heard into log entries. Each event is handed with the
 * current time to the tracker, which decides whether a transmission begins, goes on or ends.
 * Whatever it returns passes through take(), which stores and announces a finished transmission,
 * sets the timer for the length cap again and signals the change. Session activity and a lost line
 * cut the transmission in progress short, and a daily timer removes old rows.
 */
#include "activity/activity_recorder.h"

#include "activity/activity_store.h"
#include "db/channel_number.h"
#include "db/data_store.h"
#include "link/radio_frequency.h"
#include "link/replies.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

#include <QDateTime>

namespace scanwright {

namespace {

// 64 bits wide so that keepDays * DayMs does not overflow: 365 days are 31,536,000,000 ms. One day
// alone, 86,400,000 ms, still fits the int a QTimer takes.
constexpr qint64 DayMs = 24LL * 60 * 60 * 1000;

// "462.5925" in Hz; 0 for anything else: a talkgroup ID, which the search shows without a point.
qint64 hzOfDisplayFrequency(const QString& text) {
    if (!text.contains(u'.'))
        return 0;
    return megahertzToHz(text.trimmed()).value_or(0);
}

} // namespace

ActivityRecorder::ActivityRecorder(Scanner& scanner, const Database& database, ActivityStore& store,
                                   QObject* parent)
    : QObject(parent)
    , scanner(scanner)
    , database(database)
    , store(store)
    , now([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    capTimer.setSingleShot(true);
    connect(&capTimer, &QTimer::timeout, this, [this] { take(tracker.tick(now())); });
    connect(&scanner, &Scanner::statusRead, this, &ActivityRecorder::statusRead);
    RadioSession& session = scanner.session();
    connect(&session, &RadioSession::operationSubmitted, this, &ActivityRecorder::endInProgress);
    connect(&session, &RadioSession::lineLost, this, &ActivityRecorder::endInProgress);
    connect(&session, &RadioSession::longOperationChanged, this, [this](bool running) {
        if (running)
            endInProgress();
    });
    retentionTimer.setInterval(static_cast<int>(DayMs));
    connect(&retentionTimer, &QTimer::timeout, this, &ActivityRecorder::removeOld);
    retentionTimer.start();
    // The timer first fires a whole day from now, so old rows are also removed at the start,
    // provided the store is already open.
    removeOld();
}

ActivityRecorder::~ActivityRecorder() {
    // This may still write to the store, so the store must outlive the recorder.
    endInProgress();
}

void ActivityRecorder::setClock(std::function<qint64()> clock) {
    now = std::move(clock);
}

void ActivityRecorder::setKeepDays(int days) {
    keepDays = days;
    removeOld();
}

void ActivityRecorder::removeOld() {
    if (writing && keepDays > 0 && store.isOpen())
        store.removeBefore(now() - keepDays * DayMs);
}

// One read may hold several answers, the poll's "MA" answered right behind a report or a report right
// behind that answer: each counts, in the order it came, a channel reply with its ready marker as one
// report.
void ActivityRecorder::statusRead(const QList<QByteArray>& reads) {
    for (QByteArray pending : reads) {
        QList<QByteArray> answers;
        while (const std::optional<QByteArray> answer = takeAnswer(pending, ChannelAnswers, Arrival::Over))
            answers << *answer;
        // A reply followed by its marker is joined and both are used up: reply, marker, reply
        // gives two calls, the first with two answers. A marker with no reply before it goes in
        // alone.
        for (qsizetype at = 0; at < answers.size(); ++at) {
            const bool marked = classify(answers[at]) != AnswerShape::ReadyMarker &&
                                at + 1 < answers.size() &&
                                classify(answers[at + 1]) == AnswerShape::ReadyMarker;
            if (!marked) {
                readOne(answers[at]);
                continue;
            }
            readOne(answers[at] + answers[at + 1]);
            ++at;
        }
    }
}

void ActivityRecorder::readOne(const QByteArray& read) {
    const DisplayState& shown = scanner.display();
    const qint64 at = now();
    if (isTrunkIdStart(read)) {
        Heard heard{.kind = TransmissionKind::Talkgroup};
        heard.talkgroup = QString::fromLatin1(trunkIdOf(read)).trimmed();
        heard.service = shown.description;
        take(tracker.report(heard, at));
        return;
    }
    if (isTrunkIdEnd(read)) {
        take(tracker.talkEnded(at));
        return;
    }
    const bool marked = endsWithReadyMarker(read) || beginsWithReadyMarker(read);
    const std::optional<ChannelReply> reply = channelReply(read);
    const int channel = reply ? channelFromWire(reply->channel) : 0;
    const qint64 hz = reply ? radioFormToHz(QString::fromLatin1(reply->frequency)).value_or(0) : 0;
    // Without a known channel and a positive frequency there is nothing to log, but a ready marker
    // still reaches the tracker.
    if (channel == 0 || hz <= 0) {
        if (marked)
            take(tracker.readyMarker(at));
        return;
    }
    Heard heard;
    heard.channel = channel;
    heard.frequencyHz = hz;
    heard.description = shown.description;
    heard.bankName = shown.bankName;
    heard.bank = bankOfChannel(channel);
    const bool wasInProgress = tracker.inProgress().has_value();
    if (endsWithReadyMarker(read))
        take(tracker.report(heard, at));
    else
        take(tracker.answer(heard, at), wasInProgress != tracker.inProgress().has_value());
}

void ActivityRecorder::searchHit(const QString& heard, const QString& service) {
    Heard hit{.kind = TransmissionKind::SearchHit};
    hit.frequencyHz = hzOfDisplayFrequency(heard);
    // "462.5925" gives 462592500 Hz and leaves the talkgroup empty; "000416" has no point, gives 0
    // and is kept as a talkgroup ID.
    if (hit.frequencyHz == 0)
        hit.talkgroup = heard.trimmed();
    hit.service = service;
    take(tracker.report(hit, now()));
}

void ActivityRecorder::endInProgress() {
    // Session operations also arrive while nothing is heard; without this check each would emit
    // inProgressChanged().
    if (tracker.inProgress())
        take(tracker.interrupt(now()));
}

void ActivityRecorder::take(std::optional<Transmission> finished, bool changed) {
    if (finished) {
        if (writing)
            store.add(*finished);
        emit ended(*finished);
    }
    // Done even when nothing finished, since the event may have begun a transmission or moved the
    // time its cap is due.
    armCap();
    if (changed)
        emit inProgressChanged();
}

void ActivityRecorder::armCap() {
    const std::optional<qint64> due = tracker.capDueMs();
    if (!due) {
        capTimer.stop();
        return;
    }
    // An overdue cap fires at once with 0, and a clock set back cannot make the wait longer than
    // capMs.
    capTimer.start(static_cast<int>(std::clamp<qint64>(*due - now(), 0, tracker.settings().capMs)));
}

// The bank the channel list files the channel under, as the display names it: the last slot that names
// the channel, and its bank field when that is a bank from 1 to 20; else 0.
int ActivityRecorder::bankOfChannel(int channel) const {
    for (int slot = ChannelTable::Slots; slot >= 1; --slot) {
        const ChannelRecord& record = database.channels[slot];
        if (radioChannelOf(record.channel) != channel)
            continue;
        const std::optional<int> bank = record.bank.toWholeNumber();
        // The search ends at this slot even if its bank is unusable: with the channel in slots 5
        // and 40 and no valid bank in 40, the result is 0, whatever slot 5 says.
        return bank && *bank >= 1 && *bank <= BankTable::Slots ? *bank : 0;
    }
    return 0;
}

} // namespace scanwright
