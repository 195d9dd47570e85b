/*
 * Fills a Database with ten known channels, then moves or sorts some of them with moveChannels and
 * sortChannels and checks where each one ended up. Call signs act as name tags: no two channels
 * share one, so the list of call signs in slot order shows the whole rearrangement. After a
 * change, a second check compares the records with the grid rows, because the slot's channel
 * number must stay put while the rest of the record travels. Both functions change the database in
 * place, so a case that needs the starting order builds its own TenChannels.
 */
#include "exchange/channel_order.h"

#include "db/channel_number.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace scanwright {
namespace {

// Channels 1..10 as a download leaves them ("001", bank 1), each with its own frequency and a
// description naming it; slot 11 was never filled.
struct TenChannels {
    // Declared before the database: members are built in order and destroyed in reverse, so the
    // directory exists before the database opens on it and outlives it.
    QTemporaryDir folder;
    Database db{folder.path()};

    TenChannels() {
        db.layoutChannelGrid();
        // "alpha" and "Alpha" differ only in case and two entries are empty, which lets the
        // description sort show how it treats case, ties and blanks.
        const char* descriptions[] = {"golf",  "Echo",  "alpha",   "", "delta",
                                      "bravo", "Alpha", "charlie", "", "foxtrot"};
        // Slots 1 and 3 share a frequency to show that ties keep their order. Slots 4 and 7 hold
        // no usable frequency, one being all zeros and the other not a number.
        const char* frequencies[] = {"04625625", "01554750", "04625625", "00000000", "08515000",
                                     "01625500", "abc",      "04625500", "04625750", "01210000"};
        for (int slot = 1; slot <= 10; ++slot) {
            ChannelRecord record;
            record.channel = FieldValue::text(channelText(slot));
            record.bank = FieldValue::number(1);
            record.frequency = FieldValue::text(frequencies[slot - 1]);
            record.callSign = FieldValue::text(QStringLiteral("C%1").arg(slot));
            record.trunk = FieldValue::text("TF");
            record.delay = FieldValue::text("DF");
            record.description = FieldValue::text(descriptions[slot - 1]);
            record.extra1 = FieldValue::number(slot);
            db.setChannel(slot, record);
        }
    }
    // The call signs of slots 1..11 in slot order: which channel stands where.
    QStringList order() const {
        QStringList signs;
        // Runs one past the last filled slot, so an untouched list ends in an empty string and a
        // channel moved into slot 11 shows up.
        for (int slot = 1; slot <= 11; ++slot)
            signs << db.channels[slot].callSign.toText();
        return signs;
    }
};

// Whatever moved, slot n holds channel n with its bank, shown in row n, and nothing was lost.
void expectSlotsKeepTheirChannels(const Database& db) {
    for (int slot = 1; slot <= 11; ++slot) {
        SCOPED_TRACE(slot);
        const ChannelRecord& record = db.channels[slot];
        // A slot without a frequency may name no channel, as slot 11 does at the start, so the
        // number is checked only where there is one. The grid must match in either case.
        if (!record.frequency.isEmpty()) {
            EXPECT_EQ(radioChannelOf(record.channel), slot);
        }
        EXPECT_EQ(db.channelGrid.cell(slot, 0), record.channel.toText());
        EXPECT_EQ(db.channelGrid.cell(slot, 3), record.frequency.toText());
        EXPECT_EQ(db.channelGrid.cell(slot, 4), record.callSign.toText());
    }
}

struct MoveCase {
    const char* what;
    QList<int> selected;
    MoveDirection direction;
    // The slots the selection occupies afterwards, in ascending order, or nullopt when the move is
    // refused and the list must stay as it was.
    std::optional<QList<int>> movedTo;
    QStringList order;
};

// A moved run trades places with the one channel it passes: with 3, 4 and 5 going up, C2 drops to
// slot 5. The selection may come in any order. A move is refused as a whole, so with 1 and 2
// selected upwards, slot 2 stays too although it has room.
TEST(ChannelOrder, MovingChannelsUpAndDownKeepsSlotNForChannelN) {
    const QStringList start = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", ""};
    const std::vector<MoveCase> cases = {
        {"a run up",
         {5, 3, 4},
         MoveDirection::Up,
         QList<int>{2, 3, 4},
         {"C1", "C3", "C4", "C5", "C2", "C6", "C7", "C8", "C9", "C10", ""}},
        {"rows apart up",
         {3, 5},
         MoveDirection::Up,
         QList<int>{2, 4},
         {"C1", "C3", "C2", "C5", "C4", "C6", "C7", "C8", "C9", "C10", ""}},
        {"a run down",
         {3, 4},
         MoveDirection::Down,
         QList<int>{4, 5},
         {"C1", "C2", "C5", "C3", "C4", "C6", "C7", "C8", "C9", "C10", ""}},
        {"into the slot never filled",
         {10},
         MoveDirection::Down,
         QList<int>{11},
         {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "", "C10"}},
        {"the first slot up", {1, 2}, MoveDirection::Up, std::nullopt, start},
        {"the last slot down", {1000}, MoveDirection::Down, std::nullopt, start},
        {"nothing selected", {}, MoveDirection::Down, std::nullopt, start},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        TenChannels list;
        EXPECT_EQ(moveChannels(list.db, c.selected, c.direction), c.movedTo);
        EXPECT_EQ(list.order(), c.order);
        expectSlotsKeepTheirChannels(list.db);
    }
}

TEST(ChannelOrder, AChannelTakesItsFieldsAlongButTheSlotsNumberAndBank) {
    TenChannels list;
    Database& db = list.db;
    // A copy, not a reference, since the move overwrites slot 10.
    ChannelRecord tenth = db.channels[10];
    ASSERT_TRUE(moveChannels(db, {10}, MoveDirection::Down));
    ChannelRecord expected = tenth;
    // Slot 11 had no channel number to keep, so it gets its own as a number, whereas slot 10 keeps
    // its text "010".
    expected.channel = FieldValue::number(11);
    expected.bank = FieldValue::number(1);
    EXPECT_EQ(db.channels[11], expected) << "a slot that named no channel names its own";
    EXPECT_EQ(db.channels[10].channel, FieldValue::text("010"));
    EXPECT_EQ(db.channels[10].bank, FieldValue::number(1));
    // The two slots swap contents, so slot 10 now has the empty frequency of the slot never
    // filled.
    EXPECT_EQ(db.channels[10].frequency, FieldValue());

    // Across a bank's end the channel takes the bank of its new slot.
    for (const int slot : {50, 51}) {
        ChannelRecord record = db.channels[1];
        record.channel = FieldValue::number(slot);
        // Slot 50 is the last of bank 1 and slot 51 the first of bank 2.
        record.bank = FieldValue::number(slot == 50 ? 1 : 2);
        record.callSign = FieldValue::text(QStringLiteral("C%1").arg(slot));
        db.setChannel(slot, record);
    }
    ASSERT_TRUE(moveChannels(db, {51}, MoveDirection::Up));
    EXPECT_EQ(db.channels[50].callSign, FieldValue::text("C51"));
    EXPECT_EQ(db.channels[50].bank, FieldValue::number(1));
    EXPECT_EQ(db.channels[51].callSign, FieldValue::text("C50"));
    EXPECT_EQ(db.channels[51].bank, FieldValue::number(2));
}

TEST(ChannelOrder, SortingTheSelectedChannelsAmongTheirSlots) {
    {
        SCOPED_TRACE("by frequency");
        TenChannels list;
        // The selection starts with 2, yet the lowest frequency, C10, must land in slot 1: sorted
        // channels are dealt out to the slots in ascending order, not in the order selected.
        sortChannels(list.db, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, ChannelSortKey::Frequency);
        // 121.0, 155.475, 162.55, 462.55, 462.5625 twice in their order, 462.575, 851.5; no frequency last.
        EXPECT_EQ(list.order(),
                  QStringList({"C10", "C2", "C6", "C8", "C1", "C3", "C9", "C5", "C4", "C7", ""}));
        expectSlotsKeepTheirChannels(list.db);
    }
    {
        SCOPED_TRACE("by description, only the slots selected");
        TenChannels list;
        // Case is ignored and blanks go last: alpha, Alpha, bravo, Echo, golf, "". These fill
        // slots 1, 2, 3, 4, 6 and 7, stepping over slot 5, which keeps C5.
        sortChannels(list.db, {1, 2, 3, 4, 6, 7}, ChannelSortKey::Description);
        EXPECT_EQ(list.order(),
                  QStringList({"C3", "C7", "C6", "C2", "C5", "C1", "C4", "C8", "C9", "C10", ""}));
        expectSlotsKeepTheirChannels(list.db);
    }
}

} // namespace
} // namespace scanwright
