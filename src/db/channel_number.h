#pragma once

#include "db/field_value.h"
#include "facts/radio_facts.h"

#include <optional>

namespace scanwright {

// The radio's memory channels are numbered 1 to ChannelCount (facts/radio_facts.h); it names its channel
// 1000 "000", for it has three digits for a channel number. An upload writes channels 1 to
// LastUploadedChannel: the radio's channel 1000 is left as the radio holds it.
constexpr int LastUploadedChannel = ChannelCount - 1;
inline const QString RadioNameOfChannel1000 = QStringLiteral("000");

// The one rule for which channel of the radio (1..1000) a `channel` field names, or the channel on the
// display; every layer that places, uploads, downloads, exports, imports or looks up a channel asks it
// (the wire form of the number is channelOnWire's, in link/). A whole number, or a text that is nothing
// but a decimal number with blanks around it, names that channel; "000", the radio's own name, is
// channel 1000. So " 12 ", "00012", "12.0" and "+5" name channels 12, 12, 12 and 5, as the loader has
// always placed such lines of a hand-edited file. The empty value, 0, a fraction ("12.5"), a number out
// of range ("1001", "1e300") or any other text ("12a", "twelve") names no channel.
std::optional<int> radioChannelOf(const FieldValue& channel);

// What a user typed into a channel field (Goto Channel, Goto Record, the priority channel, the channel
// editor): every form radioChannelOf takes, and "0" and "00" besides, which name channel 1000 as "000"
// does (the radio's keypad takes them so). Blanks around the number are allowed.
//
//   " 12 ", "00012", "12.0", "+5"   channels 12, 12, 12, 5
//   "0", "00", "000", "1000"        channel 1000
//   "0000", "1001", "99999999999"   no channel, but a whole number: "There is no channel ..."
//   "", "12a", "2.5", "-3", "7\rX"   no channel and no whole number from 0 up
struct TypedChannel {
    std::optional<int> channel;
    bool isWhole = false; // a whole number from 0 up, so a refusal can say there is no such channel
};
TypedChannel typedChannel(const QString& typed);

// The text the channel table keeps for channel n, as a download writes it: "001".."999", "1000".
QString channelText(int channel);

} // namespace scanwright
