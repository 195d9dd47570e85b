#pragma once

#include <QColor>
#include <QPushButton>

namespace scanwright {

// One rubber key of the radio's faceplate: a rounded key of the given colour with its caption
// printed light on it. It sinks while the mouse holds it down and shows a ring when it has the
// keyboard focus. Its accessible name is its caption.
class RadioKey : public QPushButton {
    Q_OBJECT
public:
    RadioKey(const QString& caption, const QColor& colour, int captionPixelSize, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor colour_;
    bool hovered = false;
};

} // namespace scanwright
