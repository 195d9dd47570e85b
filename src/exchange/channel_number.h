#pragma once

#include "db/field_value.h"

#include <QString>

#include <optional>

namespace scanwright {

// The channel a slot's `channel` field names, read from its text: a whole number from 1 to 1000 in
// digits ("001", "7", "1000"), or "000", the radio's name for channel 1000. Anything else (empty,
// letters, 0, 1001, a fraction) names no channel.
std::optional<int> channelOf(const FieldValue& channel);

// The text the channel table keeps for channel n: "001".."999", "1000".
QString channelText(int channel);

} // namespace scanwright
