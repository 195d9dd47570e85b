#pragma once

#include "db/field_value.h"

#include <optional>

namespace scanwright {

// The radio's own name for its channel 1000: it has three digits for a channel number.
inline const QString RadioNameOfChannel1000 = QStringLiteral("000");

// The one rule for which channel of the radio (1..1000) a `channel` field names, or the channel on the
// display; every layer that places, uploads, downloads, exports, imports or looks up a channel asks it
// (the wire form of the number is channelOnWire's, in link/). A whole number, or a text that is nothing
// but a decimal number with blanks around it, names that channel; "000", the radio's own name, is
// channel 1000. So " 12 ", "00012", "12.0" and "+5" name channels 12, 12, 12 and 5, as the loader has
// always placed such lines of a hand-edited file. The empty value, 0, a fraction ("12.5"), a number out
// of range ("1001", "1e300") or any other text ("12a", "twelve") names no channel.
std::optional<int> radioChannelOf(const FieldValue& channel);

// The text the channel table keeps for channel n, as a download writes it: "001".."999", "1000".
QString channelText(int channel);

} // namespace scanwright
