#pragma once

#include <QObject>

namespace scanwright {

class ControlGate;
class Database;
class MainWindow;
class Scanner;
class StatusReporter;

// The radio's keys on the screen and the keyboard, tuning, going to a channel, and the radio's display
// as the scanner keeps it: the front panel, the mode and delay panels, the window's caption and the
// auto-mode indicator.
class FrontPanelBinder : public QObject {
    Q_OBJECT
public:
    FrontPanelBinder(MainWindow& window, Scanner& radio, Database& data, const ControlGate& gate,
                     StatusReporter& status);

private:
    void bindKeys();
    void bindTuning();
    void render();

    MainWindow& window;
    Scanner& radio;
    Database& data;
    const ControlGate& gate;
    StatusReporter& status;
};

} // namespace scanwright
