#include "app/clock_status_bar.h"

#include "app/twips.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace scanwright {

namespace {

QLabel* createPanel(const QString& accessibleName, int left, int width, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setAccessibleName(accessibleName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(left, 0, width, fromTwips(240));
    return panel;
}

} // namespace

ClockStatusBar::ClockStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , date(createPanel(QStringLiteral("Date"), 2, 100, this))
    , time(createPanel(QStringLiteral("Time"), 104, 90, this)) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    // The bar's panels sit at fixed places, like the status panels laid over it.
    setFixedHeight(fromTwips(240));
    // A message is written from the bar's left edge, where the panels lie: they step aside
    // while it shows (the status panels the window lays over the bar too).
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
        for (QWidget* panel : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            panel->setVisible(message.isEmpty());
    });
    connect(&clock, &QTimer::timeout, this, [this] { showMoment(QDateTime::currentDateTime()); });
    clock.start(1000);
    showMoment(QDateTime::currentDateTime());
}

void ClockStatusBar::showMoment(const QDateTime& moment) {
    const QLocale locale;
    date->setText(locale.toString(moment.date(), QLocale::ShortFormat));
    time->setText(locale.toString(moment.time(), QLocale::ShortFormat));
}

} // namespace scanwright
