#pragma once

#include "db/grid_model.h"
#include "db/tables.h"

#include <QString>

namespace scanwright {

struct SaveResult {
    bool ok = false;
    QString error; // in plain words, naming the file and the reason; empty when ok
};

// The loaders read a whole data file into a table and show it in the table's list grid. They
// return false when the file cannot be opened; the table is then untouched. Whatever the file
// holds, nothing is written outside the table or the grid.

// Reads up to 1000 records of ten fields. The first record goes into slot 1 and each further one
// into the slot after the channel number of the record before it; a record for channel n (1..1000)
// shows in grid row n. `channel` becomes the number its text spells from the left (an empty field
// gives 0); a record whose channel is not 1..1000 stays stored but is not shown.
bool loadChannelFile(const QString& path, ChannelTable& table, GridModel& grid1);
// Reads 20 records of two fields; grid rows 1..20 show the bank numbers and the table even when the
// file cannot be read.
bool loadBankFile(const QString& path, BankTable& table, GridModel& grid3);
// Reads up to 1000 records of two fields into slots 1.. and rows 1.. in order.
bool loadTrunkIdFile(const QString& path, TrunkIdTable& table, GridModel& grid2);

// The savers replace the file with slots 1..Slots of the table. The file is written aside and moved
// into place only when complete, so a failed save leaves the old file whole.
SaveResult saveChannelFile(const QString& path, const ChannelTable& table);
SaveResult saveBankFile(const QString& path, const BankTable& table);
SaveResult saveTrunkIdFile(const QString& path, const TrunkIdTable& table);

} // namespace scanwright
