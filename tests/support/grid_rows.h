#pragma once

#include "db/grid_model.h"

#include <QStringList>

namespace scanwright {

// The texts of one row of a list grid, column by column.
inline QStringList gridRow(const GridModel& grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid.columns(); ++column)
        cells << grid.cell(row, column);
    return cells;
}

} // namespace scanwright
