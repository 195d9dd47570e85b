#pragma once

#include "link/display_state.h"
#include "link/poll_mode.h"

#include <QList>
#include <QObject>

namespace scanwright {

class Database;
class ScannerLink;

// The radio as the program sees it: the one link, the four polls and what the front panel
// shows. Operations that press keys, tune or search work through it; the window renders
// display() whenever displayChanged() fires.
class Scanner : public QObject {
    Q_OBJECT
public:
    static inline const QString NormalCaption = QStringLiteral("Scanwright 2052 For Windows");

    Scanner(ScannerLink& link, const Database& database, QObject* parent = nullptr);

    ScannerLink& link() { return link_; }
    PollMode& polls() { return polls_; }
    const DisplayState& display() const { return display_; }

    // One tick of the status poll: read what the radio sent, mirror it, look the channel
    // or talkgroup up in the tables.
    void pollStatus();
    // Auto mode off and its indicator bright white, whether or not it was running.
    void stopAutoMode();
    // Lights the indicator of every bank named in a bank reply; never blanks one.
    void decodeBankReply(const QByteArray& read);

    // Numeric keys clicked while one of them waits for the radio's answer: they run after it,
    // in order, so that each reads only its own answer.
    struct BankKeyQueue {
        QList<int> digits;
        bool running = false;
    };
    BankKeyQueue& bankKeyQueue() { return bankKeys; }

    // The caption follows the frequency while the window is minimized.
    void setWindowMinimized(bool minimized) { minimized_ = minimized; }

    // Changes the display through f and announces the change once, if there was one.
    template <typename F> void updateDisplay(F&& f) {
        const DisplayState before = display_;
        f(display_);
        if (!(display_ == before))
            emit displayChanged();
    }

signals:
    void displayChanged();

private:
    void readStatus(DisplayState& shown);
    void lookUp(DisplayState& shown) const;

    ScannerLink& link_;
    const Database& database_;
    PollMode polls_;
    DisplayState display_;
    bool minimized_ = false;
    BankKeyQueue bankKeys;
};

} // namespace scanwright
