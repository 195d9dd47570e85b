#pragma once

#include "db/tables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace scanwright {

class Database;

// A slot as a step of editing found it or left it: its record and its row of the list, cell by cell
// (the row need not show the record: a loaded channel shows in the row of its channel number).
template <typename Record> struct SlotState {
    Record record;
    QStringList row;
    bool operator==(const SlotState&) const = default;
};

template <typename Record> struct SlotChange {
    int slot = 0;
    SlotState<Record> before;
    SlotState<Record> after;
};

// One step of editing the channel and trunk ID tables as the user names it ("Paste of 12 channels"):
// every write of a slot while the step was open, in order. Undo puts the slots back as the step found
// them, redo as it left them.
struct EditStep {
    QString name;
    std::vector<SlotChange<ChannelRecord>> channels;
    std::vector<SlotChange<TrunkIdRecord>> trunkIds;

    // Which state of each table the step leads from and to, for the unsaved-changes guard.
    quint64 number = 0;
    quint64 channelsBefore = 0;
    quint64 trunkIdsBefore = 0;

    bool isEmpty() const { return channels.empty() && trunkIds.empty(); }
};

// Keeps a step of editing open on the database for as long as it lives: every write of the tables
// meanwhile belongs to it. A step opened while another is open joins that one, whose name stays.
class ChangeStep {
public:
    ChangeStep(Database& database, const QString& name);
    ~ChangeStep();
    ChangeStep(const ChangeStep&) = delete;
    ChangeStep& operator=(const ChangeStep&) = delete;

    // Names the step anew when it is this one's own (not joined to an outer step).
    void rename(const QString& name);

private:
    Database& database;
    bool outermost;
};

} // namespace scanwright
