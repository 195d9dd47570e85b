#pragma once

#include "link/line_settings.h"

#include <QString>

#include <optional>

namespace scanwright {

struct PortSettingsRead {
    std::optional<LineSettings> settings;
    QString error; // plain words naming the file and what to do, when settings is empty
};

// Speed and port as Zuzurivu.ini keeps them (LineSettings::fromFileCode).
PortSettingsRead readPortSettings(const QString& path);
// Replaces the file with one line "speed,port" CR LF; empty on success, else the reason.
QString writePortSettings(const QString& path, const LineSettings& settings);

} // namespace scanwright
