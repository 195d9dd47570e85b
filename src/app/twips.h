#pragma once

#include <QRect>

namespace scanwright {

// The window is drawn up in twips, as the radio's original control program was: 15 twips to a
// device-independent pixel. Qt's high-DPI scaling takes it from there.
constexpr int fromTwips(int twips) {
    return twips / 15;
}

constexpr QRect twipRect(int left, int top, int width, int height) {
    return QRect(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

} // namespace scanwright
