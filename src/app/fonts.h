#pragma once

#include <QFont>

namespace scanwright {

// DejaVu Sans Condensed stands in for the small bold sans face the window was laid out with;
// sizes are in device-independent pixels so that texts keep fitting the twip layout at any scale.
QFont uiFont(int pixelSize, bool bold = true);

// The window's own font: every caption, field and list unless a control says otherwise.
inline QFont windowFont() {
    return uiFont(11);
}

// The channel and frequency readouts of the radio's display.
inline QFont readoutFont() {
    return uiFont(16);
}

// The wide face of the title lines and the maker's name.
QFont titleFont(int pixelSize);

} // namespace scanwright
