#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class QPushButton;

namespace scanwright {

class TransferOperation;

// The progress dialog of one long transfer: what it is doing, how far it is and the time left,
// with Cancel, which stops the transfer after the channel in hand. The window stays usable (the
// grid fills as the channels come) but nothing in it can send to the radio or change the tables.
// After Cancel it says what the transfer has in hand and stops after, until the transfer has ended.
class TransferProgress : public QObject {
public:
    // Shows at once; goes with the operation.
    TransferProgress(QWidget& window, TransferOperation& operation, const QString& title);
    ~TransferProgress() override;

    // The least width at which a window's title bar shows `title` whole: the title in bold and room of
    // TitleBarRoomLines lines' height for the icon and the buttons.
    static constexpr int TitleBarRoomLines = 8;
    static int widthForTitle(const QWidget& dialog, const QString& title);

private:
    void stop(TransferOperation& operation);

    QPointer<QProgressDialog> dialog;
    QPushButton* cancelButton;
    bool stopAsked = false;
    QElapsedTimer clock;
};

} // namespace scanwright
