#pragma once

#include <QObject>
#include <QTimer>

namespace scanwright {

// The four periodic timers that read the radio. Each is simply on or off; the operations
// switch them as they need the link for themselves.
class PollMode : public QObject {
    Q_OBJECT
public:
    static constexpr int StatusIntervalMs = 200;
    static constexpr int SearchIntervalMs = 200;
    static constexpr int IdSearchIntervalMs = 200;
    static constexpr int AutoModeIntervalMs = 65535;

    explicit PollMode(QObject* parent = nullptr);

    QTimer status;   // Timer1: pollStatus
    QTimer search;   // Timer2: manual and service search poll
    QTimer idSearch; // Timer3: trunk ID search poll
    QTimer autoMode; // Timer4: auto mode tick

    // Switches a timer on or off; switching on a running timer leaves its phase alone.
    static void setOn(QTimer& timer, bool on);
};

} // namespace scanwright
