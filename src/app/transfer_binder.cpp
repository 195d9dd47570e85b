#include "app/transfer_binder.h"

#include "app/caption_button.h"
#include "app/compare_window.h"
#include "app/control_gate.h"
#include "app/main_window.h"
#include "app/status_reporter.h"
#include "app/transfer_progress.h"
#include "db/data_store.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "transfer/channel_download.h"
#include "transfer/channel_upload.h"
#include "transfer/priority_channel.h"
#include "transfer/trunk_id_transfer.h"
#include "transfer/upload_changes.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace scanwright {

namespace {

using StoppingText = TransferProgress::StoppingText;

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

} // namespace

TransferBinder::TransferBinder(MainWindow& window, RadioSession& session, Scanner& radio, Database& data,
                               const ControlGate& gate, StatusReporter& status)
    : window(window)
    , session(session)
    , radio(radio)
    , data(data)
    , gate(gate)
    , status(status) {
    MainWindow& w = window;
    connect(w.uploadChannelsButton, &QAbstractButton::clicked, this, [this] {
        TransferRequest request = uploadChannels(this->session, this->data);
        run(request, QStringLiteral("Upload Channels"), stoppingAfterLast(QStringLiteral("channel")),
            TransferKind::UploadChannels);
    });
    connect(w.downloadChannelsButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request = downloadChannels(this->session, this->data);
        if (auto* download = qobject_cast<ChannelDownload*>(request.operation.get())) {
            // The field holds what the next search sends: a frequency as the user types it.
            connect(
                download, &ChannelDownload::lowerLimit, w.lowerLimitField,
                [&w](const QString& frequency) { w.lowerLimitField->setText(toTypedFrequency(frequency)); });
        }
        run(request, QStringLiteral("Download Channels"), stoppingAfterNext(QStringLiteral("channel")),
            TransferKind::DownloadChannels);
    });
    bindSync();
    connect(w.uploadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request = uploadTrunkIds(
            this->session, this->data, w.transferStartRecordField->text(), w.radioTrunkList->currentText());
        run(request, QStringLiteral("Upload IDs"), {});
    });
    connect(w.downloadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request = downloadTrunkIds(
            this->session, this->data, w.transferStartRecordField->text(), w.radioTrunkList->currentText());
        run(request, QStringLiteral("Download IDs"), stoppingAfterNext(QStringLiteral("ID")),
            TransferKind::DownloadIds, wholeNumber(w.transferStartRecordField->text()).value_or(1));
    });
    connect(w.applyPriorityButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request =
            setPriorityChannel(this->session, w.priorityChannelField->text(), w.priorityBankField->text());
        run(request, QStringLiteral("Priority Channel"), {});
    });
}

// Refusals and ends are said in the status bar; a transfer the radio left unfinished also in a message,
// for the user has something to check.
void TransferBinder::run(TransferRequest& request, const QString& title,
                         const TransferProgress::StoppingText& stopping, std::optional<TransferKind> kind,
                         int firstRecord) {
    if (!request.operation) {
        status.say(request.refusal);
        return;
    }
    // Said as a lost line is, and for as long: the line stays closed until Apply opens it.
    if (!session.isOpen()) {
        const QString message =
            QStringLiteral("%1 did not start: the radio's serial line (%2) is closed. Plug the radio in "
                           "and choose Radio \u25B8 Connect, or press Apply on the SetUp page.")
                .arg(title, session.devicePath());
        status.keep(message);
        status.warn(message);
        return;
    }
    TransferOperation& operation = *request.operation;
    connect(&operation, &TransferOperation::radioModeSet, &radio, [this](const QString& mode) {
        radio.updateDisplay([&mode](DisplayState& shown) { shown.mode = mode; });
    });
    // What a long transfer writes into the tables is one step of editing.
    std::shared_ptr<ChangeStep> step;
    if (operation.isLong()) {
        new TransferProgress(window, operation, title, stopping);
        step = std::make_shared<ChangeStep>(data, title);
    }
    // Tied to the window: an operation that ends as the program closes has nothing left to show.
    const QString device = session.devicePath();
    connect(&operation, &Operation::finished, &window,
            [this, step, kind, firstRecord, device](const Outcome& outcome) mutable {
                step.reset();
                // How far a transfer got when the line or the radio stopped it; the lost line itself
                // is said by the session's own message.
                const QString stopped =
                    kind ? stoppedTransferText(*kind, outcome, Audience::Window, device, firstRecord)
                         : QString();
                if (!stopped.isEmpty()) {
                    status.say(stopped);
                    status.warn(stopped);
                    return;
                }
                if (outcome.kind == Outcome::Kind::LineLost)
                    return;
                status.say(outcome.text);
                if (outcome.kind == Outcome::Kind::TimedOut)
                    status.warn(outcome.text);
            });
    session.submit(std::move(request.operation));
}

// Compare with Radio shows what differs in the compare window; Upload Changes shows it there when the
// radio does not hold every channel sent, and says so in a message. From the window the changes go to
// the radio again, or the radio's channels into the list.
void TransferBinder::bindSync() {
    MainWindow& w = window;
    auto* compareWindow = new CompareWindow(&w);
    const auto sync = [this, compareWindow](bool upload) {
        TransferRequest request = upload ? uploadChanges(session, data) : compareWithRadio(session, data);
        auto* operation = static_cast<ChannelSync*>(request.operation.get());
        const auto unconfirmed = std::make_shared<bool>(false);
        connect(operation, &ChannelSync::compared, compareWindow,
                [compareWindow, upload, unconfirmed](const SyncReport& report) {
                    *unconfirmed = !report.unconfirmed.isEmpty();
                    if (compareWindow->isVisible() || (!upload && !report.differences.isEmpty()) ||
                        *unconfirmed)
                        compareWindow->showDifferences(report.differences);
                });
        connect(operation, &Operation::finished, &window, [this, unconfirmed](const Outcome& outcome) {
            if (outcome.kind == Outcome::Kind::Done && *unconfirmed)
                status.warn(outcome.text);
        });
        run(request, upload ? QStringLiteral("Upload Changes") : QStringLiteral("Compare with Radio"),
            stoppingSync, upload ? TransferKind::UploadChanges : TransferKind::CompareWithRadio);
    };
    connect(w.compareWithRadioButton, &QAbstractButton::clicked, this, [sync] { sync(false); });
    connect(w.uploadChangesButton, &QAbstractButton::clicked, this, [sync] { sync(true); });
    connect(compareWindow, &CompareWindow::sendAsked, this, [sync] { sync(true); });
    connect(compareWindow, &CompareWindow::takeAsked, this,
            [this, compareWindow](const QList<ChannelDifference>& taken) {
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
                status.say(
                    QStringLiteral("The channel list holds channel %1 as the radio does; Save File keeps it.")
                        .arg(channels.join(QStringLiteral(", "))));
            });
    // Its buttons send to the radio, or change the list: they rest while a transfer runs.
    connect(&gate, &ControlGate::lineHeldChanged, compareWindow,
            [compareWindow](bool held) { compareWindow->setActionsEnabled(!held); });
}

} // namespace scanwright
