#pragma once

#include "transfer/channel_compare.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace scanwright {

// What Compare with Radio found: one row a channel (Channel, In the program, In the radio, What an
// upload does), sorted by a click on a heading and copied with Ctrl+C or Copy as tab-separated text.
// "Send these to the radio" asks for Upload Changes; "Take from the radio" asks for the selected
// channels, as the radio holds them, to go into the channel list.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    explicit CompareWindow(QWidget* parent = nullptr);

    void showDifferences(const QList<ChannelDifference>& differences);
    const QList<ChannelDifference>& differences() const { return shown; }
    // The differences of the selected rows, in channel order.
    QList<ChannelDifference> selected() const;
    // The rows as tab-separated lines, the headings first: the selected rows, or all when none is.
    QString copiedText() const;
    // Whether the buttons that send to the radio or change the list can be used: not while a transfer
    // runs.
    void setActionsEnabled(bool enabled);

    QTableView* table;
    QPushButton* sendButton; // "Send these to the radio"
    QPushButton* takeButton; // "Take from the radio"
    QPushButton* copyButton; // "Copy"

signals:
    void sendAsked();
    void takeAsked(const QList<scanwright::ChannelDifference>& differences);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateButtons();

    QStandardItemModel* model;
    QList<ChannelDifference> shown;
    bool actionsEnabled = true;
};

} // namespace scanwright
