/*
 * Holds the key tables and the rules that turn a bank number into its indicator's place. The
 * painter and the front panel both take positions from here, so a moved key moves in both.
 * Positions are kept in twips and become pixels only through twipRect.
 */
#include "app/faceplate_layout.h"

#include "app/twips.h"

namespace scanwright::faceplate {

// The order here is only that of drawing and creation; FrontPanel finds a key by its panel number,
// which must be unique across both tables.
const std::array<KeyPlace, 12> functionKeys{{
    {"HOLD", 2, {2040, 1800, 495, 375}, true, ""},
    {"SPEED", 5, {2640, 1920, 495, 255}, false, "PRIORITY"},
    {"SEARCH", 6, {3240, 1920, 495, 255}, false, ""},
    {"SVC", 7, {3840, 1920, 495, 255}, false, ""},
    {"MANUAL", 8, {4440, 1920, 495, 255}, false, ""},
    {"TRUNK", 3, {5040, 1800, 495, 375}, true, ""},
    {"LIMIT", 4, {2040, 2280, 495, 375}, true, ""},
    {"DATA", 9, {2640, 2280, 495, 255}, false, "ALERT"},
    {"SKIP", 10, {3240, 2280, 495, 255}, false, "L/O"},
    {"DELAY", 11, {3840, 2280, 495, 255}, false, ""},
    {"SHIFT", 12, {4440, 2280, 495, 255}, false, ""},
    {"SCAN", 1, {5040, 2280, 495, 375}, true, ""},
}};

const std::array<KeyPlace, 12> keypadKeys{{
    {"1", 13, {6120, 1320, 375, 255}, false, "11"},
    {"2", 14, {6600, 1320, 375, 255}, false, "12"},
    {"3", 15, {7080, 1320, 375, 255}, false, "13"},
    {"4", 16, {6120, 1680, 375, 255}, false, "14"},
    {"5", 17, {6600, 1680, 375, 255}, false, "15"},
    {"6", 18, {7080, 1680, 375, 255}, false, "16"},
    {"7", 19, {6120, 2040, 375, 255}, false, "17"},
    {"8", 20, {6600, 2040, 375, 255}, false, "18"},
    {"9", 21, {7080, 2040, 375, 255}, false, "19"},
    {".", 22, {6120, 2400, 375, 240}, false, ""},
    {"0", 23, {6600, 2400, 375, 255}, false, "20"},
    {"E", 24, {7080, 2400, 375, 255}, false, ""},
}};

QRect keyRect(const KeyPlace& key) {
    return twipRect(key.twips.x(), key.twips.y(), key.twips.width(), key.twips.height());
}

QRect bankIndicatorRect(int bank) {
    constexpr int top = 600;
    if (bank == 1) {
        return twipRect(2040, top, 135, 135);
    }
    if (bank >= 2 && bank <= 9) {
        // Bank 9 lands at 2160 + 7 * 120 = 3000. The step is smaller than the width, so neighbours
        // overlap by 15 twips.
        return twipRect(2160 + (bank - 2) * 120, top, 135, 135);
    }
    if (bank == 10) {
        return twipRect(3120, top, 150, 150);
    }
    if (bank >= 11 && bank <= 20) {
        // Bank 20 lands at 3360 + 9 * 240 = 5520.
        return twipRect(3360 + (bank - 11) * 240, top, 150, 150);
    }
    return {};
}

int bankIndicatorLabelNumber(int bank) {
    // Bank 2 gives 47 and bank 20 gives 65; the range isn't checked.
    return bank == 1 ? 37 : 45 + bank;
}

} // namespace scanwright::faceplate
