#pragma once

#include <QPushButton>

namespace scanwright {

// A push button whose caption wraps onto a second line when the button is too narrow for it,
// as "Download Channels" must in a button 73 pixels wide. The caption stays one text, so
// text() and the accessible name are exactly the caption.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace scanwright
