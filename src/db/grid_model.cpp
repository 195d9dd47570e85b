/*
 * Stores the text of a grid row by row in one vector and presents it to Qt views with row 0 split
 * off as the horizontal header. Grid row r is therefore view row r - 1: data() adds one to the row
 * it is asked for, and setCell() takes one away when it reports a change. Resizing and writing
 * tell the views only when something differs, and positions outside the grid read as empty text.
 */
#include "db/grid_model.h"

#include <algorithm>
#include <utility>

namespace scanwright {

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void GridModel::setSize(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows == rowTotal && columns == columnTotal)
        return;
    beginResetModel();
    // The index of a cell depends on the column count, so each text is moved to a new place: going
    // from 2 to 3 columns takes row 1, column 0 from index 2 to 3. at() still needs the old
    // columnTotal here, so the totals change only after the loop.
    std::vector<QString> resized(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int r = 0; r < std::min(rows, rowTotal); ++r)
        for (int c = 0; c < std::min(columns, columnTotal); ++c)
            resized[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(c)] = std::move(cells[at(r, c)]);
    cells = std::move(resized);
    rowTotal = rows;
    columnTotal = columns;
    const bool columnsChanged = widths.size() != static_cast<std::size_t>(columns);
    widths.resize(static_cast<std::size_t>(columns), -1);
    endResetModel();
    // Sent after the reset has ended, so a listener that asks for widths sees the new column
    // count.
    if (columnsChanged)
        emit columnWidthsChanged();
}

QString GridModel::cell(int row, int column) const {
    return contains(row, column) ? cells[at(row, column)] : QString();
}

void GridModel::setCell(int row, int column, const QString& text) {
    if (!contains(row, column))
        return;
    QString& stored = cells[at(row, column)];
    if (stored == text)
        return;
    stored = text;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
    else
        emit dataChanged(index(row - 1, column), index(row - 1, column));
}

void GridModel::markCellsWith(CellMark mark) {
    // A new mark can alter the answer for any cell and role, hence a full reset.
    beginResetModel();
    cellMark = std::move(mark);
    endResetModel();
}

void GridModel::setColumnWidthTwips(int column, int twips) {
    if (column < 0 || column >= columnTotal || widths[static_cast<std::size_t>(column)] == twips)
        return;
    widths[static_cast<std::size_t>(column)] = twips;
    emit columnWidthsChanged();
}

int GridModel::columnWidthTwips(int column) const {
    return column >= 0 && column < columnTotal ? widths[static_cast<std::size_t>(column)] : -1;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows. A grid without even a title
    // row gives 0, not -1.
    return parent.isValid() ? 0 : std::max(rowTotal - 1, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnTotal;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.row() + 1, index.column());
    return cellMark ? cellMark(index.column(), cell(index.row() + 1, index.column()), role) : QVariant();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return cell(0, section);
}

bool GridModel::contains(int row, int column) const {
    return row >= 0 && row < rowTotal && column >= 0 && column < columnTotal;
}

std::size_t GridModel::at(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnTotal) +
           static_cast<std::size_t>(column);
}

} // namespace scanwright
