#pragma once

#include "link/line_settings.h"
#include "link/link_timings.h"
#include "link/replies.h"
#include "radio/audience.h"
#include "radio/operation.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace scanwright {

class RadioSession;
class ScannerLink;
class SerialPort;

// The line as one tick of a poll sees it: it reads whole answers only, so a tick that comes while an
// answer is still on its way leaves it for the next one.
class PollLine {
public:
    explicit PollLine(RadioSession& session)
        : session(session) {}
    void sendCommand(const QByteArray& text);
    // Every whole answer waiting, one after the other as one text; empty when none has come.
    QByteArray readReply();
    void clearInput();

private:
    RadioSession& session;
};

// The one user of the serial line. Everything that talks to the radio is an operation run through the
// session, one at a time and in the order asked: an operation asked for while another holds the line
// waits its turn. The polls ask for the line for one tick at a time and are skipped while it is held.
//
// When the line fails (the adapter pulled out, a write that fails) the port is let go at once, every
// operation ends with LineLost, and lineLost() says so once; nothing is sent until the line is opened
// again.
class RadioSession : public QObject {
    Q_OBJECT
public:
    explicit RadioSession(std::unique_ptr<SerialPort> port, LinkTimings timings = {},
                          QObject* parent = nullptr);
    ~RadioSession() override;

    const LinkTimings& timings() const { return timings_; }
    // Who reads what the operations say (the window unless set): they word their messages for it.
    Audience audience() const { return audience_; }
    void setAudience(Audience audience) { audience_ = audience; }
    void setTimings(const LinkTimings& timings) { timings_ = timings; }

    // Opening and closing the line. Opening ends whatever held or waited for the old line (Cancelled).
    bool open(const LineSettings& settings);
    // Turns the port number into a device again (the environment and the chosen devices as they are now).
    void setPortNumber(int number);
    int portNumber() const;
    // As ScannerLink::setBaudRate: a speed the radio does not talk at leaves the port's speed alone.
    void setBaudRate(int baud);
    bool reopen();
    void close();
    bool isOpen() const;
    // Why the last open failed, in plain words.
    QString errorText() const;
    // What the user can do about the last failed open, when there is something particular; else "".
    QString openHint() const;
    // The device the line uses, "/dev/ttyUSB0", and its speed.
    QString devicePath() const;
    int baudRate() const;
    // The devices the user chose for port numbers; used from the next open on.
    void setChosenDevices(const QMap<int, QString>& devices);

    // Queues the operation (the session owns it from now on) and starts it when the line is free, at
    // once when it is free now. Connect to its signals before handing it over: one that finds the line
    // free may end before this returns. On a line that is not open it ends at once with LineLost.
    // Returns it, to cancel it; it is deleted once it has finished and the events have run.
    Operation* submit(std::unique_ptr<Operation> operation);
    // One tick of a poll: runs `tick` on the line at once when no operation holds it or waits for it
    // and the line is open; otherwise the tick is skipped. Returns whether it ran.
    bool pollIfIdle(const std::function<void(PollLine& line)>& tick);
    // Ends the operation that holds the line and every one that waits, each with Cancelled.
    void cancelAll();

    // How many operations have been asked for, and times the line opened, since the session was made:
    // what the radio holds may have changed once this has moved on.
    quint64 operationsAsked() const { return asked; }

    bool isBusy() const { return current || !queue.isEmpty(); }
    // A long operation holds the line or waits for it.
    bool isLongBusy() const;
    // One of those stops auto mode (see Operation::keepsAutoMode).
    bool longOperationStopsAutoMode() const;
    // The line failed and has not been opened again since.
    bool isLost() const { return lost; }
    int skippedPolls() const { return skipped; }

    // For the running operation only.
    ScannerLink& line();

    // What the radio has sent and nobody has taken yet. The session takes the line's input as it comes,
    // so that answers are cut whole here whatever pieces the line delivers them in.
    QByteArray takeInput();
    std::optional<QByteArray> takeAnswer(const AnswerForm& form, Arrival arrival);
    // For the polls, which have no question to wait on: once the line has been quiet, whatever waits
    // counts as whole.
    QByteArray takeWholeAnswers(const AnswerForm& form);
    bool hasInput() const { return !input.isEmpty(); }
    // Puts text an operation took back in front of what waits.
    void giveBackInput(const QByteArray& text);
    // Nothing has come for the quiet gap of the timings.
    bool inputQuiet() const;
    void clearInput();

signals:
    // A long operation began or the last one ended: the window stops or resumes sending to the radio.
    void longOperationChanged(bool running);
    // The line failed; the text says which device and what happened.
    void lineLost(const QString& message);
    // The radio sent something, whoever will read it.
    void heard();
    // An operation was handed over: the program is about to take the radio somewhere (a key, Tune,
    // Goto, a search, a transfer).
    void operationSubmitted();
    // Something was asked of the radio (a key, a search, a transfer) while the line is not open.
    void refused(const QString& message);

private:
    void startNext();
    void operationFinished(Operation* operation);
    void failLine(const QString& reason);
    void endAll(const Outcome& outcome);
    void announceLong();
    void inputCame();
    // Moves what the line holds into the input; whether anything came.
    bool pull();
    // How much input wakes the session: with the line idle and nothing half come, a whole channel
    // reply's worth (the polls read on their ticks anyway); else every piece.
    void settleWake();

    std::unique_ptr<ScannerLink> link;
    LinkTimings timings_;
    Audience audience_ = Audience::Window;
    QPointer<Operation> current;
    QList<QPointer<Operation>> queue;
    bool starting = false;
    bool lost = false;
    bool longShown = false;
    int skipped = 0;
    quint64 asked = 0;
    QByteArray input;
    QElapsedTimer sinceInput;
    int wakeAfter = 0; // what the line was last told
};

} // namespace scanwright
