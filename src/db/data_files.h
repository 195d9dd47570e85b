#pragma once

#include "db/file_access.h"
#include "db/grid_model.h"
#include "db/tables.h"

#include <QString>

#include <optional>

namespace scanwright {

struct SaveResult {
    bool ok = false;
    QString error;   // in plain words, naming the file and the reason; empty when ok
    FileStamp stamp; // the file as written, when ok
};

struct LoadResult {
    enum class State {
        Read,       // the file was read (problem may still say that lines of it were not kept)
        Missing,    // there is no such file: the table starts empty, which is no fault
        Unreadable, // the file is there but could not be read: the table is untouched
    };
    State state = State::Missing;
    QString problem;    // in plain words, naming the file; empty when there is nothing to tell
    QList<int> notKept; // the lines with data that the table did not take, in order
    FileStamp stamp;    // the file as it was read (nothing there: a stamp of no file)

    explicit operator bool() const { return state == State::Read; }
};

// The loaders read a whole data file into a table and show it in the table's list grid. A file
// that cannot be read leaves the table untouched. Whatever the file holds, nothing is written
// outside the table or the grid.

// The columns of the channel list, as the row of slot n shows that slot.
enum class ChannelColumn { Record, Channel, Bank, Frequency, CallSign, Type, Delay, Description };

// A row of each list shows its table's record: a channel its number in the Record and Channel columns
// (or the texts given for them) and then its fields, a trunk ID or a bank its slot number and then
// its fields.
void showChannelRow(GridModel& grid, int row, const ChannelRecord& record,
                    const std::optional<QString>& recordColumn = {},
                    const std::optional<QString>& channelColumn = {});
void showTrunkIdRow(GridModel& grid, int row, const TrunkIdRecord& record,
                    const std::optional<QString>& recordColumn = {});
void showBankRow(GridModel& grid, int row, const BankRecord& record);

// Reads records of ten fields. Slot n holds channel n: a record whose `channel` names a channel
// of the radio (1..1000, the text "000" being 1000) goes into that slot and shows in grid row n; a
// record without one (a never-filled line of nine commas) goes into the slot after the previous
// record's slot and is not shown. `channel` becomes the number its text spells from the left ("001"
// gives 1, "000" gives 1000); an empty one stays empty. Where two lines land in one slot, the later
// line that names the channel is kept; the problem lists the lines with data that were not kept.
LoadResult loadChannelFile(const QString& path, ChannelTable& table, GridModel& channelGrid);
// Reads 20 records of two fields; grid rows 1..20 show the bank numbers and the table even when the
// file cannot be read.
LoadResult loadBankFile(const QString& path, BankTable& table, GridModel& bankGrid);
// Reads up to 1000 records of two fields into slots 1.. and rows 1.. in order.
LoadResult loadTrunkIdFile(const QString& path, TrunkIdTable& table, GridModel& trunkIdGrid);

// The savers replace the file with slots 1..Slots of the table. The file is written aside and moved
// into place only when complete, so a failed save leaves the old file whole.
SaveResult saveChannelFile(const QString& path, const ChannelTable& table);
SaveResult saveBankFile(const QString& path, const BankTable& table);
SaveResult saveTrunkIdFile(const QString& path, const TrunkIdTable& table);

} // namespace scanwright
