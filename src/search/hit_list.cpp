/*
 * Keeps search results as rows of a Qt list model, so that an attached view follows each append
 * and clear, and writes them out as lines of text. save() takes its lines from the virtual
 * linesToSave(), through which the ID list keeps its header row out of the file while the view
 * still shows it.
 */
#include "search/hit_list.h"

#include "db/file_access.h"

#include <QDir>

namespace scanwright {

HitList::HitList(QString folder, QString name, QObject* parent)
    : QAbstractListModel(parent)
    , directory(std::move(folder))
    , fileName(std::move(name)) {}

int HitList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant HitList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return list.at(index.row());
    return {};
}

void HitList::append(const QString& entry) {
    // The new row's number is the count before the entry goes in, so this call comes ahead of the
    // list change: with 3 entries, the new one is row 3.
    beginInsertRows(QModelIndex(), count(), count());
    list.append(entry);
    endInsertRows();
}

void HitList::clear() {
    beginResetModel();
    list.clear();
    endResetModel();
}

QString HitList::filePath() const {
    return QDir(directory).filePath(fileName);
}

QString HitList::save() const {
    QByteArray bytes;
    for (const QString& line : linesToSave())
        bytes += line.toLatin1() + "\r\n";
    return replaceFile(filePath(), bytes);
}

FrequencyHitList::FrequencyHitList(const QString& directory, QObject* parent)
    : HitList(directory, FileName, parent) {}

IdHitList::IdHitList(const QString& directory, QObject* parent)
    : HitList(directory, FileName, parent) {}

bool IdHitList::isHeader(const QString& entry) {
    return entry.startsWith(HeaderStart);
}

QStringList IdHitList::linesToSave() const {
    const QStringList& all = entries();
    if (!all.isEmpty() && isHeader(all.first()))
        return all.mid(1);
    return all;
}

} // namespace scanwright
