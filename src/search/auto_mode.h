#pragma once

#include <QObject>

namespace scanwright {

class Scanner;

// Auto mode: while on, the auto mode timer (65,535 ms) presses TRUNK and then SCAN on the radio at
// every tick and puts the program back to the status poll. The timer is the whole state: auto mode
// is on exactly while it runs. Starting a search, the SVC, HOLD, MANUAL and SEARCH keys stop it
// (Scanner::stopAutoMode).
class AutoMode : public QObject {
    Q_OBJECT
public:
    explicit AutoMode(Scanner& scanner, QObject* parent = nullptr);

    // The Auto Mode button: on when off, off when on; the indicator light red while on, bright white
    // when off. Sends nothing: the first tick comes a whole interval later.
    void toggle();
    bool isOn() const;

    // One tick: "KEY13" and "KEY00" back to back; the "Bank Name" heading, description line and
    // channel field blank, bank-name line "Trunk Mode", mode "SCANNING"; the status poll on, the
    // search and ID-search polls off. The timer keeps running.
    void tick();

private:
    Scanner& scanner;
};

} // namespace scanwright
