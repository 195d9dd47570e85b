#include "app/radio_key.h"

#include "app/fonts.h"

#include <QPainter>

namespace scanwright {

namespace {

constexpr qreal RestingOpacity = 0.4;

} // namespace

RadioKey::RadioKey(const QString& caption, const QColor& colour, int captionPixelSize, QWidget* parent)
    : QPushButton(caption, parent)
    , colour_(colour) {
    setAccessibleName(caption);
    setFont(uiFont(captionPixelSize));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void RadioKey::enterEvent(QEnterEvent* event) {
    hovered = true;
    // Only schedules a repaint; the flag must be set by the time it runs.
    update();
    QPushButton::enterEvent(event);
}

void RadioKey::leaveEvent(QEvent* event) {
    hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

void RadioKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A resting key fades into the faceplate, the dark small keys as much as the light corner ones.
    if (!isEnabled())
        painter.setOpacity(RestingOpacity);

    const bool pressed = isDown() || isChecked();
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(outer.height(), outer.width()) * 0.28;

    // Resting, the key stands a pixel proud of the faceplate and throws a shadow below it;
    // pressed, it sits flush and its face moves down into the shadow's place.
    QRectF face = outer.adjusted(0, 0, 0, -1.5);
    if (pressed) {
        face.translate(0, 1.5);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(outer.adjusted(0, 1.5, 0, 0), radius, radius);
    }

    QColor base = colour_;
    if (pressed) {
        base = base.darker(125);
    } else if (hovered && isEnabled()) {
        base = base.lighter(115);
    }
    QLinearGradient rubber(face.topLeft(), face.bottomLeft());
    rubber.setColorAt(0.0, base.lighter(pressed ? 105 : 150));
    rubber.setColorAt(0.45, base.lighter(pressed ? 100 : 112));
    rubber.setColorAt(1.0, base.darker(pressed ? 105 : 125));
    painter.setBrush(rubber);
    painter.setPen(QPen(QColor(10, 10, 10, 220), 1.0));
    painter.drawRoundedRect(face, radius, radius);

    if (!pressed) {
        // The sheen along the top edge of the rubber.
        painter.setPen(QPen(QColor(255, 255, 255, 55), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    painter.setFont(font());
    painter.setPen(isEnabled() ? QColor(246, 246, 246) : QColor(150, 150, 150));
    painter.drawText(face, Qt::AlignCenter, text());

    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight).lighter(130);
        painter.setPen(QPen(ring, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(0.25, 0.25, -0.25, -0.25), radius + 0.5, radius + 0.5);
    }
}

} // namespace scanwright
