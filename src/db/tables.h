#pragma once

#include "db/channel_number.h"
#include "db/field_value.h"

#include <QtGlobal>

#include <atomic>
#include <optional>
#include <vector>

namespace scanwright {

// One memory channel of the radio, fields in the order of Pro2052.scb.
struct ChannelRecord {
    FieldValue channel, bank, frequency, callSign, trunk, delay, description, extra1, extra2, extra3;
    bool operator==(const ChannelRecord&) const = default;
};

// The bank a channel's bank field names: a number, or a text that is nothing but a decimal number with
// blanks around it (" 3", "3.0" and 3 name bank 3); nothing for the empty field, 0, a fraction, a
// number past the last bank or any other text (a hand-edited file may hold anything there). The
// display, the upload and the compare all read the field with it.
std::optional<int> bankOf(const FieldValue& bank);

// One bank, fields in the order of Bank.dat.
struct BankRecord {
    FieldValue name, type;
    bool operator==(const BankRecord&) const = default;
};

// One trunk talk group, fields in the order of Pro2052.tkb.
struct TrunkIdRecord {
    FieldValue service, id;
    bool operator==(const TrunkIdRecord&) const = default;
};

// Every change of any table gets a number no table had before, so that what is worked out from a
// table can be kept until the table's revision() moves on.
inline quint64 nextTableRevision() {
    static std::atomic<quint64> last{0};
    return ++last;
}

// Slots 1..SlotCount hold the records of a data file; slot 0 exists so that a number read from a
// file or typed by the user can name a slot directly, and is never read from or written to a file.
// Numbers that come from outside go through find(), which refuses a slot that does not exist.
//
// Whatever may change a record (the non-const operator[] and find(), an assignment of the table)
// moves the revision on. A record reached that way is for the change at hand: a later change takes
// it again, so that the revision moves with it.
template <typename Record, int SlotCount> class SlotTable {
public:
    static constexpr int Slots = SlotCount;

    SlotTable() = default;
    SlotTable(const SlotTable& other)
        : records(other.records) {}
    SlotTable& operator=(const SlotTable& other) {
        records = other.records;
        revision_ = nextTableRevision();
        return *this;
    }

    quint64 revision() const { return revision_; }

    Record& operator[](int slot) {
        Q_ASSERT(slot >= 0 && slot <= Slots);
        revision_ = nextTableRevision();
        return records[static_cast<std::size_t>(slot)];
    }
    const Record& operator[](int slot) const {
        Q_ASSERT(slot >= 0 && slot <= Slots);
        return records[static_cast<std::size_t>(slot)];
    }
    Record* find(int slot) {
        if (!contains(slot))
            return nullptr;
        revision_ = nextTableRevision();
        return &records[static_cast<std::size_t>(slot)];
    }
    const Record* find(int slot) const {
        return contains(slot) ? &records[static_cast<std::size_t>(slot)] : nullptr;
    }
    static bool contains(int slot) { return slot >= 0 && slot <= Slots; }

private:
    std::vector<Record> records = std::vector<Record>(Slots + 1);
    quint64 revision_ = nextTableRevision();
};

class ChannelTable : public SlotTable<ChannelRecord, ChannelCount> {};
class BankTable : public SlotTable<BankRecord, BankCount> {};
class TrunkIdTable : public SlotTable<TrunkIdRecord, 1000> {};

} // namespace scanwright
