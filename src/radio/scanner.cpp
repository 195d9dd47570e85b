#include "radio/scanner.h"

#include "db/channel_number.h"
#include "db/data_store.h"
#include "link/commands.h"
#include "link/radio_frequency.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "radio/answer_policy.h"
#include "radio/radio_session.h"

#include <cmath>
#include <utility>

namespace scanwright {

namespace {

// A radio that answers "NG" without end must not hold the window: a tick reads again after
// a rejection, but only this many times.
constexpr int MaxReadsPerTick = 64;

// The poll's own question ("MA") is answered by a channel reply; whatever else comes it reads as the
// radio's reports. "NG" has nothing to ask again: the tick reads on.
const AnswerPolicy StatusAnswers{.answer = AnswerShape::ChannelReply, .onRejection = OnRejection::ReadAgain};

} // namespace

Scanner::Scanner(RadioSession& session, const Database& database, QObject* parent)
    : QObject(parent)
    , session_(session)
    , database_(database) {
    connect(&polls_.status, &QTimer::timeout, this, &Scanner::pollStatus);
    connect(&session_, &RadioSession::lineLost, this, &Scanner::stopPolls);
    connect(&session_, &RadioSession::longOperationChanged, this, &Scanner::followLongOperation);
}

void Scanner::followLongOperation(bool running) {
    if (!running) {
        if (!session_.isLost())
            PollMode::setOn(polls_.status, true);
        return;
    }
    PollMode::setOn(polls_.status, false);
    PollMode::setOn(polls_.search, false);
    PollMode::setOn(polls_.idSearch, false);
    if (session_.longOperationStopsAutoMode())
        stopAutoMode();
}

Scanner::~Scanner() {
    session_.cancelAll();
}

void Scanner::pollStatus() {
    session_.pollIfIdle([this](PollLine& line) {
        updateDisplay([this, &line](DisplayState& shown) {
            shown.description.clear();
            readStatus(line, shown);
            lookUp(shown);
        });
        if (!tickReads_.isEmpty())
            emit statusRead(std::exchange(tickReads_, {}));
    });
}

void Scanner::runOnLine(std::function<void(ScannerLink& line)> body) {
    session_.submit(std::make_unique<SendOperation>(
        [this, body = std::move(body)](SendOperation&) { body(session_.line()); }));
}

void Scanner::stopPolls() {
    polls_.status.stop();
    polls_.search.stop();
    polls_.idSearch.stop();
    stopAutoMode();
}

void Scanner::readStatus(PollLine& line, DisplayState& shown) {
    for (int reads = 0; reads < MaxReadsPerTick; ++reads) {
        const QByteArray r = line.readReply();
        if (!r.isEmpty())
            tickReads_ << r;
        const QByteArray latest = latestChannelReply(r);

        // Delay first, then lockout: the later flag wins the panel.
        const QByteArray delay = delayFlagOf(latest);
        if (delay == "DN")
            shown.delayLockout = QStringLiteral("DELAY");
        else if (delay == "DF")
            shown.delayLockout.clear();
        const QByteArray lockout = lockoutFlagOf(latest);
        if (lockout == "DN")
            shown.delayLockout = QStringLiteral("LO");
        else if (lockout == "DF")
            shown.delayLockout.clear();

        const AnswerShape shape = classify(r);
        if (shape != AnswerShape::TrunkIdStart && shape != AnswerShape::TrunkIdEnd) {
            if (const std::optional<ChannelReply> reply = channelReply(latest)) {
                shown.frequency = QString::fromLatin1(reply->frequency);
                shown.channel = QString::fromLatin1(reply->channel);
            }
            // A six-character text in the frequency field is a talkgroup ID: leave it.
            if (shown.frequency.size() != 6) {
                shown.frequency = toDisplayFrequency(shown.frequency);
                shown.caption = minimized_ ? shown.frequency : NormalCaption;
            }
        }
        if (shape == AnswerShape::TrunkIdStart)
            shown.frequency = QString::fromLatin1(trunkIdOf(r));
        if (shape == AnswerShape::TrunkIdEnd) {
            shown.channel.clear();
            return;
        }
        if (judge(StatusAnswers, r) == Verdict::ReadAgain)
            continue;
        // What came after the read is dropped before asking, not after: a radio quick to answer may have
        // begun its answer by then, and an answer cut short is lost for good (in MANUAL the radio says
        // nothing more on its own).
        if (endsWithReadyMarker(r) || shape == AnswerShape::ReadyMarker) {
            line.clearInput();
            line.sendCommand(currentChannelCommand());
        }
        return;
    }
}

// In slot order a later match overwrites an earlier one, a trunk ID after the channel of its own
// slot. A blank or 0 channel on the display (a talkgroup, a frequency just tuned) names no channel, and
// a slot whose channel is empty is no channel either: neither must blank what the lookup found.
void Scanner::lookUp(DisplayState& shown) {
    const LookupIndex& index = lookupIndex();
    const std::optional<int> channel = radioChannelOf(FieldValue::text(shown.channel));
    const auto byChannel = channel ? index.channels.constFind(*channel) : index.channels.cend();
    const auto byId = index.trunkIds.constFind(shown.frequency);
    if (byChannel != index.channels.cend()) {
        shown.description = byChannel->description;
        shown.bankName = byChannel->bankName;
    }
    if (byId != index.trunkIds.cend() &&
        (byChannel == index.channels.cend() || byId->slot >= byChannel->slot))
        shown.description = byId->description;
}

const Scanner::LookupIndex& Scanner::lookupIndex() {
    const ChannelTable& channels = database_.channels;
    const BankTable& banks = database_.banks;
    const TrunkIdTable& trunkIds = database_.trunkIds;
    if (index_.channelsRevision == channels.revision() && index_.banksRevision == banks.revision() &&
        index_.trunkIdsRevision == trunkIds.revision())
        return index_;
    index_ = {channels.revision(), banks.revision(), trunkIds.revision(), {}, {}};
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& record = channels[slot];
        if (const std::optional<int> channel = radioChannelOf(record.channel)) {
            const std::optional<int> bank = bankOf(record.bank);
            index_.channels.insert(
                *channel, {slot, record.description.toText(), bank ? banks[*bank].name.toText() : QString()});
        }
    }
    // Trunk IDs are looked for in slots 1 to 999.
    for (int slot = 1; slot < TrunkIdTable::Slots; ++slot)
        index_.trunkIds.insert(trunkIds[slot].id.toText(), {slot, trunkIds[slot].service.toText(), {}});
    return index_;
}

void Scanner::stopAutoMode() {
    polls_.autoMode.stop();
    updateDisplay([](DisplayState& shown) { shown.autoIndicator = AutoIndicator::Off; });
}

void Scanner::decodeBankReply(const QByteArray& read) {
    const std::array<bool, 21> on = banksOn(read);
    updateDisplay([&on](DisplayState& shown) {
        for (int bank = 1; bank <= DisplayState::Banks; ++bank)
            if (on[bank])
                shown.bankIndicators[bank] = QString::number(bank);
    });
}

} // namespace scanwright
