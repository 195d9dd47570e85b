/*
 * Listens to the recorder and raises a notification when a transmission begins whose channel or
 * talkgroup is on one of two alert lists. The recorder's progress signal leads to a check against
 * the lists, then to a title and body built from the report, then to the replaceable notify
 * function, which by default calls the desktop over D-Bus. The start time of the last announced
 * transmission is kept so that repeated signals about it stay quiet. Ended transmissions update
 * the tray icon's tooltip, whether or not they were marked.
 */
#include "app/activity_alerts.h"

#include "activity/activity_recorder.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDateTime>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include <algorithm>

namespace scanwright {

namespace {

constexpr int NotificationShownMs = 8000;

} // namespace

ActivityAlerts::ActivityAlerts(ActivityRecorder& recorder, QObject* parent)
    : QObject(parent)
    , recorder(recorder)
    , notify([this](const QString& title, const QString& body) { notifyOnDesktop(title, body); }) {
    // Without a system tray the pointer stays null, which is why later uses of it test it first.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        tray->setToolTip(tr("Scanwright: nothing heard yet"));
        tray->show();
    }
    connect(&recorder, &ActivityRecorder::inProgressChanged, this, &ActivityAlerts::transmissionBegan);
    // The title is cut at " is ", so "Channel 012 is on the air" gives "Channel 012"; a search
    // title has no such part and is used whole.
    connect(&recorder, &ActivityRecorder::ended, this, [this](const Transmission& t) {
        if (tray)
            tray->setToolTip(
                tr("Scanwright: last heard %1 at %2 (%3)")
                    .arg(titleOf(t.heard).section(QStringLiteral(" is "), 0, 0),
                         QDateTime::fromMSecsSinceEpoch(t.startMs).toString(QStringLiteral("HH:mm:ss")),
                         durationText(t.durationMs())));
    });
}

// Defined here because the header only forward-declares QSystemTrayIcon, and the unique_ptr needs
// the complete type to delete it.
ActivityAlerts::~ActivityAlerts() = default;

void ActivityAlerts::setNotify(Notify notifier) {
    notify = std::move(notifier);
}

// Replaces both lists without emitting alertsChanged(), unlike setAlert().
void ActivityAlerts::setAlerts(const QList<int>& channels, const QStringList& talkgroups) {
    alertChannels = channels;
    alertTalkgroups = talkgroups;
}

bool ActivityAlerts::isAlert(const Heard& heard) const {
    // A search hit that carries an ID is looked up among the talkgroups; one without an ID falls
    // through to the channel test.
    if (heard.kind == TransmissionKind::Talkgroup ||
        (heard.kind == TransmissionKind::SearchHit && !heard.talkgroup.isEmpty()))
        return alertTalkgroups.contains(heard.talkgroup);
    // Channel 0 means none, so it never matches, even if the list held a 0.
    return heard.channel > 0 && alertChannels.contains(heard.channel);
}

void ActivityAlerts::setAlert(const Heard& heard, bool on) {
    // Leaving when nothing changes keeps duplicates out of the lists and avoids a needless signal.
    if (isAlert(heard) == on)
        return;
    if (heard.kind == TransmissionKind::Talkgroup && !heard.talkgroup.isEmpty()) {
        if (on)
            alertTalkgroups << heard.talkgroup;
        else
            alertTalkgroups.removeAll(heard.talkgroup);
    } else if (heard.channel > 0) {
        if (on)
            alertChannels << heard.channel;
        else
            alertChannels.removeAll(heard.channel);
        // New channels are appended, so the list is sorted again before it is reported: adding 5
        // to 3, 12 gives 3, 5, 12.
        std::sort(alertChannels.begin(), alertChannels.end());
    } else {
        // With no talkgroup or channel to store, the lists are untouched and no signal is sent.
        return;
    }
    emit alertsChanged(alertChannels, alertTalkgroups);
}

QString ActivityAlerts::titleOf(const Heard& heard) {
    switch (heard.kind) {
    case TransmissionKind::Channel:
        return tr("Channel %1 is on the air").arg(heard.channel, 3, 10, QLatin1Char('0'));
    case TransmissionKind::Talkgroup:
        return tr("Talkgroup %1 is on the air").arg(heard.talkgroup);
    case TransmissionKind::SearchHit:
        return tr("The search heard %1")
            .arg(heard.frequencyHz > 0 ? frequencyText(heard.frequencyHz) + QStringLiteral(" MHz")
                                       : heard.talkgroup);
    }
    return {};
}

QString ActivityAlerts::bodyOf(const Heard& heard) {
    QStringList parts;
    // The name comes from a different table for each kind: a channel's description, or the service
    // of a talkgroup or search hit.
    const QString name = heard.kind == TransmissionKind::Channel ? heard.description : heard.service;
    if (!name.isEmpty())
        parts << name;
    if (heard.kind == TransmissionKind::Channel && heard.frequencyHz > 0)
        parts << frequencyText(heard.frequencyHz) + QStringLiteral(" MHz");
    if (!heard.bankName.isEmpty())
        parts << tr("bank %1").arg(heard.bankName);
    return parts.join(QStringLiteral(", "));
}

void ActivityAlerts::transmissionBegan() {
    const std::optional<Transmission>& now = recorder.inProgress();
    // The start time identifies a transmission. It is stored only once an alert matches, so a
    // transmission that did not match at first can still be announced if a later signal brings
    // details that do.
    if (!now || now->startMs == announcedStartMs || !isAlert(now->heard))
        return;
    announcedStartMs = now->startMs;
    notify(titleOf(now->heard), bodyOf(now->heard));
}

// Over D-Bus without waiting for the answer; when the desktop has no notification service, the tray's
// message says it instead.
void ActivityAlerts::notifyOnDesktop(const QString& title, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (tray)
            tray->showMessage(title, body, QSystemTrayIcon::Information, NotificationShownMs);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order and types of these arguments form the D-Bus signature of Notify, so the 0 must be
    // unsigned; as the ID of a notification to replace, it asks for a new one.
    call << QStringLiteral("Scanwright") << 0u << QStringLiteral("io.github.scanwright.Scanwright") << title
         << body << QStringList() << QVariantMap{{QStringLiteral("category"), QStringLiteral("im.received")}}
         << NotificationShownMs;
    // The watcher must outlive this function to receive the answer. It deletes itself afterwards,
    // or goes with its parent if the answer never comes.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, title, body](QDBusPendingCallWatcher* done) {
                if (done->isError() && tray)
                    tray->showMessage(title, body, QSystemTrayIcon::Information, NotificationShownMs);
                done->deleteLater();
            });
}

} // namespace scanwright
