#pragma once

#include "activity/transmission.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace scanwright {

class ActivityRecorder;

// Announces the transmissions the user asked to hear about: a channel or talkgroup marked "alert"
// on the Activity page. Each one that begins is shown as a desktop notification (freedesktop
// notifications over D-Bus), or as the tray icon's message where the desktop has none. The tray
// icon, where there is a tray, names the last transmission heard.
class ActivityAlerts : public QObject {
    Q_OBJECT
public:
    // What a notification says: "Channel 012 is on the air", "Fire dispatch, 462.5925 MHz".
    using Notify = std::function<void(const QString& title, const QString& body)>;

    explicit ActivityAlerts(ActivityRecorder& recorder, QObject* parent = nullptr);
    ~ActivityAlerts() override;

    // Tests (and a desktop without notifications) put their own in.
    void setNotify(Notify notify);

    void setAlerts(const QList<int>& channels, const QStringList& talkgroups);
    const QList<int>& channels() const { return alertChannels; }
    const QStringList& talkgroups() const { return alertTalkgroups; }
    bool isAlert(const Heard& heard) const;
    // Marks or unmarks what was heard; alertsChanged() says so.
    void setAlert(const Heard& heard, bool on);

    // "Channel 012 is on the air" and what the tables say of it.
    static QString titleOf(const Heard& heard);
    static QString bodyOf(const Heard& heard);

signals:
    void alertsChanged(const QList<int>& channels, const QStringList& talkgroups);

private:
    void transmissionBegan();
    void notifyOnDesktop(const QString& title, const QString& body);

    ActivityRecorder& recorder;
    QList<int> alertChannels;
    QStringList alertTalkgroups;
    Notify notify;
    qint64 announcedStartMs = -1;
    std::unique_ptr<QSystemTrayIcon> tray;
};

} // namespace scanwright
