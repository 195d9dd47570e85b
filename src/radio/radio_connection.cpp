#include "radio/radio_connection.h"

#include "radio/answer_watch.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "radio/start_up.h"

#include <QFileInfo>

namespace scanwright {

QString lineDownMode(RadioConnection::State state) {
    switch (state) {
    case RadioConnection::State::NotConnected:
        return QStringLiteral("Not connected");
    case RadioConnection::State::Lost:
        return QStringLiteral("Line lost");
    case RadioConnection::State::Connected:
        break;
    }
    return {};
}

RadioConnection::RadioConnection(Scanner& scanner, AnswerWatch& answers, QObject* parent)
    : QObject(parent)
    , scanner(scanner)
    , session(scanner.session())
    , answers(answers) {
    watch.setInterval(WatchIntervalMs);
    connect(&watch, &QTimer::timeout, this, &RadioConnection::lookForDevice);
    connect(&session, &RadioSession::lineLost, this,
            [this](const QString& message) { setState(State::Lost, message); });
}

bool RadioConnection::connectLine() {
    if (!openLine())
        return false;
    sendOpening();
    readOpening([this](bool answered) { finishOpening(answered); });
    return true;
}

bool RadioConnection::openLine() {
    answers.restart();
    if (!session.reopen()) {
        // The polls stay off until the line opens.
        scanner.stopPolls();
        setState(State::NotConnected, session.errorText() + u'.', session.openHint());
        answers.notConnected(reason_);
        return false;
    }
    watching = true;
    setState(State::Connected, {});
    return true;
}

void RadioConnection::sendOpening() {
    sendOpeningCommands(scanner);
}

void RadioConnection::readOpening(std::function<void(bool answered)> then) {
    readOpeningBanks(scanner, [this, then = std::move(then)](bool answered) {
        if (session.isOpen())
            answers.openingRead(answered);
        then(answered);
    });
}

void RadioConnection::finishOpening(bool answered) {
    // A line lost during the opening stays as the loss left it.
    if (!session.isOpen())
        return;
    // A radio that has not answered is not known to scan: the mode panel does not say so.
    scanner.updateDisplay(
        [answered](DisplayState& shown) { shown.mode = answered ? QStringLiteral("SCANNING") : QString(); });
    PollMode& polls = scanner.polls();
    polls.search.stop();
    polls.idSearch.stop();
    polls.status.start();
    emit opened(answered);
}

void RadioConnection::stayWithoutLine(const QString& reason) {
    session.close();
    scanner.stopPolls();
    setState(State::NotConnected, reason);
    answers.notConnected(reason);
}

void RadioConnection::setWatching(bool on) {
    watching = on;
    followWatch();
}

void RadioConnection::setState(State state, const QString& reason, const QString& hint) {
    const bool changed = state != state_ || reason != reason_ || hint != hint_;
    state_ = state;
    reason_ = reason;
    hint_ = hint;
    followWatch();
    scanner.setLineDownMode(lineDownMode(state));
    if (changed)
        emit stateChanged();
}

void RadioConnection::followWatch() {
    if (watching && state_ != State::Connected)
        PollMode::setOn(watch, true);
    else
        watch.stop();
}

// The port number is turned into a device again on every look, so that the name it was chosen by
// (a stable name, the environment's) finds the device wherever the system has put it now. A device
// that is not there is not tried; one that is there but will not open is tried again on the next look,
// without a word.
void RadioConnection::lookForDevice() {
    if (session.isOpen()) {
        watch.stop();
        return;
    }
    session.setPortNumber(session.portNumber());
    const QString device = session.devicePath();
    if (device.isEmpty() || !QFileInfo::exists(device))
        return;
    if (!session.reopen())
        return;
    setState(State::Connected, {});
    answers.restart();
    sendOpening();
    readOpening([this](bool answered) { finishOpening(answered); });
    emit cameBack(QStringLiteral("The radio is back on %1.").arg(device));
}

} // namespace scanwright
