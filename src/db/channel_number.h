#pragma once

#include "db/field_value.h"

#include <optional>

namespace scanwright {

// The radio's own name for its channel 1000: it has three digits for a channel number.
inline const QString RadioNameOfChannel1000 = QStringLiteral("000");

// The channel of the radio (1..1000) that a `channel` field, or the channel on the display,
// names: a whole number, or a text that is nothing but one ("001", " 12 "), "000" being channel
// 1000. Nothing for the empty value, 0, a fraction, a number out of range or any other text,
// so such a value never stands for a channel.
std::optional<int> radioChannelOf(const FieldValue& channel);

} // namespace scanwright
