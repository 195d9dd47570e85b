/*
 * Turns channel and bank fields, and what a user types, into whole numbers in range, or into
 * nothing. radioChannelOf holds the rule for a channel; typedChannel adds only the short forms
 * made of zeros and leaves other input to that rule, so both agree on it. channelText goes the
 * other way, from a number to its stored text.
 */
#include "db/channel_number.h"

#include "db/tables.h"

#include <algorithm>
#include <cmath>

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

TypedChannel typedChannel(const QString& typed) {
    const QString text = typed.trimmed();
    // all_of holds for an empty text, so emptiness is ruled out first. The length limit of three
    // sends "0000" on to the refusal below, as the whole number 0.
    if (!text.isEmpty() && text.size() <= RadioNameOfChannel1000.size() &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0'; }))
        return {ChannelCount, true};
    if (const std::optional<int> channel = radioChannelOf(FieldValue::text(text)))
        return {channel, true};
    const std::optional<double> number = decimalNumber(text);
    return {std::nullopt, number && *number >= 0 && *number == std::floor(*number)};
}

// A bank has no name like "000": the text "2.0" gives bank 2, while "000" and 2.5 give nothing.
std::optional<int> bankOf(const FieldValue& bank) {
    std::optional<double> number;
    if (bank.isNumber())
        number = bank.toNumber();
    else if (bank.isText())
        number = decimalNumber(bank.toText().trimmed());
    // Compared as a double before any conversion: a hand-edited file may hold 1e300.
    if (!number || *number < 1 || *number > BankCount || *number != std::floor(*number))
        return std::nullopt;
    return static_cast<int>(*number);
}

QString channelText(int channel) {
    return channel == ChannelTable::Slots ? QString::number(channel)
                                          : QStringLiteral("%1").arg(channel, 3, 10, QLatin1Char('0'));
}

} // namespace scanwright
