/*
 * Holds the rows read so far and asks the counter for more, one page at a time. show() and
 * refresh() ask for a first page, fetchMore() for the page after the last row held; all of them
 * return at once, and the rows arrive in take(). There a first page replaces the rows and a later
 * one is appended.
 */
#include "app/activity_table_model.h"

#include <QDateTime>

namespace scanwright {

ActivityTableModel::ActivityTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void ActivityTableModel::show(ActivityCounter& counter, const ActivityFilter& shown) {
    // Connected once per counter: a second connection would hand each page to take() twice.
    if (source != &counter) {
        if (source)
            disconnect(source, nullptr, this, nullptr);
        source = &counter;
        connect(source, &ActivityCounter::listed, this, &ActivityTableModel::take);
    }
    filter = shown;
    refresh();
}

void ActivityTableModel::refresh() {
    // No `after` key means the first page, so a list scrolled to 600 rows goes back to at most
    // 256.
    if (source)
        source->list({.filter = filter, .rows = PageRows});
}

bool ActivityTableModel::canFetchMore(const QModelIndex& parent) const {
    // Waiting for the read under way keeps the same page from being asked for twice, as the last
    // row's key has not moved yet.
    return !parent.isValid() && !atEnd && !isReading();
}

void ActivityTableModel::fetchMore(const QModelIndex& parent) {
    // last() needs a row: atEnd starts true and turns false only after a full page, so there is
    // one here.
    if (canFetchMore(parent))
        source->list({.filter = filter, .after = rows.last().key, .rows = PageRows});
}

void ActivityTableModel::take(const ActivityRows& page) {
    // A short page ends the log. With exactly 256 rows the first page is full, and one more, empty
    // page settles it.
    atEnd = page.rows.size() < page.request.rows;
    if (!page.request.after) {
        beginResetModel();
        rows = page.rows;
        endResetModel();
        return;
    }
    if (page.rows.isEmpty())
        return;
    const auto first = static_cast<int>(rows.size());
    // The range includes its last row: 40 rows joining 256 are 256 to 295. An empty page would
    // turn it backwards, hence the return above.
    beginInsertRows({}, first, first + static_cast<int>(page.rows.size()) - 1);
    rows << page.rows;
    endInsertRows();
}

Heard ActivityTableModel::heardAt(int row) const {
    return row >= 0 && row < rows.size() ? rows[row].transmission.heard : Heard{};
}

int ActivityTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ActivityTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !source ? 0 : ColumnCount;
}

QVariant ActivityTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= ColumnCount)
        return {};
    const Transmission& t = rows[index.row()].transmission;
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Length || index.column() == Bank || index.column() == Frequency;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role == Qt::ToolTipRole && index.column() == Name)
        return t.heard.bankName.isEmpty() ? QVariant() : QVariant(tr("Bank: %1").arg(t.heard.bankName));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Start:
        return QDateTime::fromMSecsSinceEpoch(t.startMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Length:
        return durationText(t.durationMs());
    case Kind:
        return kindName(t.heard.kind);
    case Channel:
        // Channel 7 shows as "007"; no channel leaves the cell blank.
        return t.heard.channel > 0 ? QStringLiteral("%1").arg(t.heard.channel, 3, 10, QLatin1Char('0'))
                                   : QString();
    case Bank:
        return t.heard.bank > 0 ? QString::number(t.heard.bank) : QString();
    case Frequency:
        return frequencyText(t.heard.frequencyHz);
    case Talkgroup:
        return t.heard.talkgroup;
    default:
        return t.heard.kind == TransmissionKind::Talkgroup ? t.heard.service : t.heard.description;
    }
}

QVariant ActivityTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Must stay in the order of the Column enum, which indexes it.
    static const char* const names[] = {"Start", "Length",    "Kind",      "Ch.",
                                        "Bank",  "Frequency", "Talkgroup", "Name"};
    return section >= 0 && section < ColumnCount ? tr(names[section]) : QVariant();
}

} // namespace scanwright
