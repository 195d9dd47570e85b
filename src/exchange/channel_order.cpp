/*
 * Rearranges channel records among slots by copying the records involved and then writing them
 * back in a new order. A move works out that order by swapping slot numbers, a sort by comparing
 * the records themselves, and both end in place(), where landed() joins the record with the slot's
 * own number and bank. The copy must be complete before the first write, or a record could be
 * overwritten before it was read.
 */
#include "exchange/channel_order.h"

#include "db/channel_number.h"
#include "link/radio_frequency.h"
#include "link/wire_forms.h"

#include <algorithm>
#include <limits>

namespace scanwright {

namespace {

QList<int> sortedSlots(const QList<int>& chosen) {
    QList<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// `content` as it is kept in `slot`: with the slot's channel number and bank.
ChannelRecord landed(const ChannelRecord& content, const ChannelRecord& slotWas, int slot) {
    ChannelRecord placed = content;
    // A field that already names this slot is kept as it is written, so that a mere difference in
    // spelling does not make place() see a change.
    placed.channel = radioChannelOf(slotWas.channel) == slot ? slotWas.channel : FieldValue::number(slot);
    // An empty bank is filled in only when the arriving record has one, so a blank record landing
    // in a blank slot leaves it blank.
    placed.bank = slotWas.bank.toText().isEmpty() && !content.bank.toText().isEmpty()
                      ? FieldValue::number(bankOfChannel(slot))
                      : slotWas.bank;
    return placed;
}

// Slot targets[i] receives contents[i].
void place(Database& database, const QList<int>& targets, const QList<ChannelRecord>& contents) {
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const ChannelRecord& was = std::as_const(database.channels)[targets[i]];
        const ChannelRecord placed = landed(contents[i], was, targets[i]);
        if (placed != was)
            database.setChannel(targets[i], placed);
    }
}

QList<ChannelRecord> contentsOf(const Database& database, const QList<int>& chosen) {
    QList<ChannelRecord> contents;
    contents.reserve(chosen.size());
    for (const int slot : chosen)
        contents << database.channels[slot];
    return contents;
}

} // namespace

std::optional<QList<int>> moveChannels(Database& database, const QList<int>& chosen,
                                       MoveDirection direction) {
    const QList<int> moving = sortedSlots(chosen);
    const int step = direction == MoveDirection::Up ? -1 : 1;
    if (moving.isEmpty() || !std::all_of(moving.begin(), moving.end(),
                                         [](int slot) { return slot >= 1 && slot <= ChannelTable::Slots; }))
        return std::nullopt;
    const int edge = direction == MoveDirection::Up ? 1 : ChannelTable::Slots;
    // Past this check the neighbour in the direction of the move exists, so first and last stay
    // within the table.
    if (moving.contains(edge))
        return std::nullopt;

    // Every slot from the one passed over to the last one moving: its channel's new slot.
    const int first = direction == MoveDirection::Up ? moving.first() - 1 : moving.first();
    const int last = direction == MoveDirection::Up ? moving.last() : moving.last() + 1;
    // order[i] is the slot whose record goes to slot first + i. Moving 3 and 4 up starts with 2,
    // 3, 4, then gives 3, 2, 4 and 3, 4, 2: the record of slot 2 ends in slot 4.
    QList<int> order;
    for (int slot = first; slot <= last; ++slot)
        order << slot;
    QList<int> moved;
    // Each moving channel swaps with its neighbour in the direction of the move, the channel passed over
    // travelling along the whole run of moving ones.
    const auto swapWithNeighbour = [&](int slot) {
        std::swap(order[slot - first], order[slot + step - first]);
        moved << slot + step;
    };
    // The slot nearest the edge has to go first. Moving 3 and 4 down in ascending order would swap
    // 3 into 4 and then carry the same channel on to 5.
    if (direction == MoveDirection::Up)
        std::for_each(moving.begin(), moving.end(), swapWithNeighbour);
    else
        std::for_each(moving.rbegin(), moving.rend(), swapWithNeighbour);
    QList<int> targets;
    for (int slot = first; slot <= last; ++slot)
        targets << slot;
    place(database, targets, contentsOf(database, order));
    std::sort(moved.begin(), moved.end());
    return moved;
}

void sortChannels(Database& database, const QList<int>& chosen, ChannelSortKey key) {
    const QList<int> targets = sortedSlots(chosen);
    if (targets.isEmpty() || targets.first() < 1 || targets.last() > ChannelTable::Slots)
        return;
    QList<ChannelRecord> contents = contentsOf(database, targets);
    if (key == ChannelSortKey::Frequency) {
        const auto hz = [](const ChannelRecord& record) {
            // A frequency that is unreadable or zero counts as the largest number, which puts it
            // last.
            const std::optional<qint64> value = radioFormToHz(record.frequency.toText());
            return value && *value > 0 ? *value : std::numeric_limits<qint64>::max();
        };
        std::stable_sort(contents.begin(), contents.end(),
                         [&hz](const ChannelRecord& a, const ChannelRecord& b) { return hz(a) < hz(b); });
    } else {
        std::stable_sort(contents.begin(), contents.end(),
                         [](const ChannelRecord& a, const ChannelRecord& b) {
                             const QString first = a.description.toText().trimmed();
                             const QString second = b.description.toText().trimmed();
                             // Two empty descriptions compare as equal, which keeps the ordering
                             // consistent for stable_sort and leaves such records in their old
                             // order.
                             if (first.isEmpty() || second.isEmpty())
                                 return !first.isEmpty() && second.isEmpty();
                             return first.compare(second, Qt::CaseInsensitive) < 0;
                         });
    }
    place(database, targets, contents);
}

} // namespace scanwright
