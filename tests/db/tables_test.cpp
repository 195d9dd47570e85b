/*
 * Checks that each table has the slots 0 to Slots inclusive, that find answers null outside them,
 * and that new slots are empty and separate.
 */
#include "db/tables.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

template <typename Table> void expectSlotRange(int slotCount) {
    Table table;
    const int declared = Table::Slots;
    EXPECT_EQ(declared, slotCount);
    for (int slot : {-1000000, -1, slotCount + 1, slotCount + 1000, 99999})
        EXPECT_EQ(table.find(slot), nullptr) << slot;
    // Comparing addresses shows that find and the index operator reach the same record, not a
    // copy, in const tables too.
    for (int slot : {0, 1, slotCount}) {
        EXPECT_EQ(table.find(slot), &table[slot]) << slot;
        EXPECT_EQ(std::as_const(table).find(slot), &std::as_const(table)[slot]) << slot;
    }
}

TEST(TablesTest, SlotsZeroToSlotsExistAndNoOthers) {
    expectSlotRange<ChannelTable>(1000);
    expectSlotRange<BankTable>(20);
    expectSlotRange<TrunkIdTable>(1000);
}

TEST(TablesTest, SlotsStartEmptyAndAreIndependent) {
    ChannelTable table;
    // The highest slot is written, so a table one record short would show here.
    table[1000].description = FieldValue::text("last");
    EXPECT_EQ(table[999].description, FieldValue());
    EXPECT_EQ(table[1000].description.toText(), "last");
    EXPECT_EQ(table[0], ChannelRecord{});
}

} // namespace
} // namespace scanwright
