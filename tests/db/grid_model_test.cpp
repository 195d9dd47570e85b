/*
 * Checks GridModel in its two roles: a store of texts addressed by grid row and column, with row 0
 * as the title row, and the Qt model a view reads. For the view the title row turns into the
 * horizontal header, so each other row sits one place higher than in the grid. The tests write
 * through setSize, setCell and setColumnWidthTwips, then read back through both sets of methods or
 * count the signals sent.
 */
#include "db/grid_model.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(GridModelTest, CellsInsideAndOutside) {
    GridModel grid;
    EXPECT_EQ(grid.cell(0, 0), "");
    grid.setSize(3, 2);
    grid.setCell(0, 1, "Title");
    grid.setCell(2, 1, "last");
    // In a grid of 3 rows and 2 columns, row 3 and column 2 are the first places past the end.
    // Writes there are dropped without disturbing the cells already filled.
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100000, 100000}}) {
        grid.setCell(row, column, "x");
        EXPECT_EQ(grid.cell(row, column), "") << row << "," << column;
    }
    EXPECT_EQ(grid.cell(0, 1), "Title");
    EXPECT_EQ(grid.cell(2, 1), "last");
    EXPECT_EQ(grid.cell(1, 1), "");
}

TEST(GridModelTest, ResizingKeepsCellsAndWidthsThatStillFit) {
    GridModel grid;
    grid.setSize(3, 3);
    grid.setCell(0, 0, "Record");
    grid.setCell(2, 2, "corner");
    grid.setCell(1, 1, "kept");
    grid.setColumnWidthTwips(1, 500);
    grid.setColumnWidthTwips(2, 700);
    grid.setSize(2, 2);
    EXPECT_EQ(grid.cell(0, 0), "Record");
    EXPECT_EQ(grid.cell(1, 1), "kept");
    EXPECT_EQ(grid.columnWidthTwips(1), 500);
    EXPECT_EQ(grid.columnWidthTwips(2), -1);
    // Growing again shows that the cut cells and widths were discarded, not just hidden: column 2
    // answers -1, as a column whose width was never set.
    grid.setSize(4, 4);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.columns(), 4);
    EXPECT_EQ(grid.cell(0, 0), "Record");
    EXPECT_EQ(grid.cell(1, 1), "kept");
    EXPECT_EQ(grid.cell(2, 2), ""); // dropped by the smaller size
    EXPECT_EQ(grid.columnWidthTwips(2), -1);
    // Negative sizes count as zero, and rowCount stops at 0 instead of going to -1 when there is
    // no title row to take off.
    grid.setSize(-5, -5);
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST(GridModelTest, ColumnWidths) {
    GridModel grid;
    grid.setSize(2, 3);
    int changes = 0;
    QObject::connect(&grid, &GridModel::columnWidthsChanged, [&] { ++changes; });
    EXPECT_EQ(grid.columnWidthTwips(0), -1);
    grid.setColumnWidthTwips(0, 800);
    grid.setColumnWidthTwips(0, 800);
    grid.setColumnWidthTwips(3, 100);
    grid.setColumnWidthTwips(-1, 100);
    EXPECT_EQ(grid.columnWidthTwips(0), 800);
    EXPECT_EQ(grid.columnWidthTwips(3), -1);
    // Repeating 800 changes nothing, and columns 3 and -1 lie outside the three columns, so one
    // signal is left.
    EXPECT_EQ(changes, 1);
    grid.setSize(2, 4);
    EXPECT_EQ(changes, 2);
}

TEST(GridModelTest, ViewSeesTitleRowAsHeader) {
    GridModel grid;
    grid.setSize(1001, 3);
    grid.setCell(0, 1, "Service:");
    grid.setCell(1, 1, "Police");
    grid.setCell(1000, 2, "2416");
    EXPECT_EQ(grid.rowCount(), 1000);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.rowCount(grid.index(0, 0)), 0);
    EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), "Police");
    EXPECT_EQ(grid.data(grid.index(999, 2)).toString(), "2416");
    EXPECT_FALSE(grid.data(grid.index(0, 1), Qt::DecorationRole).isValid());
    EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), "Service:");
    EXPECT_FALSE(grid.headerData(1, Qt::Vertical).isValid());
}

TEST(GridModelTest, ChangesAreSignalledAtTheViewsPlace) {
    GridModel grid;
    grid.setSize(3, 2);
    std::vector<std::pair<int, int>> changed;
    std::vector<int> headers;
    QObject::connect(&grid, &GridModel::dataChanged, [&](const QModelIndex& from, const QModelIndex&) {
        changed.emplace_back(from.row(), from.column());
    });
    QObject::connect(&grid, &GridModel::headerDataChanged,
                     [&](Qt::Orientation, int first, int) { headers.push_back(first); });
    grid.setCell(2, 1, "x");
    grid.setCell(2, 1, "x");
    grid.setCell(0, 0, "Title");
    // Grid row 2 is view row 1. The repeated text sends nothing, and the title cell is announced
    // as header section 0 without a dataChanged.
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(headers, std::vector<int>{0});
}

} // namespace
} // namespace scanwright
