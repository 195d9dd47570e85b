/*
 * Converts the serial line's speed and port to and from the settings text, and checks speeds
 * against the radio's list. The two are separate: reading the text checks only that its numbers
 * fit 16 bits, not that the radio uses the speed.
 */
#include "link/line_settings.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

namespace scanwright {

namespace {

constexpr std::array<int, 2> RadioSpeeds = {9600, 19200};

} // namespace

QString LineSettings::fileCode() const {
    return QStringLiteral("%1,%2").arg(baud).arg(port);
}

std::optional<LineSettings> LineSettings::fromFileCode(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList items = text.split(separators, Qt::SkipEmptyParts);
    std::array<int, 2> values = {};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        // A missing item leaves ok false, so "9600" alone yields nothing, while items after the
        // second are ignored.
        const int value = qsizetype(i) < items.size() ? items[qsizetype(i)].toInt(&ok) : 0;
        if (!ok || value < -32768 || value > 32767)
            return std::nullopt;
        values[i] = value;
    }
    // The text puts the speed first, the struct the port: "19200,2" becomes port 2 at 19200 baud.
    return LineSettings{.port = values[1], .baud = values[0]};
}

bool isRadioSpeed(int baud) {
    return std::find(RadioSpeeds.begin(), RadioSpeeds.end(), baud) != RadioSpeeds.end();
}

std::optional<int> radioSpeed(const QString& text) {
    for (const int baud : RadioSpeeds)
        if (text == QString::number(baud))
            return baud;
    return std::nullopt;
}

} // namespace scanwright
