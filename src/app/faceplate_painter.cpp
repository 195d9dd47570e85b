/*
 * Draws the radio with plain QPainter calls, back to front: the case first, then the print,
 * grille, knobs and display window, and last the boxes around the keys. Each helper sets the pen,
 * brush and font it needs and leaves them changed, so none may rely on what the one before it set.
 * The two public functions save and restore the painter around that. The picture version scales
 * the same faceplate into a target rectangle and adds flat keys and a readout, which the real
 * panel has as widgets.
 */
#include "app/faceplate_painter.h"

#include "app/faceplate_layout.h"
#include "app/fonts.h"

#include <QPainter>
#include <QtMath>

namespace scanwright {

namespace {

using namespace faceplate;

// Edges on half pixels put a one-pixel pen exactly over a pixel row, which keeps the outline sharp
// under antialiasing at scale 1.
const QRectF bodyRect{1.5, 1.5, 542, 198};

void paintBody(QPainter& painter) {
    constexpr qreal radius = 14;
    // A soft shadow under the case, then the case with a lighter top edge and a darker bottom.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // One pixel lower than the case, which is painted over it next, so the shadow shows only along
    // the bottom edge.
    painter.drawRoundedRect(bodyRect.translated(0, 1), radius, radius);

    QLinearGradient shade(bodyRect.topLeft(), bodyRect.bottomLeft());
    shade.setColorAt(0.0, bodyColour.lighter(128));
    // The light top edge fades within 8% of the height, about 16 of 198 pixels; below that the
    // case is nearly flat until the last tenth darkens.
    shade.setColorAt(0.08, bodyColour.lighter(108));
    shade.setColorAt(0.9, bodyColour);
    shade.setColorAt(1.0, bodyColour.darker(125));
    painter.setBrush(shade);
    painter.setPen(QPen(QColor(22, 22, 22), 1.0));
    painter.drawRoundedRect(bodyRect, radius, radius);

    // The bevel: a highlight just inside the top and left edges.
    painter.setBrush(Qt::NoBrush);
    QLinearGradient bevel(bodyRect.topLeft(), bodyRect.bottomRight());
    bevel.setColorAt(0.0, QColor(255, 255, 255, 70));
    bevel.setColorAt(0.5, QColor(255, 255, 255, 12));
    bevel.setColorAt(1.0, QColor(0, 0, 0, 60));
    painter.setPen(QPen(QBrush(bevel), 1.0));
    // The radius shrinks by the same 1.5 as the rectangle, so the bevel's corners stay concentric
    // with the outline.
    painter.drawRoundedRect(bodyRect.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
}

// Gets its sunken look from two outlines, a dark one on the box and a light one just inside it.
// The brush is cleared in between, or the second would fill the box again.
void paintRecess(QPainter& painter, const QRectF& box, qreal radius) {
    painter.setBrush(QColor(0, 0, 0, 28));
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
    painter.drawRoundedRect(box, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1).translated(0, 0.5), radius - 1, radius - 1);
}

void paintNames(QPainter& painter) {
    painter.setPen(printColour);
    painter.setFont(titleFont(12));
    painter.drawText(QRectF(16, 10, 110, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Radio Shack"));

    painter.setFont(titleFont(15));
    painter.drawText(QRectF(392, 8, 122, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("PRO 2052"));
    painter.setFont(uiFont(9));
    painter.setPen(displayColour);
    painter.drawText(QRectF(392, 30, 122, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("DUAL TRUNKING"));
    painter.setPen(printColour);
    painter.drawText(QRectF(392, 43, 122, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("1000 CHANNELS"));
    // A fine rule under the model name, as moulded into the case.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    // Drawn at y 28.5 for a sharp line, between the model name, which ends at 28, and the next
    // text, which starts at 30.
    painter.drawLine(QPointF(430, 28.5), QPointF(514, 28.5));
}

void paintGrille(QPainter& painter) {
    const QRectF area(16, 36, 96, 62);
    // Slots start at y 36, 41 and so on up to 96, where 96 + 2 still meets the bottom of 98:
    // thirteen in all.
    for (qreal y = area.top(); y + 2 <= area.bottom(); y += 5) {
        const QRectF slot(area.left(), y, area.width(), 2.4);
        // Has to be reset on every pass, because the highlight line below leaves a pen that would
        // outline the next slot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(12, 12, 12));
        painter.drawRoundedRect(slot, 1.2, 1.2);
        painter.setPen(QPen(QColor(255, 255, 255, 35), 0.8));
        painter.drawLine(QPointF(slot.left() + 1.2, slot.bottom() + 0.5),
                         QPointF(slot.right() - 1.2, slot.bottom() + 0.5));
    }
}

void paintKnob(QPainter& painter, const QPointF& centre, qreal radius, const QString& label) {
    // The collar the knob sits in, the knob itself, its grip ridges and its pointer.
    painter.setPen(QPen(QColor(20, 20, 20), 1.0));
    painter.setBrush(QColor(38, 38, 38));
    painter.drawEllipse(centre, radius + 3, radius + 3);

    // The bright centre is moved up and left, by about 6 and 7.7 pixels for a radius of 17, so the
    // knob seems lit from the upper left.
    QRadialGradient cap(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.5);
    cap.setColorAt(0.0, QColor(120, 120, 120));
    cap.setColorAt(0.6, QColor(56, 56, 56));
    cap.setColorAt(1.0, QColor(24, 24, 24));
    painter.setBrush(cap);
    painter.setPen(QPen(QColor(10, 10, 10), 1.0));
    painter.drawEllipse(centre, radius, radius);

    painter.setPen(QPen(QColor(0, 0, 0, 110), 0.8));
    // 24 ridges 15 degrees apart close the full circle; at radius 17 each runs from 14.5 to 16.5
    // pixels from the centre, inside the rim.
    for (int i = 0; i < 24; ++i) {
        const qreal angle = qDegreesToRadians(i * 15.0);
        const QPointF direction(qCos(angle), qSin(angle));
        painter.drawLine(centre + direction * (radius - 2.5), centre + direction * (radius - 0.5));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 50), 1.0));
    painter.drawEllipse(centre, radius * 0.62, radius * 0.62);

    // The y axis points down, so a negative angle turns upwards: -125 degrees points up and to the
    // left.
    const qreal pointer = qDegreesToRadians(-125.0);
    painter.setPen(QPen(printColour, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(qCos(pointer), qSin(pointer)) * radius * 0.25,
                     centre + QPointF(qCos(pointer), qSin(pointer)) * radius * 0.8);

    painter.setPen(printColour);
    painter.setFont(uiFont(9));
    painter.drawText(QRectF(centre.x() - 30, centre.y() + radius + 5, 60, 12), Qt::AlignCenter, label);
}

void paintDisplayWindow(QPainter& painter) {
    painter.setPen(QPen(QColor(8, 8, 8), 1.0));
    painter.setBrush(QColor(18, 18, 18));
    painter.drawRoundedRect(bezel, 5, 5);
    painter.fillRect(display, displayColour);
    // The display sits under the bezel's lip: a faint shadow along its top edge.
    QLinearGradient lip(display.topLeft(), display.topLeft() + QPointF(0, 3));
    lip.setColorAt(0.0, QColor(0, 0, 0, 70));
    lip.setColorAt(1.0, QColor(0, 0, 0, 0));
    // Must follow the orange fill, since it only darkens what is already there, fading to nothing
    // over 3 pixels.
    painter.fillRect(QRectF(display.left(), display.top(), display.width(), 3), lip);

    painter.setPen(Qt::black);
    painter.setFont(uiFont(9));
    painter.drawText(channelCaption, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CH."));
    painter.drawText(frequencyCaption, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MHZ"));
}

void paintSmallPrint(QPainter& painter, const std::array<KeyPlace, 12>& keys) {
    painter.setPen(printColour);
    painter.setFont(uiFont(7));
    for (const KeyPlace& key : keys) {
        const QString print = QString::fromLatin1(key.printedAbove);
        // Keys without print are skipped.
        if (print.isEmpty()) {
            continue;
        }
        const QRect under = keyRect(key);
        // The strip lies directly above the key and is 6 pixels wider on each side, since a word
        // such as PRIORITY needs more room than the small key gives.
        painter.drawText(QRectF(under.left() - 6, under.top() - 8, under.width() + 12, 8),
                         Qt::AlignHCenter | Qt::AlignBottom, print);
    }
}

void paintKeyBoxes(QPainter& painter) {
    paintRecess(painter, functionKeyBox, 6);
    paintRecess(painter, keypadBox, 6);
    paintSmallPrint(painter, functionKeys);
    paintSmallPrint(painter, keypadKeys);
}

void paintFlatKeys(QPainter& painter, const std::array<KeyPlace, 12>& keys) {
    for (const KeyPlace& key : keys) {
        // The half-pixel inset keeps the outline inside the rectangle that a RadioKey widget would
        // cover.
        const QRectF r = QRectF(keyRect(key)).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor colour = key.corner ? cornerKeyColour : keyColour;
        QLinearGradient rubber(r.topLeft(), r.bottomLeft());
        rubber.setColorAt(0.0, colour.lighter(150));
        rubber.setColorAt(1.0, colour.darker(120));
        painter.setBrush(rubber);
        painter.setPen(QPen(QColor(10, 10, 10), 1.0));
        painter.drawRoundedRect(r, 4, 4);
    }
}

} // namespace

void paintFaceplate(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintBody(painter);
    paintNames(painter);
    paintGrille(painter);
    paintKnob(painter, QPointF(42, 138), 17, QStringLiteral("Volume"));
    paintKnob(painter, QPointF(96, 138), 17, QStringLiteral("Squelch"));
    paintDisplayWindow(painter);
    paintKeyBoxes(painter);
    painter.restore();
}

void paintRadioPicture(QPainter& painter, const QRectF& target) {
    // The largest size with the panel's proportions that fits. A target of 109 by 201 gives 109 by
    // 40.2, a scale of 0.2, and the picture starts 80.4 below the target's top.
    const QSizeF fitted = QSizeF(panelSize).scaled(target.size(), Qt::KeepAspectRatio);
    const QPointF origin = target.center() - QPointF(fitted.width() / 2, fitted.height() / 2);

    painter.save();
    painter.translate(origin);
    painter.scale(fitted.width() / panelSize.width(), fitted.height() / panelSize.height());
    paintFaceplate(painter);
    // paintFaceplate restores the painter when it ends, which drops the antialiasing it had
    // switched on, so the keys need it set again.
    painter.setRenderHint(QPainter::Antialiasing);
    // The keys come after the faceplate, or the key boxes' shading would cover them.
    paintFlatKeys(painter, functionKeys);
    paintFlatKeys(painter, keypadKeys);
    painter.setPen(Qt::black);
    painter.setFont(readoutFont());
    painter.drawText(channelField, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("001"));
    painter.drawText(frequencyField, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("462.5925"));
    painter.restore();
}

} // namespace scanwright
