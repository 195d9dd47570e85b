#pragma once

#include "link/replies.h"
#include "radio/answer_policy.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace scanwright {

class RadioSession;
class ScannerLink;

// How an operation ended. Anything but Done carries its reason in plain words.
struct Outcome {
    enum class Kind { Done, Cancelled, TimedOut, LineLost };
    Kind kind = Kind::Done;
    QString text; // which command timed out after how long, which device was lost and why
    // How far the work had got: the last progress the operation gave (0 of 0 when it gave none).
    int done = 0;
    int total = 0;

    static Outcome cancelled() { return {Kind::Cancelled, QStringLiteral("Cancelled.")}; }
    bool operator==(const Outcome&) const = default;
};

// One exchange with the radio: a command, then a wait for its answer, then what arrived.
struct Exchange {
    enum class Until {
        Settle, // a fixed time (limitMs), then everything that arrived, if anything
        Answer, // the first whole answer, cut by `form`, that `policy` takes
    };
    QByteArray command = {}; // sent first; an empty command sends nothing and only waits
    Until until = Until::Answer;
    AnswerForm form = {};
    AnswerPolicy policy = {};
    int limitMs = 0;
    // Answer: how often the command goes out in all, each time the limit passes or the policy asks
    // again, before the operation times out.
    int tries = 1;
    // Answer: when the limit passes, hand over whatever arrived instead of timing out (nothing, where
    // what was passed over is given back: it all waits for the polls).
    bool deliverOnTimeout = false;
    // Answer: what was passed over waits again, ahead of anything newer, for the polls once the exchange
    // ends: reports that came while the operation waited are theirs.
    bool givesBackPassedOver = false;
    // What the time-out says; without it, which command went unanswered for how long.
    std::function<QString()> timedOutText = {};
};

// Something that talks to the radio, run by the session one at a time. It advances on the line's input
// and on timers and never waits inside a call: start() does the first steps and returns; each later step
// runs when its answer or its timer comes. Whatever way it ends, finished() is emitted exactly once.
class Operation : public QObject {
    Q_OBJECT
public:
    // A long operation (a transfer, a search) keeps the window from sending to the radio while it runs;
    // a short one (a key) only waits its turn.
    explicit Operation(bool isLong = false, QObject* parent = nullptr);
    ~Operation() override;

    bool isLong() const { return long_; }
    // While a long operation holds the line or waits for it the polls are off and auto mode is
    // stopped (the scanner sees to it); one that answers true here leaves auto mode as it was.
    virtual bool keepsAutoMode() const { return false; }
    bool isRunning() const { return running; }
    bool hasFinished() const { return ended; }

    // Run by the session once the line is free.
    void start(RadioSession& session);
    // Stops at once with Cancelled, leaving the program as the normal end would. An operation still
    // waiting its turn finishes without having sent anything.
    void cancel();
    // Ends with the given outcome (the session's way of stopping it when the line is lost).
    void abort(const Outcome& outcome);
    // The session hands on that input arrived.
    void inputArrived();

signals:
    void progress(int done, int total, const QString& text);
    void finished(const scanwright::Outcome& outcome);

protected:
    // The first steps; later ones are the continuations given to exchange() and pause().
    virtual void run() = 0;
    // Runs once as the operation ends, whatever the outcome, before finished().
    virtual void end(const Outcome&) {}

    // The line while the operation holds it, for sending; answers come through exchange().
    ScannerLink& line();
    void send(const QByteArray& command);
    // Discards whatever the radio has sent and nobody has taken.
    void clearInput();
    // Gives back what the operation took but is not its own (reports the radio sent meanwhile): it waits
    // again, before anything newer, for the polls to read.
    void giveBackInput(const QByteArray& text);
    // Sends the exchange's command and calls `next` with the answer, or ends the operation with
    // TimedOut when the radio does not answer in time.
    void exchange(const Exchange& exchange, std::function<void(const QByteArray& reply)> next);
    // Calls `next` once the time has passed.
    void pause(int milliseconds, std::function<void()> next);
    void finish(const Outcome& outcome = {});

private:
    bool checkInput(Arrival arrival);
    void deliver(const QByteArray& answer);
    void askAgain();
    void timeUp();
    void startTimer(int milliseconds);

    bool long_;
    bool running = false;
    bool ended = false;
    RadioSession* session = nullptr;
    int progressDone = 0; // the last progress given
    int progressTotal = 0;

    // The exchange or pause in progress, if any.
    enum class Waiting { Nothing, Pause, Exchange } waiting = Waiting::Nothing;
    Exchange current;
    int triesLeft = 0;
    quint64 exchanges = 0; // counts the exchanges begun
    QByteArray passedOver; // kept to give back
    std::function<void(const QByteArray&)> onReply;
    std::function<void()> onPause;
    QTimer timer;
    QTimer quietTimer; // an answer without its closing return is whole when this runs out
};

// An operation that only sends: its body sends its commands back to back and sets what they change on the
// program's side, and the operation is done. A key, tuning, going to a channel.
class SendOperation : public Operation {
    Q_OBJECT
public:
    using Body = std::function<void(SendOperation& operation)>;
    explicit SendOperation(Body body);

    using Operation::send;

protected:
    void run() override;

private:
    Body body;
};

} // namespace scanwright
