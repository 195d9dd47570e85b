#pragma once

#include "activity/activity_query.h"
#include "activity/transmission.h"

#include <QSqlQueryModel>

namespace scanwright {

// The activity log's transmissions, newest first, for the Activity page's table. The rows are read from
// the database as the view scrolls to them (a few hundred at a time), never copied whole.
class ActivityTableModel : public QSqlQueryModel {
    Q_OBJECT
public:
    enum Column { Start, Length, Kind, Channel, Bank, Frequency, Talkgroup, Name, ColumnCount };

    explicit ActivityTableModel(QObject* parent = nullptr);

    // Reads again from `database` with the filter: the rows the filter lets through.
    void show(QSqlDatabase database, const ActivityFilter& filter);
    // Reads again with the filter shown last: a transmission has ended.
    void refresh();
    // Lets go of the database: its connection is about to close.
    void detach();

    // What the row heard: its kind, channel, frequency and talkgroup.
    Heard heardAt(int row) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant field(int row, int column) const;

    QSqlDatabase database;
    ActivityFilter filter;
};

} // namespace scanwright
