#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace scanwright {

// The window of the first start in a new data folder, which Help, Welcome brings back: three ways to
// begin. "Connect the radio" with the serial devices there are, how to put the radio in its remote mode
// and what to do when the device may not be opened; "Try it with the simulated radio"; "Start from the
// sample channel list". It only shows and asks; WelcomeBinder does what is asked.
class WelcomeWindow : public QDialog {
    Q_OBJECT
public:
    explicit WelcomeWindow(QWidget* parent = nullptr);

    // What the first start did (Zuzurivu.ini written), shown whole above the choices; "" hides it.
    void showNote(const QString& note);

    QLabel* noteLabel;
    QComboBox* deviceList;  // "Device": the serial devices, their kept names as item data
    QLabel* permissionHint; // what to do when the device chosen may not be opened, else empty
    QPushButton* connectButton;
    QPushButton* simulateButton;
    QPushButton* samplesButton;
    QLabel* samplesState; // why the sample list cannot be copied, when it cannot
    QPushButton* closeButton;

signals:
    void connectAsked(const QString& device);
    void simulateAsked();
    void samplesAsked();
};

} // namespace scanwright
