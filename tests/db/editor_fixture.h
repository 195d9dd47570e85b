/*
 * Gives editor tests a database in a temporary folder and a way to compare all of it at once. The
 * helpers copy lists and tables into plain vectors, and EditorFixture::state() gathers these
 * copies in one State. Taking a State before and after an action and comparing the two shows
 * whether anything changed.
 */
#pragma once

#include "db/data_store.h"
#include "support/files.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace scanwright {

// Line n (1-based) of a data file, without its CR LF.
inline QByteArray fileLine(const QByteArray& bytes, int n) {
    // Splitting at LF leaves the CR at the end of each part, to be cut off below. "a\r\nb\r\n"
    // gives "a", "b" and an empty third line; a number outside the file also gives an empty
    // result.
    const QList<QByteArray> lines = bytes.split('\n');
    return n >= 1 && n <= lines.size() ? lines[n - 1].chopped(lines[n - 1].endsWith('\r') ? 1 : 0)
                                       : QByteArray();
}

inline QStringList gridRow(const GridModel& grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid.columns(); ++column)
        cells << grid.cell(row, column);
    return cells;
}

// Row 0 is included, so a changed heading counts as a difference too.
inline std::vector<QStringList> gridRows(const GridModel& grid) {
    std::vector<QStringList> rows;
    for (int row = 0; row < grid.rows(); ++row)
        rows.push_back(gridRow(grid, row));
    return rows;
}

inline std::vector<int> gridWidths(const GridModel& grid) {
    std::vector<int> widths;
    for (int column = 0; column < grid.columns(); ++column)
        widths.push_back(grid.columnWidthTwips(column));
    return widths;
}

template <typename Table> auto tableRecords(const Table& table) {
    // The decay removes const and reference from the element type, so the vector holds copies that
    // later writes to the table do not reach.
    std::vector<std::decay_t<decltype(table[0])>> records;
    // Slots is the highest valid index, not the count, so slot 0 is copied as well.
    for (int slot = 0; slot <= Table::Slots; ++slot)
        records.push_back(table[slot]);
    return records;
}

// A database in a directory of its own, its lists laid out as at start-up.
struct EditorFixture {
    // Declared before the database, which needs the folder's path when it is built.
    QTemporaryDir dir;
    Database db{dir.path()};
    EditorFixture() {
        db.layoutChannelGrid();
        db.setChannelGridHeadings();
        db.layoutTrunkIdGrid();
        db.layoutBankGrid();
    }
    // Everything an editor could change: the three tables and the three lists.
    struct State {
        std::vector<ChannelRecord> channels;
        std::vector<BankRecord> banks;
        std::vector<TrunkIdRecord> trunkIds;
        std::vector<QStringList> channelGrid, trunkIdGrid, bankGrid;
        // Only the channel list's widths are recorded.
        std::vector<int> grid1Widths;
        bool operator==(const State&) const = default;
    };
    State state() const {
        // The values are matched to State's members by position, so both orders must change
        // together.
        return {tableRecords(db.channels), tableRecords(db.banks),   tableRecords(db.trunkIds),
                gridRows(db.channelGrid),  gridRows(db.trunkIdGrid), gridRows(db.bankGrid),
                gridWidths(db.channelGrid)};
    }
};

} // namespace scanwright
