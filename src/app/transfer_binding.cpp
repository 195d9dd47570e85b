#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/main_controller.h"
#include "transfer/channel_download.h"
#include "transfer/channel_upload.h"
#include "transfer/priority_channel.h"
#include "transfer/trunk_id_transfer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>

namespace scanwright {

namespace {

// "about 6 min 20 s left", from the pace so far.
QString timeLeft(qint64 elapsedMs, int done, int total) {
    if (done <= 0 || total <= done)
        return {};
    const qint64 seconds = (elapsedMs * (total - done) / done + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral("about %1 s left").arg(seconds);
    return QStringLiteral("about %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

// The progress dialog of one long transfer: what it is doing, how far it is and the time left,
// with Cancel, which stops the transfer after the channel in hand. The window stays usable (the
// grid fills as the channels come) but nothing in it can send to the radio or change the tables.
class TransferProgress : public QObject {
public:
    TransferProgress(QWidget& window, TransferOperation& operation, const QString& title)
        : QObject(&operation)
        , dialog(new QProgressDialog(&window)) {
        dialog->setObjectName(QStringLiteral("transferProgress"));
        dialog->setWindowTitle(title);
        dialog->setAccessibleName(title);
        dialog->setLabelText(QStringLiteral("Waiting for the radio"));
        dialog->setCancelButtonText(QStringLiteral("Cancel"));
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setMinimumDuration(0);
        dialog->setRange(0, 0);
        dialog->setWindowModality(Qt::NonModal);
        clock.start();
        connect(dialog, &QProgressDialog::canceled, &operation, &TransferOperation::stopAfterCurrent);
        connect(&operation, &Operation::finished, dialog, &QWidget::hide);
        connect(&operation, &Operation::progress, this, [this](int done, int total, const QString& text) {
            if (dialog->wasCanceled())
                return;
            dialog->setMaximum(total);
            dialog->setValue(done);
            const QString left = timeLeft(clock.elapsed(), done, total);
            dialog->setLabelText(left.isEmpty() ? text : text + QLatin1Char('\n') + left);
        });
        dialog->show();
    }
    ~TransferProgress() override {
        if (dialog)
            dialog->deleteLater();
    }

private:
    QPointer<QProgressDialog> dialog;
    QElapsedTimer clock;
};

} // namespace

void MainController::bindTransfers() {
    MainWindow& w = *mainWindow;

    // Refusals and ends are said in the status bar; a transfer the radio left unfinished also in a
    // message, for the user has something to check.
    const auto run = [this, &w](TransferRequest& request, const QString& title) {
        if (!request.operation) {
            w.clockStatusBar->showMessage(request.refusal, StatusMessageMs);
            return;
        }
        TransferOperation& operation = *request.operation;
        if (operation.isLong()) {
            new TransferProgress(w, operation, title);
            enableTableEditing(false);
        }
        // Tied to the window: an operation that ends as the program closes has nothing left to show.
        connect(&operation, &Operation::finished, &w, [this, &w](const Outcome& outcome) {
            enableTableEditing(true);
            if (outcome.kind == Outcome::Kind::LineLost)
                return; // the session says that once
            w.clockStatusBar->showMessage(outcome.text, StatusMessageMs);
            if (outcome.kind == Outcome::Kind::TimedOut)
                emit problem(outcome.text);
        });
        radioSession.submit(std::move(request.operation));
    };

    connect(w.uploadChannelsButton, &QAbstractButton::clicked, this, [this, run] {
        TransferRequest request = uploadChannels(radio, data);
        run(request, QStringLiteral("Upload Channels"));
    });
    connect(w.downloadChannelsButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request = downloadChannels(radio, data);
        if (auto* download = qobject_cast<ChannelDownload*>(request.operation.get())) {
            connect(download, &ChannelDownload::lowerLimit, w.lowerLimitField, &QLineEdit::setText);
            connect(download, &Operation::progress, this, [this] { markChannelsChanged(); });
        }
        run(request, QStringLiteral("Download Channels"));
    });
    connect(w.uploadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request =
            uploadTrunkIds(radio, data, w.transferStartRecordField->text(), w.radioTrunkList->currentText());
        run(request, QStringLiteral("Upload IDs"));
    });
    connect(w.downloadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request = downloadTrunkIds(radio, data, w.transferStartRecordField->text(),
                                                   w.radioTrunkList->currentText());
        if (request.operation)
            connect(request.operation.get(), &Operation::progress, this, [this] { trunkIdsChanged = true; });
        run(request, QStringLiteral("Download IDs"));
    });
    connect(w.applyPriorityButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request =
            setPriorityChannel(radio, w.priorityChannelField->text(), w.priorityBankField->text());
        run(request, QStringLiteral("Priority Channel"));
    });
}

void MainController::enableTableEditing(bool enabled) {
    MainWindow& w = *mainWindow;
    const QList<QWidget*> controls = {w.updateChannelButton,   w.deleteChannelButton, w.saveChannelFileButton,
                                      w.newChannelFileButton,  w.updateTrunkIdButton, w.deleteTrunkIdButton,
                                      w.saveTrunkIdFileButton, w.updateBankButton,    w.importCsvButton};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
    restWritingControls();
}

} // namespace scanwright
