/*
 * Builds a fixed-size dialog with three lines of text and a Continue button, and paints a picture
 * of the radio above them. The result reaches the caller through the dialog's accept or reject.
 */
#include "app/connect_prompt.h"

#include "app/caption_button.h"
#include "app/faceplate_painter.h"
#include "app/fonts.h"
#include "app/twips.h"

#include <QLabel>
#include <QPainter>

namespace scanwright {

namespace {

// The picture ends at y = 10 + 96 = 106, just above the first text at 108; a taller one would run
// under the labels.
const QRectF picture{34, 10, 260, 96};

QLabel* addText(const QString& text, const QFont& font, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(place);
    return label;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons, so just the title and the close button
// asked for here appear.
ConnectPrompt::ConnectPrompt(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Scanwright 2052"));
    setFont(windowFont());
    // At 15 twips to a pixel this is 328 by 244 - 16 = 228, and the button at 119, 90 wide, sits
    // in the middle.
    setFixedSize(fromTwips(4920), fromTwips(3660) - 16);

    addText(QStringLiteral("Scanwright  2052 For Windows V.1"), uiFont(16), QRect(6, 108, 316, 22), this);
    addText(QStringLiteral("Radio and  Data Control for the RS Pro-2052"), uiFont(11, false),
            QRect(6, 132, 316, 16), this);
    addText(QStringLiteral("Press and hold the Remote Button on The Radio for 2 seconds to connect."),
            uiFont(11), QRect(16, 152, 296, 30), this);

    continueButton = new CaptionButton(QStringLiteral("Continue"), this);
    continueButton->setObjectName(QStringLiteral("Command1"));
    continueButton->setGeometry(119, 192, 90, 26);
    // Enter presses Continue.
    continueButton->setDefault(true);
    connect(continueButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ConnectPrompt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintRadioPicture(painter, picture);
}

} // namespace scanwright
