#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <array>

namespace scanwright {

// Where everything sits on the radio's faceplate, in device-independent pixels from the
// faceplate's top left (the key and indicator positions come from the radio's twip layout).
namespace faceplate {

inline constexpr QSize panelSize{545, 201};

inline const QColor bodyColour{64, 64, 64};
inline const QColor displayColour{255, 128, 0};
inline const QColor cornerKeyColour{128, 128, 128};
inline const QColor keyColour{64, 64, 64};
inline const QColor printColour{226, 226, 226};

// The orange window of the display and the black bezel around it.
inline constexpr QRectF bezel{126.5, 32.5, 259, 79};
inline constexpr QRectF display{130, 36, 252, 72};

inline constexpr QRect channelField{152, 52, 46, 20};
inline constexpr QRect frequencyField{202, 52, 142, 20};
inline constexpr QRectF channelCaption{133, 52, 19, 20};
inline constexpr QRectF frequencyCaption{346, 52, 32, 20};
inline constexpr QRect descriptionLine{134, 74, 244, 15};
inline constexpr QRect bankNameLine{134, 90, 244, 15};

// The line boxes drawn around the function keys and the numeric keypad.
inline constexpr QRectF functionKeyBox{130.5, 113.5, 245, 69};
inline constexpr QRectF keypadBox{401.5, 75.5, 102, 107};

struct KeyPlace {
    const char* caption;
    int panel;   // the key's SSPanel number
    QRect twips; // left, top, width, height
    bool corner; // the four corner keys are larger and lighter
    const char* printedAbove;
};

// Top row HOLD .. TRUNK, bottom row LIMIT .. SCAN.
extern const std::array<KeyPlace, 12> functionKeys;
// 1 2 3 / 4 5 6 / 7 8 9 / . 0 E, with the bank numbers printed above the digits.
extern const std::array<KeyPlace, 12> keypadKeys;

QRect keyRect(const KeyPlace& key);

// The indicator of bank 1..20; an empty rectangle for any other number.
QRect bankIndicatorRect(int bank);

// The number in the program name of bank n's indicator: Label37 for bank 1, Label(45+n) after it.
int bankIndicatorLabelNumber(int bank);

} // namespace faceplate
} // namespace scanwright
