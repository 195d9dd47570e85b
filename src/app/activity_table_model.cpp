#include "app/activity_table_model.h"

#include <QDateTime>
#include <QSqlQuery>

namespace scanwright {

namespace {

// The columns the query reads, one per column of the table; the bank name last, for the tooltip.
const QString Select =
    QStringLiteral("SELECT start_ms, duration_ms, kind, channel, bank, frequency_hz, talkgroup, "
                   "CASE kind WHEN 1 THEN service ELSE description END, bank_name FROM transmissions%1 "
                   "ORDER BY start_ms DESC, id DESC");
constexpr int BankNameField = 8;

} // namespace

ActivityTableModel::ActivityTableModel(QObject* parent)
    : QSqlQueryModel(parent) {}

void ActivityTableModel::show(QSqlDatabase connection, const ActivityFilter& shown) {
    database = std::move(connection);
    filter = shown;
    refresh();
}

void ActivityTableModel::refresh() {
    if (!database.isOpen()) {
        clear();
        return;
    }
    const BoundCondition where = conditionOf(filter);
    QSqlQuery query(database);
    query.setForwardOnly(false);
    query.prepare(Select.arg(where.sql));
    for (const QVariant& value : where.values)
        query.addBindValue(value);
    query.exec();
    setQuery(std::move(query));
}

Heard ActivityTableModel::heardAt(int row) const {
    Heard heard;
    heard.kind = kindFromNumber(field(row, Kind).toInt()).value_or(TransmissionKind::Channel);
    heard.channel = field(row, Channel).toInt();
    heard.frequencyHz = field(row, Frequency).toLongLong();
    heard.talkgroup = field(row, Talkgroup).toString();
    return heard;
}

// The value the query read, before data() words it. Neither record() (it reads through data(), which
// words the values) nor index() (it stops at the table's last column, before the bank name) gives it.
QVariant ActivityTableModel::field(int row, int column) const {
    return QSqlQueryModel::data(createIndex(row, column));
}

void ActivityTableModel::detach() {
    clear();
    database = QSqlDatabase();
}

int ActivityTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || QSqlQueryModel::columnCount() == 0 ? 0 : ColumnCount;
}

QVariant ActivityTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Length || index.column() == Bank || index.column() == Frequency;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role == Qt::ToolTipRole && index.column() == Name) {
        const QString bank = field(index.row(), BankNameField).toString();
        return bank.isEmpty() ? QVariant() : QVariant(tr("Bank: %1").arg(bank));
    }
    if (role != Qt::DisplayRole)
        return {};
    const QVariant value = QSqlQueryModel::data(index);
    switch (index.column()) {
    case Start:
        return QDateTime::fromMSecsSinceEpoch(value.toLongLong())
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Length:
        return durationText(value.toLongLong());
    case Kind:
        return kindName(kindFromNumber(value.toInt()).value_or(TransmissionKind::Channel));
    case Channel:
        return value.toInt() > 0 ? QStringLiteral("%1").arg(value.toInt(), 3, 10, QLatin1Char('0'))
                                 : QString();
    case Bank:
        return value.toInt() > 0 ? QString::number(value.toInt()) : QString();
    case Frequency:
        return frequencyText(value.toLongLong());
    default:
        return value;
    }
}

QVariant ActivityTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QSqlQueryModel::headerData(section, orientation, role);
    static const char* const names[] = {"Start", "Length",    "Kind",      "Ch.",
                                        "Bank",  "Frequency", "Talkgroup", "Name"};
    return section >= 0 && section < ColumnCount ? tr(names[section]) : QVariant();
}

} // namespace scanwright
