/*
 * Shows channel differences in a sortable table and lets the user send, take or copy them. The
 * row's first item keeps the index of its difference in `shown`, so a selection still finds the
 * right difference after a sort. The send and take buttons do no transfer themselves: they emit
 * signals for the owner to act on. updateButtons() works out whether those two can be pressed from
 * actionsEnabled, the shown list and the selection, and so has to run whenever one of these
 * changes.
 */
#include "app/compare_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace scanwright {

namespace {

// Where a row keeps the index of its difference, whatever order the rows are sorted in.
constexpr int DifferenceRole = Qt::UserRole + 1;

// The check for empty text is needed because text[0] must not be indexed in an empty string.
QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

CompareWindow::CompareWindow(QWidget* parent)
    : QDialog(parent)
    , table(new QTableView(this))
    , sendButton(new QPushButton(QStringLiteral("Send these to the radio"), this))
    , takeButton(new QPushButton(QStringLiteral("Take from the radio"), this))
    , copyButton(new QPushButton(QStringLiteral("Copy"), this))
    , model(new QStandardItemModel(0, 4, this)) {
    setObjectName(QStringLiteral("FormCompare"));
    setWindowTitle(QStringLiteral("Compare with Radio"));
    setAccessibleName(windowTitle());
    model->setHorizontalHeaderLabels({QStringLiteral("Channel"), QStringLiteral("In the program"),
                                      QStringLiteral("In the radio"), QStringLiteral("What an upload does")});
    table->setObjectName(QStringLiteral("GridCompare"));
    table->setAccessibleName(QStringLiteral("Channels that differ"));
    table->setModel(model);
    table->setSortingEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumSize(640, 240);
    const std::pair<QPushButton*, QString> buttons[] = {{sendButton, QStringLiteral("CommandSendChanges")},
                                                        {takeButton, QStringLiteral("CommandTakeFromRadio")},
                                                        {copyButton, QStringLiteral("CommandCopyCompare")}};
    auto* box = new QDialogButtonBox(this);
    for (const auto& [button, name] : buttons) {
        button->setObjectName(name);
        button->setAccessibleName(button->text());
        // With ActionRole the box emits neither accepted nor rejected for these buttons, so
        // pressing one leaves the window open.
        box->addButton(button, QDialogButtonBox::ActionRole);
    }
    QPushButton* close = box->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CommandCloseCompare"));
    close->setAccessibleName(close->text());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(box);

    // Close carries the reject role, so the box reports it through rejected().
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(sendButton, &QPushButton::clicked, this, &CompareWindow::sendAsked);
    connect(takeButton, &QPushButton::clicked, this, [this] { emit takeAsked(selected()); });
    connect(copyButton, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(copiedText()); });
    // The selection model connected here is the one setModel() created, so this must come after
    // that call. Another setModel() would bring a new selection model, and takeButton would no
    // longer follow the selection.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompareWindow::updateButtons);
}

// Can be called again while the window is open: the old rows go, the new list takes their place
// and the window comes to the front.
void CompareWindow::showDifferences(const QList<ChannelDifference>& differences) {
    shown = differences;
    model->removeRows(0, model->rowCount());
    // Column -1 clears the sort left by an earlier click on a heading, so new rows stand in the
    // order of `differences` and no heading shows a sort arrow.
    table->sortByColumn(-1, Qt::AscendingOrder);
    for (qsizetype index = 0; index < differences.size(); ++index) {
        const ChannelDifference& difference = differences.at(index);
        auto* channel = new QStandardItem;
        // The channel is stored as its own value rather than as formatted text, because sorting
        // text would put 10 before 9.
        channel->setData(difference.channel, Qt::DisplayRole);
        // The index points into `shown`, which was replaced above from the same list. It travels
        // with the item when rows are sorted, unlike the row number.
        channel->setData(static_cast<int>(index), DifferenceRole);
        model->appendRow({channel, new QStandardItem(describeChannel(difference.program)),
                          new QStandardItem(describeChannel(difference.radio)),
                          new QStandardItem(capitalised(describeUpload(difference)))});
    }
    table->resizeColumnsToContents();
    // A new list changes what countToSend() gives without necessarily changing the selection, so
    // the buttons can't be left to selectionChanged.
    updateButtons();
    QDialog::show();
    raise();
    activateWindow();
}

QList<ChannelDifference> CompareWindow::selected() const {
    QList<ChannelDifference> chosen;
    // selectedRows() gives the indexes of column 0 by default, which is the column that holds
    // DifferenceRole.
    for (const QModelIndex& row : table->selectionModel()->selectedRows())
        chosen << shown.value(row.data(DifferenceRole).toInt());
    // The rows come in the order of the selection or the current sort, so channel order has to be
    // restored here.
    std::sort(chosen.begin(), chosen.end(),
              [](const ChannelDifference& a, const ChannelDifference& b) { return a.channel < b.channel; });
    return chosen;
}

// The model itself is sorted, so its row numbers follow what is on screen: after a sort on another
// column the copied lines keep that order, unlike selected().
QString CompareWindow::copiedText() const {
    QList<int> rows;
    for (const QModelIndex& row : table->selectionModel()->selectedRows())
        rows << row.row();
    if (rows.isEmpty())
        for (int row = 0; row < model->rowCount(); ++row)
            rows << row;
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column)
        headings << model->headerData(column, Qt::Horizontal).toString();
    lines << headings.join(u'\t');
    for (const int row : rows) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        lines << cells.join(u'\t');
    }
    // The last line ends with a line break too: two rows give three lines, headings included, and
    // three line breaks.
    return lines.join(u'\n') + u'\n';
}

// The flag is kept, not just applied, so that a later change of selection can't enable the buttons
// again while actions are off.
void CompareWindow::setActionsEnabled(bool enabled) {
    actionsEnabled = enabled;
    updateButtons();
}

// Sending concerns the whole shown list, so it ignores the selection; taking needs at least one
// selected row.
void CompareWindow::updateButtons() {
    sendButton->setEnabled(actionsEnabled && countToSend(shown) > 0);
    takeButton->setEnabled(actionsEnabled && table->selectionModel()->hasSelection());
}

void CompareWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(copiedText());
        return;
    }
    // Other keys must go on to QDialog, which closes the window on Escape.
    QDialog::keyPressEvent(event);
}

} // namespace scanwright
