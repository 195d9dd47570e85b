#include "radio/answer_watch.h"

#include "radio/radio_session.h"
#include "radio/scanner.h"

namespace scanwright {

QString silentRadioHint(const QString& device) {
    return QStringLiteral("Check that the radio is in remote mode (hold its Remote button for 2 seconds), "
                          "that the cable is plugged in, and that the port (%1) and speed on the SetUp "
                          "page are the radio's.")
        .arg(device);
}

AnswerWatch::AnswerWatch(Scanner& scanner, QObject* parent)
    : QObject(parent)
    , scanner(scanner) {
    silence.setSingleShot(true);
    connect(&silence, &QTimer::timeout, this, &AnswerWatch::silent);
    RadioSession& session = scanner.session();
    connect(&session, &RadioSession::heard, this, &AnswerWatch::heard);
    connect(&session, &RadioSession::lineLost, this, [this] {
        silence.stop();
        setState(State::NotAnswering);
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
    setState(State::Unknown);
}

void AnswerWatch::heard() {
    silence.start(scanner.session().timings().silenceLimitMs);
    setState(State::Answering);
}

// Only the status poll expects the radio to speak all the time: a search that finds nothing, a
// transfer that waits or a line without polls may be quiet, and the watch looks again later.
void AnswerWatch::silent() {
    if (!scanner.polls().status.isActive() || scanner.session().isBusy() || !scanner.session().isOpen()) {
        silence.start(scanner.session().timings().silenceLimitMs);
        return;
    }
    setState(State::NotAnswering);
}

void AnswerWatch::setState(State state) {
    if (state == state_)
        return;
    state_ = state;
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
    case State::Unknown:
        break;
    }
    return {};
}

QString AnswerWatch::hint() const {
    return state_ == State::NotAnswering ? silentRadioHint(scanner.session().devicePath()) : QString();
}

} // namespace scanwright
