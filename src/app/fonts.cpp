/*
 * Builds fonts in pixel sizes from one condensed base; the title font is that base, bold and back
 * at normal width.
 */
#include "app/fonts.h"

namespace scanwright {

QFont uiFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::Condensed);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont titleFont(int pixelSize) {
    QFont font = uiFont(pixelSize, true);
    font.setStretch(QFont::Unstretched);
    return font;
}

} // namespace scanwright
