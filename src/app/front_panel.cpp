#include "app/front_panel.h"

#include "app/display_field.h"
#include "app/faceplate_layout.h"
#include "app/faceplate_painter.h"
#include "app/fonts.h"
#include "app/radio_key.h"

#include <QPainter>

namespace scanwright {

using namespace faceplate;

FrontPanel::FrontPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Frame3"));
    setAccessibleName(QStringLiteral("Radio"));
    setFixedSize(panelSize);
    createDisplay();
    createKeys();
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
        keys[place.panel] = key;
    }
    for (const KeyPlace& place : keypadKeys) {
        auto* key = new RadioKey(QString::fromLatin1(place.caption), keyColour, 11, this);
        key->setObjectName(QStringLiteral("SSPanel%1").arg(place.panel));
        key->setGeometry(keyRect(place));
        keys[place.panel] = key;
    }
    ssPanel1 = keys[1];
    ssPanel2 = keys[2];
    ssPanel3 = keys[3];
    ssPanel4 = keys[4];
    ssPanel5 = keys[5];
    ssPanel6 = keys[6];
    ssPanel7 = keys[7];
    ssPanel8 = keys[8];
    ssPanel9 = keys[9];
    ssPanel10 = keys[10];
    ssPanel11 = keys[11];
    ssPanel12 = keys[12];
    ssPanel13 = keys[13];
    ssPanel14 = keys[14];
    ssPanel15 = keys[15];
    ssPanel16 = keys[16];
    ssPanel17 = keys[17];
    ssPanel18 = keys[18];
    ssPanel19 = keys[19];
    ssPanel20 = keys[20];
    ssPanel21 = keys[21];
    ssPanel22 = keys[22];
    ssPanel23 = keys[23];
    ssPanel24 = keys[24];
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
    label37 = bankIndicators[1];
    label47 = bankIndicators[2];
    label48 = bankIndicators[3];
    label49 = bankIndicators[4];
    label50 = bankIndicators[5];
    label51 = bankIndicators[6];
    label52 = bankIndicators[7];
    label53 = bankIndicators[8];
    label54 = bankIndicators[9];
    label55 = bankIndicators[10];
    label56 = bankIndicators[11];
    label57 = bankIndicators[12];
    label58 = bankIndicators[13];
    label59 = bankIndicators[14];
    label60 = bankIndicators[15];
    label61 = bankIndicators[16];
    label62 = bankIndicators[17];
    label63 = bankIndicators[18];
    label64 = bankIndicators[19];
    label65 = bankIndicators[20];

    text7 = createDisplayField(QStringLiteral("CH."), QStringLiteral("Text7"), channelField);
    text7->setFont(readoutFont());
    text8 = createDisplayField(QStringLiteral("MHZ"), QStringLiteral("Text8"), frequencyField);
    text8->setFont(readoutFont());
    text8->setAlignment(Qt::AlignRight);
    text10 =
        createDisplayField(QStringLiteral("Description line"), QStringLiteral("Text10"), descriptionLine);
    text10->setAlignment(Qt::AlignCenter);
    text20 = createDisplayField(QStringLiteral("Bank name line"), QStringLiteral("Text20"), bankNameLine);
    text20->setAlignment(Qt::AlignCenter);
}

DisplayField* FrontPanel::bankIndicator(int bank) const {
    return bank >= 1 && bank <= 20 ? bankIndicators[bank] : nullptr;
}

RadioKey* FrontPanel::digitKey(int digit) const {
    if (digit == 0) {
        return ssPanel23;
    }
    return digit >= 1 && digit <= 9 ? keys[12 + digit] : nullptr;
}

RadioKey* FrontPanel::key(int panelNumber) const {
    return panelNumber >= 1 && panelNumber <= 24 ? keys[panelNumber] : nullptr;
}

void FrontPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFaceplate(painter);
}

} // namespace scanwright
