#include "radio/answer_watch.h"

#include "link/commands.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

namespace scanwright {

QString silentRadioHint(const QString& device, Audience audience) {
    if (audience == Audience::CommandLine)
        return QStringLiteral(
                   "Check that the radio is in remote mode (hold its Remote button for 2 seconds), "
                   "that the cable is plugged in, and that --port and --speed name the radio's port "
                   "(%1) and speed.")
            .arg(device);
    return QStringLiteral("Check that the radio is in remote mode (hold its Remote button for 2 seconds), "
                          "that the cable is plugged in, and that the port (%1) and speed on the SetUp "
                          "page are the radio's.")
        .arg(device);
}

AnswerWatch::AnswerWatch(Scanner& scanner, QObject* parent)
    : QObject(parent)
    , scanner(scanner) {
    silence.setSingleShot(true);
    question.setSingleShot(true);
    connect(&silence, &QTimer::timeout, this, &AnswerWatch::silent);
    connect(&question, &QTimer::timeout, this, &AnswerWatch::unanswered);
    RadioSession& session = scanner.session();
    connect(&session, &RadioSession::heard, this, &AnswerWatch::heard);
    connect(&session, &RadioSession::lineLost, this, [this](const QString& message) {
        silence.stop();
        question.stop();
        setState(State::LineLost, message);
    });
}

void AnswerWatch::openingRead(bool answered) {
    if (answered)
        heard();
    else
        setState(State::NotAnswering);
}

void AnswerWatch::restart() {
    silence.stop();
    question.stop();
    setState(State::Unknown);
}

void AnswerWatch::notConnected(const QString& reason) {
    silence.stop();
    question.stop();
    setState(State::NotConnected, reason);
}

void AnswerWatch::heard() {
    question.stop();
    silence.start(scanner.session().timings().silenceLimitMs);
    setState(State::Answering);
}

// Only the status poll expects the radio to be there all the time: a search that finds nothing, a
// transfer that waits or a line without polls may be quiet, and the watch looks again later. Otherwise
// the radio is asked which channel it shows; its answer is the status poll's to read.
void AnswerWatch::silent() {
    RadioSession& session = scanner.session();
    const int limit = session.timings().silenceLimitMs;
    // A question still waiting for its answer is not asked again.
    if (!scanner.polls().status.isActive() || !session.isOpen() || question.isActive()) {
        silence.start(limit);
        return;
    }
    // A radio that stays silent is asked again after another silence limit; an answer, which may come
    // before the question has left the call, ends the wait.
    silence.start(limit);
    question.start(session.timings().replyLimitMs);
    const bool asked = session.pollIfIdle([](PollLine& line) { line.sendCommand(currentChannelCommand()); });
    if (!asked) {
        // The line is busy: asked once it may be free.
        question.stop();
        silence.start(qMin(limit, session.timings().replyLimitMs));
    }
}

void AnswerWatch::unanswered() {
    if (state_ == State::Answering || state_ == State::Unknown)
        setState(State::NotAnswering);
}

void AnswerWatch::setState(State state, const QString& reason) {
    if (state == state_ && reason == reason_)
        return;
    state_ = state;
    reason_ = reason;
    emit changed();
}

QString AnswerWatch::text() const {
    switch (state_) {
    case State::Answering:
        return QStringLiteral("Radio: answering");
    case State::NotAnswering:
        return QStringLiteral("Radio: not answering on %1 at %2")
            .arg(scanner.session().devicePath())
            .arg(scanner.session().baudRate());
    case State::NotConnected:
        return QStringLiteral("Radio: not connected");
    case State::LineLost:
        return QStringLiteral("Radio: line lost");
    case State::Unknown:
        break;
    }
    return {};
}

QString AnswerWatch::hint() const {
    switch (state_) {
    case State::NotAnswering:
        return silentRadioHint(scanner.session().devicePath());
    case State::NotConnected:
    case State::LineLost:
        return reason_;
    case State::Answering:
    case State::Unknown:
        break;
    }
    return {};
}

} // namespace scanwright
