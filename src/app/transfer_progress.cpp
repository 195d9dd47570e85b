/*
 * Shows a modeless progress dialog for one transfer and turns each way of closing it into a
 * request to stop. The progress object is a child of the operation and the dialog a child of the
 * window, so either may be destroyed first. Progress signals move the bar and rewrite the label
 * until a stop is asked; after that the bar still moves, but the label keeps the text stop() gave
 * it.
 */
#include "app/transfer_progress.h"

#include "transfer/transfer_operation.h"

#include <QCloseEvent>
#include <QPushButton>

#include <algorithm>

namespace scanwright {

namespace {

// "about 6 min 20 s left", from the pace so far.
QString timeLeft(qint64 elapsedMs, int done, int total) {
    if (done <= 0 || total <= done)
        return {};
    // Adding 999 rounds a part of a second up: 3 of 10 done in 10000 ms leaves 23333 ms, shown as
    // 24 s. The test above keeps `done` from being zero here.
    const qint64 seconds = (elapsedMs * (total - done) / done + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral("about %1 s left").arg(seconds);
    return QStringLiteral("about %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

// Cancel, Escape and the window's close button ask the transfer to stop; the dialog stays until it has.
class ProgressDialog : public QProgressDialog {
public:
    explicit ProgressDialog(QWidget* parent)
        : QProgressDialog(parent) {
        // The dialog would hide and reset itself at once.
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

protected:
    // QDialog::reject() would hide the dialog; here only the operation's finished signal hides it.
    void reject() override { emit canceled(); }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        emit canceled();
    }
};

} // namespace

int TransferProgress::widthForTitle(const QWidget& dialog, const QString& title) {
    // Title bars often set their text in bold; beside it the window's icon and its buttons.
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + TitleBarRoomLines * metrics.height();
}

TransferProgress::TransferProgress(QWidget& window, TransferOperation& operation, const QString& title)
    : QObject(&operation)
    , dialog(new ProgressDialog(&window))
    , cancelButton(new QPushButton(QStringLiteral("Cancel"), dialog)) {
    dialog->setObjectName(QStringLiteral("transferProgress"));
    dialog->setWindowTitle(title);
    dialog->setAccessibleName(title);
    dialog->setLabelText(QStringLiteral("Waiting for the radio"));
    dialog->setCancelButton(cancelButton);
    // Otherwise reaching the maximum would reset and hide the dialog before the operation has
    // finished.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    // An empty range shows a busy bar until the first progress brings a total.
    dialog->setRange(0, 0);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setMinimumWidth(std::max(dialog->sizeHint().width(), widthForTitle(*dialog, title)));
    clock.start();
    connect(dialog, &QProgressDialog::canceled, this, [this, &operation] { stop(operation); });
    connect(&operation, &Operation::finished, dialog, &QWidget::hide);
    connect(&operation, &Operation::progress, this, [this](int done, int total, const QString& text) {
        dialog->setMaximum(total);
        dialog->setValue(done);
        if (stopAsked)
            return;
        const QString left = timeLeft(clock.elapsed(), done, total);
        dialog->setLabelText(left.isEmpty() ? text : text + QLatin1Char('\n') + left);
    });
    dialog->show();
}

TransferProgress::~TransferProgress() {
    // The pointer is null when the window has already deleted the dialog.
    if (dialog)
        dialog->deleteLater();
}

void TransferProgress::stop(TransferOperation& operation) {
    if (stopAsked)
        return;
    stopAsked = true;
    cancelButton->setEnabled(false);
    const QString item = operation.inHand();
    dialog->setLabelText(item.isEmpty() ? QStringLiteral("Stopping\u2026")
                                        : QStringLiteral("Stopping after %1\u2026").arg(item));
    operation.stopAfterCurrent();
}

} // namespace scanwright
