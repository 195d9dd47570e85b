#pragma once

#include "radio/audience.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace scanwright {

class Scanner;

// Whether the radio answers. It does once anything has come from it. It does not when the start's bank
// question ("SB") went unanswered, or when it failed to answer a question of the watch's own: once nothing
// has come for the silence limit of the session's timings while the status poll runs, the watch asks "MA"
// (when the line is free) and only silence to that, for the reply limit, is not answering. A radio held in
// MANUAL, or scanning a list where nothing is active, says nothing on its own, but it answers "MA". While
// the line is not open the watch says so instead: not connected, or lost.
class AnswerWatch : public QObject {
    Q_OBJECT
public:
    enum class State { Unknown, Answering, NotAnswering, NotConnected, LineLost };

    explicit AnswerWatch(Scanner& scanner, QObject* parent = nullptr);

    State state() const { return state_; }
    bool answering() const { return state_ == State::Answering; }
    // The start's (or Apply's) bank question is over: `answered` says whether its answer came.
    void openingRead(bool answered);
    // The line was opened again: nothing is known until the radio answers or the question goes
    // unanswered.
    void restart();
    // The line is not open (the program works without the radio); `reason` says why.
    void notConnected(const QString& reason);
    // The status-bar text: "Radio: answering", "Radio: not answering on /dev/ttyUSB0 at 9600",
    // "Radio: not connected", "Radio: line lost"; empty while nothing is known.
    QString text() const;
    // Why the radio is not answering or not connected, and what to do; empty while it answers.
    QString hint() const;
    // Runs while the radio is answering; when it runs out, the radio has been silent for the timings'
    // silence limit and the watch asks it.
    const QTimer& silenceTimer() const { return silence; }
    // Runs while the watch's question waits for its answer.
    const QTimer& questionTimer() const { return question; }

signals:
    void changed();

private:
    void heard();
    void silent();
    void unanswered();
    void setState(State state, const QString& reason = {});

    Scanner& scanner;
    QTimer silence;
    QTimer question;
    State state_ = State::Unknown;
    QString reason_;
};

// What a user checks when the radio stays silent on `device`: remote mode, cable, port and speed, as the
// window (the SetUp page) or the command line (--port, --speed) sets them.
QString silentRadioHint(const QString& device, Audience audience = Audience::Window);

} // namespace scanwright
