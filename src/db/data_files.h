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

// A line of a data file that holds no record of the file's fields as written: it is loaded as far as
// it goes. Too few fields leave the rest of its record empty; fields beyond the record's are left out;
// a text without its closing quote runs to the line's end.
struct PartlyReadLine {
    int line = 0;   // counted from 1
    int fields = 0; // the fields the line holds
    bool quoteLeftOpen = false;

    bool operator==(const PartlyReadLine&) const = default;
};

struct LoadResult {
    enum class State {
        Read,       // the file was read (problem may still say that lines of it were not kept)
        Missing,    // there is no such file: the table starts empty, which is no fault
        Unreadable, // the file is there but could not be read: the table is untouched
    };
    State state = State::Missing;
    QString problem;                  // in plain words, naming the file; empty when there is nothing to tell
    QList<int> notKept;               // the lines with data that the table did not take, in order
    QList<PartlyReadLine> partlyRead; // in order
    int recordFields = 0;             // the fields of one record of the file
    FileStamp stamp;                  // the file as it was read (nothing there: a stamp of no file)

    explicit operator bool() const { return state == State::Read; }
    // Lines of the file were not loaded as they are written: saving the table would not give them back.
    bool leftLinesOut() const { return !notKept.isEmpty() || !partlyRead.isEmpty(); }
};

// "line 13", "lines 13, 19", "lines 1, 2, ..., 20 and 5 more": at most the first 20 are named.
QString numberedLines(const QList<int>& lines);
// How the lines were read, "line 13 holds fewer than the 10 fields of a record, the missing ones
// left empty; line 40 ...", naming at most 20 lines of each kind.
QString partlyReadText(const QList<PartlyReadLine>& lines, int recordFields);

// The loaders read a whole data file into a table and show it in the table's list grid. A file
// that cannot be read (larger than LargestDataFile among others) leaves the table untouched.
// Whatever the file holds, nothing is written outside the table or the grid. Each line is one record;
// a line of nothing but spaces is skipped, and a line that holds too few or too many fields is
// loaded as far as it goes and named in the problem and in partlyRead.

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
// file cannot be read. Lines with data after the 20th are not kept.
LoadResult loadBankFile(const QString& path, BankTable& table, GridModel& bankGrid);
// Reads up to 1000 records of two fields into slots 1.. and rows 1.. in order. Lines with data after
// the 1000th are not kept.
LoadResult loadTrunkIdFile(const QString& path, TrunkIdTable& table, GridModel& trunkIdGrid);

// The same loads of a file's bytes, for `path` as the file's name in the problem.
LoadResult readChannelRecords(const QString& path, const QByteArray& bytes, ChannelTable& table,
                              GridModel& channelGrid);
LoadResult readBankRecords(const QString& path, const QByteArray& bytes, BankTable& table);
LoadResult readTrunkIdRecords(const QString& path, const QByteArray& bytes, TrunkIdTable& table,
                              GridModel& trunkIdGrid);
// The bytes each saver writes.
QByteArray channelFileBytes(const ChannelTable& table);
QByteArray bankFileBytes(const BankTable& table);
QByteArray trunkIdFileBytes(const TrunkIdTable& table);

// The savers replace the file with slots 1..Slots of the table. The file is written aside and moved
// into place only when complete, so a failed save leaves the old file whole.
SaveResult saveChannelFile(const QString& path, const ChannelTable& table);
SaveResult saveBankFile(const QString& path, const BankTable& table);
SaveResult saveTrunkIdFile(const QString& path, const TrunkIdTable& table);

} // namespace scanwright
