#include "db/channel_number.h"

#include "db/tables.h"

namespace scanwright {

std::optional<int> radioChannelOf(const FieldValue& channel) {
    std::optional<double> number;
    if (channel.isNumber()) {
        number = channel.toNumber();
    } else if (channel.isText()) {
        const QString text = channel.toText().trimmed();
        if (text == RadioNameOfChannel1000)
            return ChannelTable::Slots;
        number = decimalNumber(text);
    }
    // Compared as a double before any conversion: a hand-edited file may hold 1e300.
    if (!number || *number < 1 || *number > ChannelTable::Slots || *number != static_cast<int>(*number))
        return std::nullopt;
    return static_cast<int>(*number);
}

QString channelText(int channel) {
    return channel == ChannelTable::Slots ? QString::number(channel)
                                          : QStringLiteral("%1").arg(channel, 3, 10, QLatin1Char('0'));
}

} // namespace scanwright
