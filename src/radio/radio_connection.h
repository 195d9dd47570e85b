#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace scanwright {

class AnswerWatch;
class RadioSession;
class Scanner;

// The radio's line as the program holds it: open, not opened (the program works without the radio), or
// lost. Opening it is one path whoever asks (the start, Apply, Connect, the reconnect watch): the port
// opens, the radio is told what the start tells it, its bank answer lights the indicators, then the SCAN
// key, the mode panel "SCANNING" and the status poll.
//
//   IDN, QUN, SB        reports on, trunk ID reports on, which banks are on
//   (answer to SB)      read as one with whatever came since, up to the session's reply limit
//   KEY00               the radio scans
//
// While the line is not open (and the watch is wanted), the device the port number names is looked for
// every WatchIntervalMs, by the name it was chosen by (its stable /dev/serial/by-id name, or what the
// environment gives); once it is there and opens, the opening runs and cameBack() says so. Nothing that a
// lost line stopped is started again.
class RadioConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int WatchIntervalMs = 2000;

    enum class State { NotConnected, Connected, Lost };

    RadioConnection(Scanner& scanner, AnswerWatch& answers, QObject* parent = nullptr);

    State state() const { return state_; }
    bool isConnected() const { return state_ == State::Connected; }
    // Why the line is not open, in the words of the failed open or of the loss; "" while it is open.
    QString reason() const { return reason_; }
    // What the user can do about the failed open, when there is something particular (the dialout group).
    QString hint() const { return hint_; }

    // Opens the line the session is set to and runs the whole opening. False when the port did not
    // open: reason() and hint() say why, and the line stays not connected.
    bool connectLine();

    // The opening in its steps, for the start, which loads its files between them.
    // Opens the port; false as connectLine.
    bool openLine();
    // "IDN", "QUN" and "SB", back to back.
    void sendOpening();
    // Waits for the bank answer and sends "KEY00" (see readOpeningBanks); the answer watch learns whether
    // the answer came, then `then` runs. finishOpening is for `then` to call.
    void readOpening(std::function<void(bool answered)> then);
    // The mode panel "SCANNING" (when the radio answered; the read sent "KEY00"), the status poll on and the
    // search polls off, as the SCAN key leaves them.
    void finishOpening(bool answered);

    // The program goes on without the line; `reason` says why ("Opened without the radio.").
    void stayWithoutLine(const QString& reason);

    // Whether the reconnect watch looks for the device while the line is not open (on unless switched off).
    void setWatching(bool on);
    void setWatchIntervalMs(int ms) { watch.setInterval(ms); }
    const QTimer& watchTimer() const { return watch; }

signals:
    void stateChanged();
    // The whole opening has run (`answered`: the radio answered its bank question).
    void opened(bool answered);
    // The watch found the device again and opened it: "The radio is back on /dev/ttyUSB0."
    void cameBack(const QString& message);

private:
    void setState(State state, const QString& reason, const QString& hint = {});
    void lookForDevice();
    void followWatch();

    Scanner& scanner;
    RadioSession& session;
    AnswerWatch& answers;
    QTimer watch;
    State state_ = State::NotConnected;
    QString reason_;
    QString hint_;
    bool watching = true;
};

// What the mode panel shows while the line is not open.
QString lineDownMode(RadioConnection::State state);

} // namespace scanwright
