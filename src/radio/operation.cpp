#include "radio/operation.h"

#include "link/scanner_link.h"
#include "link/wire_log.h"
#include "radio/radio_session.h"

#include <utility>

namespace scanwright {

Operation::Operation(bool isLong, QObject* parent)
    : QObject(parent)
    , long_(isLong) {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &Operation::timeUp);
}

Operation::~Operation() = default;

void Operation::start(RadioSession& owner) {
    if (running || ended)
        return;
    session = &owner;
    running = true;
    run();
}

void Operation::cancel() {
    finish(Outcome::cancelled());
}

void Operation::abort(const Outcome& outcome) {
    finish(outcome);
}

void Operation::finish(const Outcome& outcome) {
    if (ended)
        return;
    ended = true;
    timer.stop();
    waiting = Waiting::Nothing;
    onReply = nullptr;
    onPause = nullptr;
    if (running)
        end(outcome);
    running = false;
    emit finished(outcome);
}

ScannerLink& Operation::line() {
    Q_ASSERT(session);
    return session->line();
}

void Operation::send(const QByteArray& command) {
    line().sendCommand(command);
}

void Operation::exchange(const Exchange& ex, std::function<void(const QByteArray& reply)> next) {
    current = ex;
    triesLeft = qMax(1, ex.tries) - 1;
    arrived.clear();
    onReply = std::move(next);
    waiting = Waiting::Exchange;
    if (!ex.command.isEmpty())
        send(ex.command);
    if (ended)
        return; // the line went while sending
    startTimer(ex.limitMs);
    if (ex.until != Exchange::Until::Settle)
        checkInput();
}

void Operation::pause(int milliseconds, std::function<void()> next) {
    onPause = std::move(next);
    waiting = Waiting::Pause;
    startTimer(milliseconds);
}

void Operation::startTimer(int milliseconds) {
    timer.start(qMax(0, milliseconds));
}

void Operation::inputArrived() {
    if (waiting == Waiting::Exchange && current.until != Exchange::Until::Settle)
        checkInput();
}

// Count leaves the characters waiting until there are enough, so that the reply is taken with one read;
// Shape takes them as they come and looks at all that has arrived so far.
void Operation::checkInput() {
    ScannerLink& link = line();
    bool complete = false;
    if (current.until == Exchange::Until::Count) {
        if (link.waitingCount() < current.count)
            return;
        arrived = link.readReply();
        complete = true;
    } else {
        arrived += link.readReply();
        complete = current.shape && current.shape(arrived);
    }
    if (!complete)
        return;
    timer.stop();
    waiting = Waiting::Nothing;
    std::exchange(onReply, nullptr)(std::exchange(arrived, {}));
}

void Operation::timeUp() {
    if (waiting == Waiting::Pause) {
        waiting = Waiting::Nothing;
        std::exchange(onPause, nullptr)();
        return;
    }
    if (waiting != Waiting::Exchange)
        return;
    ScannerLink& link = line();
    if (current.until == Exchange::Until::Settle) {
        waiting = Waiting::Nothing;
        std::exchange(onReply, nullptr)(link.readReply());
        return;
    }
    if (current.until == Exchange::Until::Count && link.waitingCount() > 0)
        arrived = link.readReply();
    if (current.deliverOnTimeout) {
        waiting = Waiting::Nothing;
        std::exchange(onReply, nullptr)(std::exchange(arrived, {}));
        return;
    }
    if (triesLeft > 0) {
        --triesLeft;
        arrived.clear();
        send(current.command);
        if (!ended)
            startTimer(current.limitMs);
        return;
    }
    const int tries = qMax(1, current.tries);
    const QString after = QString::number(current.limitMs / 1000.0);
    finish({Outcome::Kind::TimedOut,
            tries == 1 ? QStringLiteral("The radio did not answer \"%1\" within %2 s.")
                             .arg(wireText(current.command), after)
                       : QStringLiteral("The radio did not answer \"%1\" within %2 s, asked %3 times.")
                             .arg(wireText(current.command), after)
                             .arg(tries)});
}

SendOperation::SendOperation(Body steps)
    : body(std::move(steps)) {}

void SendOperation::run() {
    body(*this);
    finish();
}

} // namespace scanwright
