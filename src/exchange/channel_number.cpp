/*
 * Translates between the text of a channel field and a channel number, in both directions.
 */
#include "exchange/channel_number.h"

#include <algorithm>

namespace scanwright {

namespace {

constexpr int LastChannel = 1000;

} // namespace

std::optional<int> channelOf(const FieldValue& channel) {
    const QString text = channel.toText().trimmed();
    // Four digits at most keep toInt() below from overflowing, and comparing with '0' to '9'
    // refuses the digits of other scripts.
    if (text.isEmpty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    if (text == QLatin1String("000"))
        return LastChannel;
    const int number = text.toInt();
    if (number < 1 || number > LastChannel)
        return std::nullopt;
    return number;
}

QString channelText(int channel) {
    return channel == LastChannel ? QStringLiteral("1000")
                                  : QStringLiteral("%1").arg(channel, 3, 10, QLatin1Char('0'));
}

} // namespace scanwright
