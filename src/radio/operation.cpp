/*
 * Runs a conversation with the radio as a chain of continuations: exchange() sends and arms a
 * timer, pause() only arms it, and arriving input or a timer later resumes the chain through
 * checkInput() or timeUp(). One wait exists at a time, kept in `waiting` and the timer that both
 * kinds share, so beginning another replaces it. start() must have set the session before a step
 * can use the line. Every ending goes through finish(), which acts once.
 */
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
    quietTimer.setSingleShot(true);
    quietTimer.setTimerType(Qt::PreciseTimer);
    connect(&quietTimer, &QTimer::timeout, this, [this] {
        if (waiting == Waiting::Exchange && current.until == Exchange::Until::Answer)
            checkInput(Arrival::Quiet);
    });
    // Listens to the operation's own signal, so finish() can report how far the work got without
    // each operation storing it.
    connect(this, &Operation::progress, this, [this](int done, int total) {
        progressDone = done;
        progressTotal = total;
    });
}

Operation::~Operation() = default;

void Operation::start(RadioSession& owner) {
    // An operation cancelled while it waited its turn is already ended, so a later start sends
    // nothing.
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

void Operation::finish(const Outcome& given) {
    if (ended)
        return;
    Outcome outcome = given;
    outcome.done = progressDone;
    outcome.total = progressTotal;
    // Set before end() and finished() run, so a cancel or abort from inside either returns at
    // once.
    ended = true;
    timer.stop();
    quietTimer.stop();
    waiting = Waiting::Nothing;
    onReply = nullptr;
    onPause = nullptr;
    // end() is skipped for an operation that never started, as run() has changed nothing to undo.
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

void Operation::clearInput() {
    Q_ASSERT(session);
    session->clearInput();
}

void Operation::giveBackInput(const QByteArray& text) {
    Q_ASSERT(session);
    session->giveBackInput(text);
}

void Operation::exchange(const Exchange& ex, std::function<void(const QByteArray& reply)> next) {
    current = ex;
    passedOver.clear();
    // Counts the resends left after the first send: 3 tries leave 2, and 0 is treated as 1 try.
    triesLeft = qMax(1, ex.tries) - 1;
    onReply = std::move(next);
    // The wait is fully set up before sending, because input may arrive inside the send and must
    // find this exchange's policy and continuation.
    waiting = Waiting::Exchange;
    const quint64 thisExchange = ++exchanges;
    if (!ex.command.isEmpty())
        send(ex.command);
    // The line went while sending, or a port that hands its input over inside the write has already
    // answered and the next step has begun.
    if (ended || exchanges != thisExchange || waiting != Waiting::Exchange)
        return;
    startTimer(ex.limitMs);
    if (ex.until == Exchange::Until::Answer)
        checkInput(Arrival::Flowing);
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
    if (waiting == Waiting::Exchange && current.until == Exchange::Until::Answer)
        checkInput(Arrival::Flowing);
}

// Whole answers are judged in the order they came; a piece of one still on its way waits for the rest,
// or for the line to fall quiet when the radio ends it without a carriage return. Whether an answer
// was taken or asked for again.
bool Operation::checkInput(Arrival arrival) {
    quietTimer.stop();
    while (const std::optional<QByteArray> answer = session->takeAnswer(current.form, arrival)) {
        const Verdict verdict = judge(current.policy, *answer);
        if (verdict == Verdict::Take) {
            deliver(*answer);
            return true;
        }
        if (verdict == Verdict::AskAgain) {
            askAgain();
            return true;
        }
        if (current.givesBackPassedOver)
            passedOver += *answer;
    }
    // Input left here is an unfinished piece. Each new arrival stops and restarts this timer, so
    // it runs out only after a full quiet interval.
    if (session->hasInput())
        quietTimer.start(session->timings().answerQuietMs);
    return false;
}

void Operation::deliver(const QByteArray& answer) {
    timer.stop();
    quietTimer.stop();
    waiting = Waiting::Nothing;
    // Given back before the continuation runs, so the next step finds these reports ahead of newer
    // input.
    giveBackInput(std::exchange(passedOver, {}));
    // The continuation is moved out before the call, since it may begin another exchange, which
    // sets onReply, or finish, which clears it.
    std::exchange(onReply, nullptr)(answer);
}

// Reached by a time-out or by an AskAgain verdict; both use up the same tries, and each resend
// gets the full limit again. With 3 tries of 2000 ms, silence ends the operation after about 6 s.
void Operation::askAgain() {
    quietTimer.stop();
    if (triesLeft > 0) {
        --triesLeft;
        if (!current.command.isEmpty())
            send(current.command);
        // Sending can end the operation when the line is lost; a timer started then would run on
        // after finish() had stopped it.
        if (!ended)
            startTimer(current.limitMs);
        return;
    }
    const int tries = qMax(1, current.tries);
    const QString after = QString::number(current.limitMs / 1000.0);
    finish({Outcome::Kind::TimedOut,
            current.timedOutText ? current.timedOutText()
            : tries == 1         ? QStringLiteral("The radio did not answer \"%1\" within %2 s.")
                               .arg(wireText(current.command), after)
                         : QStringLiteral("The radio did not answer \"%1\" within %2 s, asked %3 times.")
                               .arg(wireText(current.command), after)
                               .arg(tries)});
}

void Operation::timeUp() {
    if (waiting == Waiting::Pause) {
        // Cleared first, because the continuation may start a new wait that must not be
        // overwritten afterwards.
        waiting = Waiting::Nothing;
        std::exchange(onPause, nullptr)();
        return;
    }
    if (waiting != Waiting::Exchange)
        return;
    // These two cases hand over the raw input uncut and unjudged, possibly empty.
    if (current.until == Exchange::Until::Settle ||
        (current.deliverOnTimeout && !current.givesBackPassedOver)) {
        deliver(session->takeInput());
        return;
    }
    // Whatever has come by the limit is all there is of the answer.
    if (checkInput(Arrival::Over))
        return;
    if (current.deliverOnTimeout)
        deliver({}); // what waits stays there for the polls
    else
        askAgain();
}

SendOperation::SendOperation(Body steps)
    : body(std::move(steps)) {}

void SendOperation::run() {
    body(*this);
    // Does nothing if the line was lost during the body, so that outcome stands.
    finish();
}

} // namespace scanwright
