#pragma once

#include "activity/activity_tracker.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

namespace scanwright {

class ActivityStore;
class Database;
class Scanner;

// Keeps the activity log while the program runs: it reads what the status poll read, turns it into
// transmissions with the tracker and writes each to the store as it ends. What the user does with the
// radio (a key, Tune, Goto, a transfer: anything that goes through the session) and a lost line end
// the transmission in progress. Search hits come in through searchHit().
class ActivityRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultKeepDays = 365;

    ActivityRecorder(Scanner& scanner, const Database& database, ActivityStore& store,
                     QObject* parent = nullptr);
    ~ActivityRecorder() override;

    // The clock the transmissions are timed by, UTC milliseconds; the system's unless a test sets one.
    void setClock(std::function<qint64()> clock);
    void setSettings(const ActivityTracker::Settings& settings) { tracker.setSettings(settings); }
    // Transmissions that started longer ago than this are removed once a day; 0 keeps everything.
    void setKeepDays(int days);

    // Off: transmissions are followed and announced but not written (another program keeps the
    // folder's log).
    void setWriting(bool on) { writing = on; }

    const std::optional<Transmission>& inProgress() const { return tracker.inProgress(); }

    // What the status poll read in one tick, read after the display shows it.
    void statusRead(const QList<QByteArray>& reads);
    // A search heard a frequency (display form, "462.5925") or a talkgroup ID.
    void searchHit(const QString& heard, const QString& service);
    // Ends the transmission in progress now: the program is closing, or the radio was taken elsewhere.
    void endInProgress();

signals:
    // A transmission began or what is known of the one in progress changed.
    void inProgressChanged();
    // A transmission ended and was handed to the store.
    void ended(const Transmission& transmission);

private:
    void take(std::optional<Transmission> finished, bool changed = true);
    void readOne(const QByteArray& read);
    void armCap();
    int bankOfChannel(int channel) const;
    void removeOld();

    Scanner& scanner;
    const Database& database;
    ActivityStore& store;
    ActivityTracker tracker;
    std::function<qint64()> now;
    QTimer capTimer;
    QTimer retentionTimer;
    int keepDays = DefaultKeepDays;
    bool writing = true;
};

} // namespace scanwright
