/*
 * Builds the radio's panel from widgets over a painted faceplate and scales both together. The
 * constructor creates the controls at their unscaled places and records place and font; each
 * resize computes the new ones from that record. faceplateRect is shared by the placing and the
 * painting, which keeps the keys on their printed boxes. Keys are stored by panel number, and the
 * named key pointers are just second names for some of them.
 */
#include "app/front_panel.h"

#include "app/display_field.h"
#include "app/faceplate_layout.h"
#include "app/faceplate_painter.h"
#include "app/fonts.h"
#include "app/radio_key.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace scanwright {

using namespace faceplate;

FrontPanel::FrontPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Frame3"));
    setAccessibleName(QStringLiteral("Radio"));
    setMinimumSize(panelSize);
    resize(panelSize);
    createDisplay();
    createKeys();
    // Has to run after both create calls, while the controls still have their unscaled geometry. A
    // child added later isn't recorded and won't scale.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.push_back({control, control->geometry(), control->font()});
}

qreal FrontPanel::scale() const {
    // The tighter direction decides, and the panel never shrinks below its design size: 1090 by
    // 300 gives min(2, 1.49), about 1.49.
    return std::max(1.0, std::min(qreal(width()) / panelSize.width(), qreal(height()) / panelSize.height()));
}

QRect FrontPanel::faceplateRect() const {
    const QSize drawn = (QSizeF(panelSize) * scale()).toSize();
    // Centred across the width but kept at the top, so spare height stays below.
    return {(width() - drawn.width()) / 2, 0, drawn.width(), drawn.height()};
}

void FrontPanel::resizeEvent(QResizeEvent* event) {
    placeControls();
    QWidget::resizeEvent(event);
}

void FrontPanel::placeControls() {
    const qreal factor = scale();
    const QPoint origin = faceplateRect().topLeft();
    const auto scaled = [factor](int length) { return static_cast<int>(std::lround(length * factor)); };
    for (const Place& place : places) {
        const QPoint topLeft(scaled(place.rect.left()), scaled(place.rect.top()));
        // Both edges are scaled and rounded, not the width, so controls that share an edge still
        // meet. QRect::right() is one less than the true edge, hence the + 1 here and the - 1
        // below. The channel field, 152 to 198, becomes 228 to 297 at 1.5.
        const QPoint bottomRight(scaled(place.rect.right() + 1), scaled(place.rect.bottom() + 1));
        place.control->setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)).translated(origin));
        // Starts from the recorded font, not the current one, so rounding errors don't build up
        // over many resizes.
        QFont font = place.font;
        // pixelSize() is -1 for a font set in points, which is then scaled by its point size.
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, scaled(font.pixelSize())));
        else
            font.setPointSizeF(font.pointSizeF() * factor);
        // Skips setting an equal font, which spares the control needless font updates.
        if (place.control->font() != font)
            place.control->setFont(font);
    }
}

QSize FrontPanel::sizeHint() const {
    return panelSize;
}

void FrontPanel::createKeys() {
    for (const KeyPlace& place : functionKeys) {
        // Captions fit the small keys at 8 pixels; the four large corner keys take 9.
        auto* key = new RadioKey(QString::fromLatin1(place.caption),
                                 place.corner ? cornerKeyColour : keyColour, place.corner ? 9 : 8, this);
        key->setObjectName(QStringLiteral("SSPanel%1").arg(place.panel));
        key->setGeometry(keyRect(place));
        // Indexed by panel number, not table position: HOLD is first in the table but goes to
        // keys[2].
        keys[place.panel] = key;
    }
    for (const KeyPlace& place : keypadKeys) {
        auto* key = new RadioKey(QString::fromLatin1(place.caption), keyColour, 11, this);
        key->setObjectName(QStringLiteral("SSPanel%1").arg(place.panel));
        key->setGeometry(keyRect(place));
        keys[place.panel] = key;
    }
    // Must follow both loops, since the point and Enter keys come from the keypad table.
    scanKey = keys[1];
    holdKey = keys[2];
    trunkKey = keys[3];
    limitKey = keys[4];
    speedKey = keys[5];
    searchKey = keys[6];
    serviceKey = keys[7];
    manualKey = keys[8];
    dataKey = keys[9];
    skipKey = keys[10];
    delayKey = keys[11];
    shiftKey = keys[12];
    pointKey = keys[22];
    enterKey = keys[24];
}

DisplayField* FrontPanel::createDisplayField(const QString& accessibleName, const QString& objectName,
                                             const QRect& place) {
    auto* field = new DisplayField(accessibleName, this);
    field->setObjectName(objectName);
    field->setGeometry(place);
    field->setBackground(displayColour);
    field->setForeground(Qt::black);
    return field;
}

void FrontPanel::createDisplay() {
    for (int bank = 1; bank <= 20; ++bank) {
        DisplayField* indicator = createDisplayField(
            QStringLiteral("Bank %1").arg(bank),
            QStringLiteral("Label%1").arg(bankIndicatorLabelNumber(bank)), bankIndicatorRect(bank));
        indicator->setFont(uiFont(7));
        indicator->setAlignment(Qt::AlignCenter);
        bankIndicators[bank] = indicator;
    }
    channelDisplay = createDisplayField(QStringLiteral("CH."), QStringLiteral("Text7"), channelField);
    channelDisplay->setFont(readoutFont());
    frequencyDisplay = createDisplayField(QStringLiteral("MHZ"), QStringLiteral("Text8"), frequencyField);
    frequencyDisplay->setFont(readoutFont());
    frequencyDisplay->setAlignment(Qt::AlignRight);
    // The member hides the rectangle of the same name, so the rectangle needs its faceplate::
    // prefix; the bank name line does too.
    descriptionLine = createDisplayField(QStringLiteral("Description line"), QStringLiteral("Text10"),
                                         faceplate::descriptionLine);
    descriptionLine->setAlignment(Qt::AlignCenter);
    bankNameLine = createDisplayField(QStringLiteral("Bank name line"), QStringLiteral("Text20"),
                                      faceplate::bankNameLine);
    bankNameLine->setAlignment(Qt::AlignCenter);
}

DisplayField* FrontPanel::bankIndicator(int bank) const {
    // Gives null for a bank outside 1 to 20, so callers with an unchecked number must test the
    // result.
    return bank >= 1 && bank <= 20 ? bankIndicators[bank] : nullptr;
}

RadioKey* FrontPanel::digitKey(int digit) const {
    // Zero stands apart because panel 22, right after the 9, is the point key. The other digits
    // follow on from 12, so 7 is panel 19.
    if (digit == 0) {
        return keys[23];
    }
    return digit >= 1 && digit <= 9 ? keys[12 + digit] : nullptr;
}

RadioKey* FrontPanel::key(int panelNumber) const {
    return panelNumber >= 1 && panelNumber <= 24 ? keys[panelNumber] : nullptr;
}

void FrontPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect drawn = faceplateRect();
    painter.translate(drawn.topLeft());
    // Uses the rounded rectangle instead of scale(), so the picture fills exactly the area the
    // controls are placed in.
    painter.scale(qreal(drawn.width()) / panelSize.width(), qreal(drawn.height()) / panelSize.height());
    paintFaceplate(painter);
}

} // namespace scanwright
