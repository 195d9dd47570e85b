#pragma once

#include "db/data_store.h"

#include <QList>

#include <optional>

namespace scanwright {

// Moving and sorting channels of the channel list. What a channel holds (frequency, call sign, flags,
// description and the fields the list does not show) changes slots; the channel number and the bank
// stay with the slot, so that slot n still holds channel n. A slot that named no channel names its own
// once a channel lands in it, and a slot without a bank gets the bank of its channel when what lands
// there has one. Slots whose record stays as it was are not written.

enum class MoveDirection { Up, Down };

// The channels of the given slots (each 1..1000, in any order) one slot up or down; the channel they
// pass over takes the place they leave. Nothing moves when one of them is already in the first (up) or
// the last (down) slot, or no slot is given. The slots the channels are in afterwards, in order, or
// nothing when they did not move.
std::optional<QList<int>> moveChannels(Database& database, const QList<int>& chosen, MoveDirection direction);

enum class ChannelSortKey {
    Frequency,   // lowest first; a slot with no frequency the radio can take last
    Description, // alphabetical, case ignored; a slot with no description last
};

// The channels of the given slots sorted among those slots, the lowest slot taking the first; channels
// that compare equal keep their order.
void sortChannels(Database& database, const QList<int>& chosen, ChannelSortKey key);

} // namespace scanwright
