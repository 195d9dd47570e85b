#pragma once

#include "app/window_areas.h"

#include <QObject>

namespace scanwright {

class ControlGate;
class Database;
class Scanner;
class StatusReporter;

// The radio's keys on the screen and the keyboard, tuning, going to a channel, and the radio's display
// as the scanner keeps it: the front panel, the mode and delay panels, the window's caption and the
// auto-mode indicator.
class FrontPanelBinder : public QObject {
    Q_OBJECT
public:
    FrontPanelBinder(FrontPanelArea area, Scanner& radio, Database& data, const ControlGate& gate,
                     StatusReporter& status);

private:
    void bindKeys();
    void bindTuning();
    void render();

    FrontPanelArea area;
    Scanner& radio;
    Database& data;
    const ControlGate& gate;
    StatusReporter& status;
};

} // namespace scanwright
