#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace scanwright {

// The window's bottom bar with two panels showing the date and the time of day. It keeps them
// current by itself: its timer wakes when the shown time changes, once a minute (once a second
// where the local form of the time shows seconds); nothing else needs to touch it. Panels that show
// live state are added as permanent widgets at the bar's right end and stay while a message shows;
// the message takes the rest of the bar's width.
class ClockStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ClockStatusBar(QWidget* parent = nullptr);

    QLabel* datePanel() const { return date; }
    QLabel* timePanel() const { return time; }

    // Shows the given moment and sets the timer to the next change of what it shows; the timer calls it
    // with the current one.
    void showMoment(const QDateTime& moment);
    const QTimer& clockTimer() const { return clock; }

    // Where a message is written: from the bar's left edge, over the date and the time, which
    // step aside for it, up to the first of the other panels.
    QRect messageRoom() const;

signals:
    // The message room was clicked: the user wants to read the messages.
    void messageRoomClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* date;
    QLabel* time;
    QTimer clock;
};

} // namespace scanwright
