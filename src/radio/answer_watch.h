#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace scanwright {

class Scanner;

// Whether the radio answers: it does once anything has come from it; it does not when the start's
// bank question ("SB") went unanswered, when the line is lost, or when nothing has come for the silence
// limit of the session's timings while the status poll runs, as the radio with its reports on sends
// something all the time.
class AnswerWatch : public QObject {
    Q_OBJECT
public:
    enum class State { Unknown, Answering, NotAnswering };

    explicit AnswerWatch(Scanner& scanner, QObject* parent = nullptr);

    State state() const { return state_; }
    bool answering() const { return state_ == State::Answering; }
    // The start's (or Apply's) bank question is over: `answered` says whether its answer came.
    void openingRead(bool answered);
    // The line was opened again: nothing is known until the radio answers or the question goes
    // unanswered.
    void restart();
    // The status-bar text: "Radio: answering", "Radio: not answering on /dev/ttyUSB0 at 9600"; empty
    // while nothing is known.
    QString text() const;
    // What to check when the radio does not answer; empty otherwise.
    QString hint() const;
    // Runs while the radio is answering; when it runs out, the radio has been silent for the timings'
    // silence limit.
    const QTimer& silenceTimer() const { return silence; }

signals:
    void changed();

private:
    void heard();
    void silent();
    void setState(State state);

    Scanner& scanner;
    QTimer silence;
    State state_ = State::Unknown;
};

// What a user checks when the radio stays silent on `device`: remote mode, cable, port and speed.
QString silentRadioHint(const QString& device);

} // namespace scanwright
