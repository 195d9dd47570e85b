#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/compare_window.h"
#include "app/list_editing.h"
#include "app/main_controller.h"
#include "link/wire_forms.h"
#include "transfer/channel_download.h"
#include "transfer/channel_upload.h"
#include "transfer/priority_channel.h"
#include "transfer/trunk_id_transfer.h"
#include "transfer/upload_changes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>
#include <memory>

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

// What the progress window says once Cancel was pressed, from the last progress the transfer gave.
using StoppingText = std::function<QString(int done, int total)>;

// The download reports a channel once it is stored and asks for the next at once: that one is in hand.
StoppingText stoppingAfterNext(const QString& item) {
    return [item](int done, int total) {
        return QStringLiteral("Stopping after %1 %2\u2026")
            .arg(item)
            .arg(total > 0 ? qMin(done + 1, total) : 1);
    };
}

// The upload reports a channel once it is written and pauses before the next: the one written is in hand.
StoppingText stoppingAfterLast(const QString& item) {
    return [item](int done, int) {
        return QStringLiteral("Stopping after %1 %2\u2026").arg(item).arg(qMax(done, 1));
    };
}

// Compare with Radio and Upload Changes read all the channels, then write and read back a few: while
// reading, the channel asked for next is in hand; after that, the one being written or checked.
QString stoppingSync(int done, int total) {
    if (done < ChannelSync::Channels)
        return stoppingAfterNext(QStringLiteral("channel"))(done, qMin(total, int(ChannelSync::Channels)));
    return QStringLiteral("Stopping after the channel in hand\u2026");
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
    void reject() override { emit canceled(); }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        emit canceled();
    }
};

// The progress dialog of one long transfer: what it is doing, how far it is and the time left,
// with Cancel, which stops the transfer after the channel in hand. The window stays usable (the
// grid fills as the channels come) but nothing in it can send to the radio or change the tables.
// After Cancel it says which channel the transfer stops after, until the transfer has ended.
class TransferProgress : public QObject {
public:
    TransferProgress(QWidget& window, TransferOperation& operation, const QString& title,
                     StoppingText stopping)
        : QObject(&operation)
        , dialog(new ProgressDialog(&window))
        , cancelButton(new QPushButton(QStringLiteral("Cancel"), dialog))
        , stoppingText(std::move(stopping)) {
        dialog->setObjectName(QStringLiteral("transferProgress"));
        dialog->setWindowTitle(title);
        dialog->setAccessibleName(title);
        dialog->setLabelText(QStringLiteral("Waiting for the radio"));
        dialog->setCancelButton(cancelButton);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setMinimumDuration(0);
        dialog->setRange(0, 0);
        dialog->setWindowModality(Qt::NonModal);
        clock.start();
        connect(dialog, &QProgressDialog::canceled, this, [this, &operation] { stop(operation); });
        connect(&operation, &Operation::finished, dialog, &QWidget::hide);
        connect(&operation, &Operation::progress, this, [this](int done, int total, const QString& text) {
            dialog->setMaximum(total);
            dialog->setValue(done);
            lastDone = done;
            lastTotal = total;
            if (stopAsked)
                return;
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
    void stop(TransferOperation& operation) {
        if (stopAsked)
            return;
        stopAsked = true;
        cancelButton->setEnabled(false);
        dialog->setLabelText(stoppingText ? stoppingText(lastDone, lastTotal)
                                          : QStringLiteral("Stopping\u2026"));
        operation.stopAfterCurrent();
    }

    QPointer<QProgressDialog> dialog;
    QPushButton* cancelButton;
    StoppingText stoppingText;
    int lastDone = 0;
    int lastTotal = 0;
    bool stopAsked = false;
    QElapsedTimer clock;
};

} // namespace

void MainController::bindTransfers() {
    MainWindow& w = *mainWindow;

    // Refusals and ends are said in the status bar; a transfer the radio left unfinished also in a
    // message, for the user has something to check.
    const RunTransfer run = [this, &w](TransferRequest& request, const QString& title,
                                       const std::function<QString(int, int)>& stopping) {
        if (!request.operation) {
            w.clockStatusBar->showMessage(request.refusal, StatusMessageMs);
            return;
        }
        // Said as a lost line is, and for as long: the line stays closed until Apply opens it.
        if (!radioSession.isOpen()) {
            const QString message =
                QStringLiteral("%1 did not start: the radio's serial line (%2) is closed. Plug the radio in "
                               "and press Apply on the SetUp page.")
                    .arg(title, radioSession.devicePath());
            w.clockStatusBar->showMessage(message);
            emit problem(message);
            return;
        }
        TransferOperation& operation = *request.operation;
        connect(&operation, &TransferOperation::radioModeSet, &radio, [this](const QString& mode) {
            radio.updateDisplay([&mode](DisplayState& shown) { shown.mode = mode; });
        });
        // What a long transfer writes into the tables is one step of editing.
        std::shared_ptr<ChangeStep> step;
        if (operation.isLong()) {
            new TransferProgress(w, operation, title, stopping);
            enableTableEditing(false);
            step = std::make_shared<ChangeStep>(data, title);
        }
        // Tied to the window: an operation that ends as the program closes has nothing left to show.
        connect(&operation, &Operation::finished, &w, [this, &w, step](const Outcome& outcome) mutable {
            step.reset();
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
        TransferRequest request = uploadChannels(radioSession, data);
        run(request, QStringLiteral("Upload Channels"), stoppingAfterLast(QStringLiteral("channel")));
    });
    connect(w.downloadChannelsButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request = downloadChannels(radioSession, data);
        if (auto* download = qobject_cast<ChannelDownload*>(request.operation.get())) {
            // The field holds what the next search sends: a frequency as the user types it.
            connect(
                download, &ChannelDownload::lowerLimit, w.lowerLimitField,
                [&w](const QString& frequency) { w.lowerLimitField->setText(toTypedFrequency(frequency)); });
        }
        run(request, QStringLiteral("Download Channels"), stoppingAfterNext(QStringLiteral("channel")));
    });
    bindSync(run);
    connect(w.uploadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request = uploadTrunkIds(radioSession, data, w.transferStartRecordField->text(),
                                                 w.radioTrunkList->currentText());
        run(request, QStringLiteral("Upload IDs"), {});
    });
    connect(w.downloadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request = downloadTrunkIds(radioSession, data, w.transferStartRecordField->text(),
                                                   w.radioTrunkList->currentText());
        run(request, QStringLiteral("Download IDs"), stoppingAfterNext(QStringLiteral("ID")));
    });
    connect(w.applyPriorityButton, &QAbstractButton::clicked, this, [this, &w, run] {
        TransferRequest request =
            setPriorityChannel(radioSession, w.priorityChannelField->text(), w.priorityBankField->text());
        run(request, QStringLiteral("Priority Channel"), {});
    });
}

