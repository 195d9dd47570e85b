/*
 * Keeps a bounded history of messages as a Qt list model and shows it in a dialog. Adding a
 * message changes the rows between the model's begin and end calls; the signals these send keep
 * the view in step and make it scroll. The window only refers to the log and does not own it.
 */
#include "app/message_log.h"

#include <QDialogButtonBox>
#include <QListView>
#include <QVBoxLayout>

namespace scanwright {

MessageLog::MessageLog(QObject* parent)
    : QAbstractListModel(parent) {}

void MessageLog::add(const QDateTime& moment, const QString& text) {
    // Room is made before the new entry goes in, so the log never exceeds Capacity. With 200
    // entries, row 0 is dropped and the new message becomes row 199.
    if (entries.size() == Capacity) {
        beginRemoveRows({}, 0, 0);
        entries.pop_front();
        endRemoveRows();
    }
    // Taken after the removal above, or the announced row would be one too far.
    const int row = static_cast<int>(entries.size());
    beginInsertRows({}, row, row);
    entries.push_back({moment, text});
    endInsertRows();
}

int MessageLog::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(entries.size());
}

QVariant MessageLog::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Entry& entry = entries[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole)
        return entry.text;
    // Both texts go into one arg() call, so a "%1" inside a message is left as it is.
    return QStringLiteral("%1  %2").arg(entry.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                        entry.text);
}

MessagesWindow::MessagesWindow(MessageLog& log, QWidget* parent)
    : QDialog(parent)
    , view(new QListView(this)) {
    setObjectName(QStringLiteral("MessagesWindow"));
    setWindowTitle(QStringLiteral("Messages"));
    view->setObjectName(QStringLiteral("MessageList"));
    view->setAccessibleName(QStringLiteral("Messages"));
    view->setModel(&log);
    view->setWordWrap(true);
    // Wrapped messages differ in height, so the view has to measure them one by one.
    view->setUniformItemSizes(false);
    view->setResizeMode(QListView::Adjust);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The newest message is in sight when the window opens and as messages come in.
    connect(&log, &QAbstractItemModel::rowsInserted, view, [this] { view->scrollToBottom(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(560, 320);
}

} // namespace scanwright
