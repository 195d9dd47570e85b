#pragma once

#include "radio/display_state.h"
#include "radio/poll_mode.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

namespace scanwright {

class Database;
class RadioSession;
class PollLine;
class ScannerLink;

// The radio as the program sees it: the session that owns the line, the four polls and what
// the front panel shows. Operations that press keys, tune or search work through it; the
// window renders display() whenever displayChanged() fires. When the line is lost every poll
// stops, auto mode with them. While a long operation (a transfer) holds the line or waits for it the
// status, search and ID search polls are off and auto mode is stopped unless the operation keeps it;
// once the last has ended the status poll runs again, unless the line was lost.
class Scanner : public QObject {
    Q_OBJECT
public:
    static inline const QString NormalCaption = QStringLiteral("Scanwright 2052 For Windows");

    Scanner(RadioSession& session, const Database& database, QObject* parent = nullptr);
    // Ends every operation of the session: they work on this scanner's polls and display.
    ~Scanner() override;

    RadioSession& session() { return session_; }
    PollMode& polls() { return polls_; }
    const DisplayState& display() const { return display_; }
    // The tables the display looks channels and talk groups up in.
    const Database& database() const { return database_; }

    // One tick of the status poll: read what the radio sent, mirror it, look the channel
    // or talkgroup up in the tables. Skipped while an operation holds the line.
    void pollStatus();
    // Every poll off, auto mode stopped: the line is gone.
    void stopPolls();
    // Runs `body` as one operation of the session that only sends: at once when the line is free,
    // after the operations ahead of it otherwise, so that its commands never land inside another's
    // exchange.
    void runOnLine(std::function<void(ScannerLink& line)> body);
    // Auto mode off and its indicator bright white, whether or not it was running.
    void stopAutoMode();
    // Lights the indicator of every bank named in a bank reply; never blanks one.
    void decodeBankReply(const QByteArray& read);

    // The caption follows the frequency while the window is minimized.
    void setWindowMinimized(bool minimized) { minimized_ = minimized; }

    // While the line is not open the mode panel says so ("Line lost", "Not connected") whatever a key or a
    // transfer ending at that moment would set; "" once the line is open again.
    void setLineDownMode(const QString& mode) {
        lineDownMode_ = mode;
        updateDisplay([](DisplayState&) {});
    }

    // Changes the display through f and announces the change once, if there was one.
    template <typename F> void updateDisplay(F&& f) {
        const DisplayState before = display_;
        f(display_);
        if (!lineDownMode_.isEmpty())
            display_.mode = lineDownMode_;
        if (!(display_ == before))
            emit displayChanged();
    }

signals:
    void displayChanged();
    // What one tick of the status poll read, each read as it came, once the display shows it.
    void statusRead(const QList<QByteArray>& reads);

private:
    // What the display looks up in the tables, worked out once for each revision of them: for each
    // radio channel and each trunk ID, the last slot that names it.
    struct Found {
        int slot = 0;
        QString description;
        QString bankName;
    };
    struct LookupIndex {
        quint64 channelsRevision = 0;
        quint64 banksRevision = 0;
        quint64 trunkIdsRevision = 0;
        QHash<int, Found> channels;
        QHash<QString, Found> trunkIds;
    };

    void followLongOperation(bool running);
    void readStatus(PollLine& line, DisplayState& shown);
    void lookUp(DisplayState& shown);
    const LookupIndex& lookupIndex();

    RadioSession& session_;
    const Database& database_;
    LookupIndex index_;
    PollMode polls_;
    DisplayState display_;
    QList<QByteArray> tickReads_;
    bool minimized_ = false;
    QString lineDownMode_;
};

} // namespace scanwright
