#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

namespace scanwright {

// The cells of one list grid. The grids show what the operations write into them, which is not
// always what the tables hold (a loaded channel shows in the row of its channel number, not of its
// slot), so the grid keeps its own text. Row 0 holds the column titles; for a Qt view it becomes the
// horizontal header and rows 1.. become the view's rows 0...
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridModel(QObject* parent = nullptr);

    // Cells inside both the old and the new size keep their text; column widths likewise.
    void setSize(int rows, int columns);
    int rows() const { return rowTotal; }
    int columns() const { return columnTotal; }

    QString cell(int row, int column) const;                // "" outside the grid
    void setCell(int row, int column, const QString& text); // ignored outside the grid

    // What the views are told about a cell beyond its text (a tooltip, a colour), from the cell's column
    // and text; an empty QVariant for nothing. The text itself is never changed.
    using CellMark = std::function<QVariant(int column, const QString& text, int role)>;
    void markCellsWith(CellMark mark);

    void setColumnWidthTwips(int column, int twips); // ignored outside the grid
    int columnWidthTwips(int column) const;          // -1: the view's default width

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void columnWidthsChanged();

private:
    bool contains(int row, int column) const;
    std::size_t at(int row, int column) const;

    int rowTotal = 0;
    int columnTotal = 0;
    std::vector<QString> cells;
    std::vector<int> widths;
    CellMark cellMark;
};

} // namespace scanwright
