#pragma once

#include <QString>

#include <optional>

namespace scanwright {

// Speed and port as Zuzurivu.ini keeps them: "9600,1" and a line break.
struct PortSettings {
    int speed = 9600;
    int port = 1;

    // The link's settings text for the speed; empty for a speed the radio does not use,
    // which leaves the port at its initial 9600 baud.
    QString lineSettings() const;
    bool operator==(const PortSettings&) const = default;
};

struct PortSettingsRead {
    std::optional<PortSettings> settings;
    QString error; // plain words naming the file and what to do, when settings is empty
};

// The first two numbers of the file, separated by a comma, blanks or a line break; each
// must fit a 16-bit signed integer.
PortSettingsRead readPortSettings(const QString& path);
// Replaces the file with one line "speed,port" CR LF; empty on success, else the reason.
QString writePortSettings(const QString& path, const PortSettings& settings);

} // namespace scanwright
