#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace scanwright {

// The window's bottom bar with two panels showing the date and the time of day. It keeps them
// current by itself with its own one-second timer; nothing else needs to touch it.
class ClockStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ClockStatusBar(QWidget* parent = nullptr);

    QLabel* datePanel() const { return date; }
    QLabel* timePanel() const { return time; }

    // Shows the given moment; the timer calls it with the current one.
    void showMoment(const QDateTime& moment);

private:
    QLabel* date;
    QLabel* time;
    QTimer clock;
};

} // namespace scanwright
