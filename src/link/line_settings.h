#pragma once

#include <QString>

#include <optional>

namespace scanwright {

// The radio's serial line as the user sets it: which port, at what speed. The line always runs with
// 8 data bits, no parity and 1 stop bit.
struct LineSettings {
    int port = 1;
    int baud = 9600;

    bool operator==(const LineSettings&) const = default;

    // As the port settings file (Zuzurivu.ini) keeps them: the speed, a comma, the port ("9600,1").
    QString fileCode() const;
    // The first two whole numbers of the file's text, the speed then the port, separated by commas,
    // blanks or line breaks, each fitting a 16-bit signed integer; nothing when the text does not
    // hold them.
    static std::optional<LineSettings> fromFileCode(const QString& text);
};

// The speeds the radio talks at: 9600 and 19200 baud.
bool isRadioSpeed(int baud);
// The radio speed a text names as it is shown ("9600", "19200"); nothing for any other text.
std::optional<int> radioSpeed(const QString& text);

} // namespace scanwright
