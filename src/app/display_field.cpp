/*
 * Paints a read-only line edit by hand as a filled readout with an optional edge. Colours live in
 * the palette and not in fields: setting one changes the palette, the palette event that follows
 * decides anew whether the widget counts as opaque, and the next paint reads the colours back. The
 * edge is kept outside the palette, so its setter has to ask for the repaint itself.
 */
#include "app/display_field.h"

#include <QEvent>
#include <QPainter>

namespace scanwright {

DisplayField::DisplayField(const QString& accessibleName, QWidget* parent)
    : QLineEdit(parent) {
    setAccessibleName(accessibleName);
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Set here as well as in changeEvent, since a field whose palette is never changed gets no
    // palette event.
    setAttribute(Qt::WA_OpaquePaintEvent, background().alpha() == 255);
}

void DisplayField::setEdge(Edge edge) {
    edge_ = edge;
    update();
}

void DisplayField::setBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

QColor DisplayField::background() const {
    return palette().color(QPalette::Base);
}

void DisplayField::setForeground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

// A see-through background lets what lies beneath show, which then has to be painted first.
void DisplayField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        setAttribute(Qt::WA_OpaquePaintEvent, background().alpha() == 255);
    // The base class must still see the event, as it schedules the repaint in the new colours.
    QLineEdit::changeEvent(event);
}

void DisplayField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF area = rect();
    painter.fillRect(area, background());

    if (edge_ == Edge::Sunken) {
        // A thin inset bevel, darker along the top and left edges.
        const QRectF r = area.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(r.bottomLeft(), r.topLeft());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomRight(), r.bottomLeft());
        // The text keeps clear of the bevel: a field of 100 by 20 pixels leaves 94 by 18.
        area.adjust(3, 1, -3, -1);
    } else if (edge_ == Edge::Box) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));
        area.adjust(2, 1, -2, -1);
    }

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // A text wider than its field shows its beginning rather than losing both ends.
    if (fontMetrics().horizontalAdvance(text()) > area.width()) {
        // Centred, a text of 120 pixels in an area of 94 would lose 13 at each end.
        horizontal = Qt::AlignLeft;
    }
    painter.setClipRect(area);
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), text());
}

} // namespace scanwright