// Compare with Radio shows what differs in the compare window; Upload Changes shows it there when the
// radio does not hold every channel sent, and says so in a message. From the window the changes go to
// the radio again, or the radio's channels into the list.
void MainController::bindSync(const RunTransfer& run) {
    MainWindow& w = *mainWindow;
    auto* compareWindow = new CompareWindow(&w);
    const auto sync = [this, &w, run, compareWindow](bool upload) {
        TransferRequest request =
            upload ? uploadChanges(radioSession, data) : compareWithRadio(radioSession, data);
        auto* operation = static_cast<ChannelSync*>(request.operation.get());
        const auto unconfirmed = std::make_shared<bool>(false);
        connect(operation, &ChannelSync::compared, compareWindow,
                [compareWindow, upload, unconfirmed](const SyncReport& report) {
                    *unconfirmed = !report.unconfirmed.isEmpty();
                    if (compareWindow->isVisible() || (!upload && !report.differences.isEmpty()) ||
                        *unconfirmed)
                        compareWindow->showDifferences(report.differences);
                });
        connect(operation, &Operation::finished, &w, [this, unconfirmed](const Outcome& outcome) {
            if (outcome.kind == Outcome::Kind::Done && *unconfirmed)
                emit problem(outcome.text);
        });
        run(request, upload ? QStringLiteral("Upload Changes") : QStringLiteral("Compare with Radio"),
            stoppingSync);
    };
    connect(w.compareWithRadioButton, &QAbstractButton::clicked, this, [sync] { sync(false); });
    connect(w.uploadChangesButton, &QAbstractButton::clicked, this, [sync] { sync(true); });
    connect(compareWindow, &CompareWindow::sendAsked, this, [sync] { sync(true); });
    connect(compareWindow, &CompareWindow::takeAsked, this,
            [this, &w, compareWindow](const QList<ChannelDifference>& taken) {
                QStringList channels;
                QList<ChannelDifference> remaining = compareWindow->differences();
                const ChangeStep step(data, QStringLiteral("Take from the Radio"));
                for (const ChannelDifference& difference : taken) {
                    takeFromRadio(data, difference);
                    channels << QString::number(difference.channel);
                    remaining.removeAll(difference);
                }
                if (taken.isEmpty())
                    return;
                compareWindow->showDifferences(remaining);
                w.clockStatusBar->showMessage(
                    QStringLiteral("The channel list holds channel %1 as the radio does; Save File keeps it.")
                        .arg(channels.join(QStringLiteral(", "))),
                    StatusMessageMs);
            });
    // They send to the radio, and Take from the radio changes the list: they rest while a transfer runs.
    connect(&radioSession, &RadioSession::longOperationChanged, compareWindow,
            [&w, compareWindow](bool running) {
                w.compareWithRadioButton->setEnabled(!running);
                w.uploadChangesButton->setEnabled(!running);
                compareWindow->setActionsEnabled(!running);
            });
}

void MainController::enableTableEditing(bool enabled) {
    MainWindow& w = *mainWindow;
    const QList<QWidget*> controls = {w.updateChannelButton,   w.deleteChannelButton, w.saveChannelFileButton,
                                      w.newChannelFileButton,  w.updateTrunkIdButton, w.deleteTrunkIdButton,
                                      w.saveTrunkIdFileButton, w.updateBankButton,    w.importCsvButton};
    for (QWidget* control : controls)
        control->setEnabled(enabled);
    editing->setEnabled(enabled);
    restWritingControls();
}

} // namespace scanwright
