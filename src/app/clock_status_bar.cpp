#include "app/clock_status_bar.h"

#include "app/twips.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace scanwright {

namespace {

QLabel* createPanel(const QString& accessibleName, int width, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setAccessibleName(accessibleName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedSize(width, fromTwips(240));
    return panel;
}

// A label repaints on every setText, even with the text it already shows.
void showText(QLabel& panel, const QString& text) {
    if (panel.text() != text)
        panel.setText(text);
}

} // namespace

ClockStatusBar::ClockStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , date(createPanel(QStringLiteral("Date"), 100, this))
    , time(createPanel(QStringLiteral("Time"), 90, this)) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    // The date and the time step aside for a message (the bar hides its ordinary widgets while one
    // shows); the full text is the bar's tool tip, as a long one is cut short at the first panel
    // that stays.
    addWidget(date);
    addWidget(time);
    // The bar hides them only when they show already: a message given before the window first shows
    // (the read-only notice at start-up) would be drawn over them. They are hidden and shown here.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
        setToolTip(message);
        date->setVisible(message.isEmpty());
        time->setVisible(message.isEmpty());
    });
    // Precise: a coarse timer may wake a few seconds off the minute's turn.
    clock.setSingleShot(true);
    clock.setTimerType(Qt::PreciseTimer);
    connect(&clock, &QTimer::timeout, this, [this] { showMoment(QDateTime::currentDateTime()); });
    showMoment(QDateTime::currentDateTime());
}

void ClockStatusBar::showMoment(const QDateTime& moment) {
    const QLocale locale;
    showText(*date, locale.toString(moment.date(), QLocale::ShortFormat));
    showText(*time, locale.toString(moment.time(), QLocale::ShortFormat));
    // The clock wakes when what it shows changes: at the turn of the minute, or of the second where
    // the local form of the time shows seconds. Woken a little early, it shows the same time again
    // and waits for the rest.
    const QTime shown = moment.time();
    if (locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s')))
        clock.start(1000 - shown.msec());
    else
        clock.start(60 * 1000 - (shown.second() * 1000 + shown.msec()));
}

QRect ClockStatusBar::messageRoom() const {
    int right = width();
    for (const QWidget* panel : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (panel != date && panel != time && panel->isVisibleTo(this))
            right = std::min(right, panel->x());
    return {0, 0, right, height()};
}

// As the status bar paints itself, but with the message kept to its room.
void ClockStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    const QString message = currentMessage();
    if (message.isEmpty())
        return;
    const QRect room = messageRoom().adjusted(2, 0, -2, 0);
    painter.setPen(palette().windowText().color());
    painter.drawText(room, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(message, Qt::ElideRight, room.width()));
}

void ClockStatusBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && messageRoom().contains(event->position().toPoint()))
        emit messageRoomClicked();
    QStatusBar::mouseReleaseEvent(event);
}

} // namespace scanwright
