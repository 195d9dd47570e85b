#pragma once

#include "activity/activity_counter.h"
#include "activity/activity_query.h"
#include "activity/transmission.h"

#include <QAbstractTableModel>

namespace scanwright {

// The activity log's transmissions, newest first, for the Activity page's table. The rows are read by
// the counter's thread a page at a time as the view scrolls to them, never the whole log; until the
// first page of a new filter is read the rows before stay.
class ActivityTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Start, Length, Kind, Channel, Bank, Frequency, Talkgroup, Name, ColumnCount };
    static constexpr int PageRows = 256;

    explicit ActivityTableModel(QObject* parent = nullptr);

    // Reads again through `source` with the filter: the rows the filter lets through.
    void show(ActivityCounter& source, const ActivityFilter& filter);
    // Reads again with the filter shown last: a transmission has ended.
    void refresh();
    // Whether rows are still being read.
    bool isReading() const { return source && source->isListing(); }

    // What the row heard: its kind, channel, frequency and talkgroup.
    Heard heardAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void take(const ActivityRows& page);

    ActivityCounter* source = nullptr;
    ActivityFilter filter;
    QList<ActivityReader::Listed> rows;
    bool atEnd = true;
};

} // namespace scanwright
