#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QDialog>

#include <deque>

class QListView;

namespace scanwright {

// The messages the program has shown, with the moment each was shown, oldest first; the last
// Capacity are kept. A row reads "2024-03-05 14:05:09  text"; the text is given whole, however long.
class MessageLog : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int Capacity = 200;

    explicit MessageLog(QObject* parent = nullptr);

    void add(const QDateTime& moment, const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        QDateTime moment;
        QString text;
    };
    std::deque<Entry> entries;
};

// The window captioned "Messages": the log as a list, each message wrapped to be read whole.
class MessagesWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessagesWindow(MessageLog& log, QWidget* parent = nullptr);

    QListView* list() const { return view; }

private:
    QListView* view;
};

} // namespace scanwright
