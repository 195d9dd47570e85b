#include "app/transfer_binder.h"

#include "app/caption_button.h"
#include "app/compare_window.h"
#include "app/control_gate.h"
#include "app/prompts.h"
#include "app/settings_binder.h"
#include "app/status_reporter.h"
#include "app/transfer_progress.h"
#include "db/data_store.h"
#include "link/radio_frequency.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "transfer/channel_download.h"
#include "transfer/channel_upload.h"
#include "transfer/priority_channel.h"
#include "transfer/trunk_id_transfer.h"
#include "transfer/upload_changes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>

namespace scanwright {

namespace {

// What a sync that ended read of the radio, and when: the radio holds it still while no operation has
// been asked of it since (no transfer, key, tune or opening of the line).
struct HeldCompare {
    ChannelTable radio;
    QElapsedTimer age;
    quint64 operationsAsked = 0;
};

// A compare is gone by so long, which leaves time to change channels on the radio's own keypad.
constexpr qint64 HeldCompareMs = 10 * 60 * 1000;

// Why the channels a compare read cannot be gone by; empty when they can.
QString readAgainReason(const std::optional<HeldCompare>& held, quint64 operationsAsked) {
    if (!held)
        return QStringLiteral("The last compare did not end");
    if (held->operationsAsked != operationsAsked)
        return QStringLiteral("The radio was used since the compare");
    if (held->age.hasExpired(HeldCompareMs))
        return QStringLiteral("The compare is more than 10 minutes old");
    return {};
}

// "6 min 40 s", "42 s".
QString durationText(qint64 ms) {
    const qint64 seconds = (ms + 999) / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    return seconds % 60 == 0 ? QStringLiteral("%1 min").arg(seconds / 60)
                             : QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

QString uploadQuestion(const Database& data, const RadioSession& session) {
    const qsizetype channels = planChannelUpload(data.channels, data.banks).channels.size();
    return QStringLiteral("Upload Channels writes the %1 channels of the list into the radio, in place of "
                          "what the radio holds in them. It takes about %2, and the radio cannot be used "
                          "meanwhile.\n\nStart the upload?")
        .arg(channels)
        .arg(durationText(channels * session.timings().uploadSettleMs));
}

const QString DownloadQuestion = QStringLiteral(
    "Download Channels reads the radio's 1000 channels into the channel list, in place of the list shown "
    "(Edit, Undo puts it back). It takes about 42 s at 9600 baud.\n\nStart the download?");

// The question with "Don't ask again" under it; the start button is named for the transfer.
Prompts::StartAnswer askStartInBox(QWidget* parent, const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    QPushButton* start = box.addButton(title.section(u' ', 0, 0), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(start);
    box.setCheckBox(new QCheckBox(QStringLiteral("Don't ask again"), &box));
    box.exec();
    const bool started = box.clickedButton() == start;
    // Cancel with the box ticked would turn off a question the user has just said no to.
    return {started, !(started && box.checkBox()->isChecked())};
}

} // namespace

TransferBinder::TransferBinder(TransfersArea area, RadioSession& session, Scanner& radio, Database& data,
                               const ControlGate& gate, StatusReporter& status, SettingsBinder& settings,
                               Prompts& prompts)
    : area(std::move(area))
    , session(session)
    , radio(radio)
    , data(data)
    , gate(gate)
    , status(status)
    , settings(settings)
    , prompts(prompts) {
    const TransfersArea& w = this->area;
    prompts.askToStartTransfer = [&w](const QString& title, const QString& question) {
        return askStartInBox(w.window, title, question);
    };
    connect(w.uploadChannelsButton, &QAbstractButton::clicked, this, [this] {
        const QString title = QStringLiteral("Upload Channels");
        TransferRequest request = uploadChannels(this->session, this->data);
        if (!mayStart(request, &TransferQuestions::uploadChannels, title,
                      uploadQuestion(this->data, this->session)))
            return;
        run(request, title);
    });
    connect(w.downloadChannelsButton, &QAbstractButton::clicked, this, [this, &w] {
        const QString title = QStringLiteral("Download Channels");
        TransferRequest request = downloadChannels(this->session, this->data);
        if (!mayStart(request, &TransferQuestions::downloadChannels, title, DownloadQuestion))
            return;
        if (auto* download = qobject_cast<ChannelDownload*>(request.operation.get())) {
            // The field holds what the next search sends: a frequency as the user types it.
            connect(download, &ChannelDownload::lowerLimit, w.window,
                    [&w](const QString& frequency) { w.showLowerSearchLimit(toTypedFrequency(frequency)); });
        }
        run(request, title);
    });
    bindSync();
    connect(w.uploadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request = uploadTrunkIds(
            this->session, this->data, w.transferStartRecordField->text(), w.radioTrunkList->currentText());
        run(request, QStringLiteral("Upload IDs"));
    });
    connect(w.downloadTrunkIdsButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request = downloadTrunkIds(
            this->session, this->data, w.transferStartRecordField->text(), w.radioTrunkList->currentText());
        run(request, QStringLiteral("Download IDs"));
    });
    connect(w.applyPriorityButton, &QAbstractButton::clicked, this, [this, &w] {
        TransferRequest request =
            setPriorityChannel(this->session, w.priorityChannelField->text(), w.priorityBankField->text());
        run(request, QStringLiteral("Priority Channel"));
    });
}

bool TransferBinder::mayStart(const TransferRequest& request, bool TransferQuestions::*asked,
                              const QString& title, const QString& question) {
    TransferQuestions questions = settings.programSettings().questions;
    if (!request.operation || !session.isOpen() || !(questions.*asked))
        return true;
    const Prompts::StartAnswer answer = prompts.askToStartTransfer(title, question);
    if (!answer.askAgain) {
        questions.*asked = false;
        settings.keepTransferQuestions(questions);
    }
    return answer.start;
}

// Refusals and ends are said in the status bar; a transfer the radio left unfinished also in a message,
// for the user has something to check.
void TransferBinder::run(TransferRequest& request, const QString& title) {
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
        new TransferProgress(*area.window, operation, title);
        step = std::make_shared<ChangeStep>(data, title);
    }
    // Tied to the window: an operation that ends as the program closes has nothing left to show.
    connect(&operation, &Operation::finished, area.window,
            [this, step, &operation](const Outcome& outcome) mutable {
                step.reset();
                // How far a transfer got when the line or the radio stopped it; the lost line itself
                // is said by the session's own message.
                const QString stopped = operation.stoppedText(outcome);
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
    const TransfersArea& w = area;
    auto* compareWindow = new CompareWindow(w.window);
    // The radio's channels as the last sync that ended read them, while nothing has been asked of the
    // radio since.
    const auto held = std::make_shared<std::optional<HeldCompare>>();
    const auto sync = [this, compareWindow, held](ChannelSync::Mode mode) {
        TransferRequest request = mode == ChannelSync::Mode::Compare ? compareWithRadio(session, data)
                                  : mode == ChannelSync::Mode::UploadChanges
                                      ? uploadChanges(session, data)
                                      : sendComparedChanges(session, data, (*held)->radio);
        const bool upload = mode != ChannelSync::Mode::Compare;
        auto* operation = static_cast<ChannelSync*>(request.operation.get());
        const auto unconfirmed = std::make_shared<bool>(false);
        const auto read = std::make_shared<ChannelTable>();
        connect(operation, &ChannelSync::compared, compareWindow,
                [compareWindow, upload, unconfirmed, read, operation](const SyncReport& report) {
                    *unconfirmed = !report.unconfirmed.isEmpty();
                    *read = operation->radioChannels();
                    if (compareWindow->isVisible() || (!upload && !report.differences.isEmpty()) ||
                        *unconfirmed)
                        compareWindow->showDifferences(report.differences);
                });
        connect(operation, &Operation::finished, area.window,
                [this, unconfirmed, read, held](const Outcome& outcome) {
                    held->reset();
                    if (outcome.kind != Outcome::Kind::Done)
                        return;
                    held->emplace(HeldCompare{*read, {}, session.operationsAsked()});
                    (*held)->age.start();
                    if (*unconfirmed)
                        status.warn(outcome.text);
                });
        run(request, upload ? QStringLiteral("Upload Changes") : QStringLiteral("Compare with Radio"));
    };
    connect(w.compareWithRadioButton, &QAbstractButton::clicked, this,
            [sync] { sync(ChannelSync::Mode::Compare); });
    connect(w.uploadChangesButton, &QAbstractButton::clicked, this,
            [sync] { sync(ChannelSync::Mode::UploadChanges); });
    // Right after a compare only what differs is sent and read back; else the radio is read again first.
    connect(compareWindow, &CompareWindow::sendAsked, this, [this, sync, held] {
        const QString why = readAgainReason(*held, session.operationsAsked());
        if (why.isEmpty()) {
            sync(ChannelSync::Mode::SendCompared);
            return;
        }
        status.say(why + QStringLiteral(", so Upload Changes reads the radio's channels again first."));
        sync(ChannelSync::Mode::UploadChanges);
    });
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
