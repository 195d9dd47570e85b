#pragma once

#include <QDialog>

namespace scanwright {

class CaptionButton;

// The connect prompt (Form2), shown before anything talks to the radio. Continue accepts the
// dialog; closing it with the window's close button rejects it, and the program then ends
// without opening the main window.
class ConnectPrompt : public QDialog {
    Q_OBJECT
public:
    explicit ConnectPrompt(QWidget* parent = nullptr);

    CaptionButton* continueButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace scanwright
