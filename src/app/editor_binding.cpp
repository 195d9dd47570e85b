/*
 * Wires the window's lists and editors to the database and holds the saving, printing and closing
 * that follow from them. Edit slots pass their fields to functions that return a refusal or a
 * result; the text goes through one local function to the status bar, while failed writes leave as
 * the problem signal. Both save functions and the bank's Update ask mayReplace before they write.
 * confirmClose calls the same save functions, so their questions can also come up while the window
 * is closing.
 */
#include "app/caption_button.h"
#include "app/channel_entry.h"
#include "app/channel_find.h"
#include "app/clock_status_bar.h"
#include "app/editor_fields.h"
#include "app/files_window.h"
#include "app/find_bar.h"
#include "app/main_controller.h"
#include "app/report_printer.h"
#include "db/channel_report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>

namespace scanwright {

// Input the editors refuse is said in the status bar, as the front panel does, long enough to
// be read; a file or a printer that fails is told in a message box, for something was not kept.

namespace {

const QString boxTitle = QStringLiteral("Scanwright");

// Waits for the answer and turns the button into a SaveChoice. Cancel is the fallback, so closing
// the box in another way neither saves nor drops the changes.
MainController::SaveChoice askInBox(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, boxTitle, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return MainController::SaveChoice::Save;
    case QMessageBox::Discard:
        return MainController::SaveChoice::Discard;
    default:
        return MainController::SaveChoice::Cancel;
    }
}

// A No in the first box and a cancelled file dialog both give an empty path, on which
// printChannelReport stops.
QString askPdfInDialogs(QWidget* parent, const QString& directory, const QString& reason) {
    if (QMessageBox::question(parent, boxTitle,
                              reason + QStringLiteral("\n\nSave the channel list as a PDF file instead?")) !=
        QMessageBox::Yes)
        return {};
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save the channel list as PDF"),
                                                QDir(directory).filePath(QStringLiteral("Channel list.pdf")),
                                                QStringLiteral("PDF files (*.pdf)"));
    // Only a name without a suffix is completed: "List" becomes "List.pdf" and "List.txt" is kept.
    // A cancelled dialog's empty path must stay empty, for that is how the caller knows it.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

// The order of day, month and year is the one set in the system's locale.
QString todayInShortForm() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

// mainWindow must exist before this runs, as it is dereferenced at once. It is meant for a single
// call: a second would connect the slots again, and one click would then carry out its edit twice.
void MainController::bindEditors() {
    MainWindow& w = *mainWindow;
    askToSave = [&w](const QString& question) { return askInBox(&w, question); };
    askToReplace = [&w](const QString& question) {
        // No is preselected, so the file is replaced only after a deliberate Yes.
        return QMessageBox::question(&w, boxTitle, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // Copies of the prompt as it stands; a later change to askToReplace does not reach them.
    askToDiscard = askToReplace;
    askToClear = askToReplace;
    // The folder is looked up when the question is asked, not when the prompt is set.
    askReportPdf = [this](const QString& reason) {
        return askPdfInDialogs(mainWindow.get(), data.directory(), reason);
    };

    // An edit that goes through takes away what was said about the one before.
    const auto say = [&w](const QString& refusal) {
        // An empty text removes the last message at once. Any other stays for StatusMessageMs
        // milliseconds and is then dropped by the status bar itself.
        if (refusal.isEmpty())
            w.clockStatusBar->clearMessage();
        else
            w.clockStatusBar->showMessage(refusal, StatusMessageMs);
    };
    // Takes say by value, as the slots below do with these helpers, because the locals are gone
    // once bindEditors returns. The window they refer to is the object itself and not a local.
    const auto edited = [say](const EditResult& result) { say(result.refusal); };
    // The views leave out the grids' title row: view row r shows grid row r + 1.
    const auto gridRow = [](const QModelIndex& index) { return index.row() + 1; };

    // The channel editor on the "Frequencies" page. A double click on the list belongs to the
    // front panel: it sets the radio on the channel.
    const auto showChannel = [&w](const std::optional<ChannelEditorFields>& fields) {
        // Without fields there is no record to show, and the editor keeps its contents.
        if (fields)
            showChannelEditorFields(w, *fields);
    };
    connect(w.channelGrid, &QAbstractItemView::clicked, this,
            [this, showChannel, gridRow](const QModelIndex& index) {
                showChannel(showChannelRecord(data, gridRow(index)));
            });
    connect(w.channelStepper, &QScrollBar::valueChanged, this, [this, &w, showChannel](int value) {
        // The stepper's range is set from the result even if the step finds no record to show.
        const ChannelStepResult step = stepChannelRecord(data, value);
        applyStepperRange(*w.channelStepper, step.stepper);
        showChannel(step.fields);
    });
    connect(w.gotoRecordButton, &QAbstractButton::clicked, this, [this, &w, say, showChannel] {
        const ChannelGotoResult found = gotoChannelRecord(data, w.gotoRecordField->text());
        // Said even when empty, which clears the message of an earlier attempt.
        say(found.refusal);
        if (!found.refusal.isEmpty())
            return;
        showChannel(found.fields);
        if (found.currentCell) {
            // Converts from grid rows, which count the title row, to the model's index: grid row
            // 12 is index row 11.
            const QModelIndex cell =
                data.channelGrid.index(found.currentCell->row - 1, found.currentCell->column);
            w.channelGrid->setCurrentIndex(cell);
            w.channelGrid->scrollTo(cell);
        }
    });
    connect(w.updateChannelButton, &QAbstractButton::clicked, this, [this, &w, say] {
        // Made ahead of the edit and alive until the slot returns, so that the change falls within
        // the step named here.
        const ChangeStep step(
            data, QStringLiteral("Update of channel %1").arg(w.channelNumberField->text().trimmed()));
        const ChannelEntryResult result = updateChannelEntry(data, channelEditorFields(w));
        // A refusal outranks the note about rounding. When both are empty the status bar is
        // cleared.
        say(result.edit.refusal.isEmpty() ? result.rounding : result.edit.refusal);
    });
    connect(w.deleteChannelButton, &QAbstractButton::clicked, this, [this, &w, edited] {
        const ChangeStep step(
            data, QStringLiteral("Delete of channel %1").arg(w.channelNumberField->text().trimmed()));
        edited(deleteChannelRecord(data, w.channelNumberField->text()));
    });
    connect(w.saveChannelFileButton, &QAbstractButton::clicked, this, &MainController::saveChannels);
    connect(w.newChannelFileButton, &QAbstractButton::clicked, this, [this, &w] {
        filesWindow->show();
        // Paints the window now. Left to the event loop, the painting would wait until this slot
        // is over, and by then the window is closed again.
        filesWindow->repaint();
        clearChannelEditor(w);
        data.resetChannelTable();
        filesWindow->close();
    });
    connect(w.printChannelsButton, &QAbstractButton::clicked, this, &MainController::printChannelReport);

    // Find goes down the channel list from the current row and on from the top after the last.
    connect(w.channelFindBar, &FindBar::nextAsked, this, [this, &w, say] {
        const QString typed = w.channelFindBar->field->text();
        // Adding 1 turns the current view row into its grid row, so view row 0 is passed as 1.
        // With nothing selected row() is -1 and the search gets 0.
        const FindResult found =
            findChannel(data.channelGrid, typed, w.channelGrid->currentIndex().row() + 1);
        if (!found.row) {
            say(typed.trimmed().isEmpty() ? QString() : noChannelMatches(typed));
            return;
        }
        // A hit without a wrap passes an empty text, so the note about an earlier wrap does not
        // linger.
        say(found.wrapped ? QStringLiteral("Find reached the end of the list and went on from the top.")
                          : QString());
        const QModelIndex cell = data.channelGrid.index(*found.row - 1, 0);
        w.channelGrid->setCurrentIndex(cell);
        w.channelGrid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    });

    // The bank editor in the "Bank Data" frame: Update writes Bank.dat at once.
    connect(w.bankGrid, &QAbstractItemView::clicked, this, [this, &w, gridRow](const QModelIndex& index) {
        if (const auto fields = showBankRecord(data, gridRow(index)))
            showBankEditorFields(w, *fields);
    });
    connect(w.updateBankButton, &QAbstractButton::clicked, this, [this, &w, say] {
        // The question comes first because updateBankRecord changes the table and writes the file
        // in one go; after a No neither has happened.
        if (!mayReplace(data.bankFilePath()))
            return;
        const BankUpdateResult result = updateBankRecord(data, bankEditorFields(w));
        say(result.edit.refusal);
        // Tested apart from the refusal: the fields may be accepted and the write still fail.
        if (!result.save.ok)
            emit problem(result.save.error + QStringLiteral(" The file on the disk is as it was before."));
    });

    // The trunk ID editor on the "Trunk ID's" page.
    const auto showTrunkId = [&w](const std::optional<TrunkIdEditorFields>& fields) {
        if (fields)
            showTrunkIdEditorFields(w, *fields);
    };
    connect(w.trunkIdGrid, &QAbstractItemView::clicked, this,
            [this, showTrunkId, gridRow](const QModelIndex& index) {
                showTrunkId(showTrunkIdRecord(data, gridRow(index)));
            });
    connect(w.trunkIdStepper, &QScrollBar::valueChanged, this, [this, &w, showTrunkId](int value) {
        const TrunkIdStepResult step = stepTrunkIdRecord(data, value);
        applyStepperRange(*w.trunkIdStepper, step.stepper);
        showTrunkId(step.fields);
    });
    connect(w.updateTrunkIdButton, &QAbstractButton::clicked, this, [this, &w, edited] {
        // The label takes the record number from the editor before the edit runs, trimmed of
        // blanks.
        const ChangeStep step(
            data, QStringLiteral("Update of trunk ID %1").arg(w.trunkIdRecordField->text().trimmed()));
        edited(updateTrunkIdRecord(data, trunkIdEditorFields(w)));
    });
    connect(w.deleteTrunkIdButton, &QAbstractButton::clicked, this, [this, &w, edited] {
        const ChangeStep step(
            data, QStringLiteral("Delete of trunk ID %1").arg(w.trunkIdRecordField->text().trimmed()));
        edited(deleteTrunkIdRecord(data, w.trunkIdRecordField->text()));
    });
    connect(w.saveTrunkIdFileButton, &QAbstractButton::clicked, this, &MainController::saveTrunkIds);

    // Exit closes the window like its close button, so unsaved tables are asked about first; the
    // program ends with its last window.
    disconnect(w.exitAction, nullptr, qApp, nullptr);
    connect(w.exitAction, &QAction::triggered, &w, &QWidget::close);
}

bool MainController::mayReplace(const QString& path) {
    const QString shownPath = QDir::toNativeSeparators(path);
    // Settled before the questions, as a Yes could not make the file writable for a read-only
    // program.
    if (isReadOnly()) {
        emit problem(QStringLiteral("%1 was not saved: this program opened its folder read-only. %2")
                         .arg(shownPath, readOnlyReason));
        return false;
    }
    // The text stays empty when the file was read and has not changed since, and then nobody is
    // asked. A file that could not be read gets its own question and is not checked for changes.
    QString question;
    if (data.couldNotRead(path))
        question =
            QStringLiteral("%1 could not be read when the program started, so the list shown does "
                           "not hold what that file holds.\nReplace the file with the list as it is now?")
                .arg(shownPath);
    else if (const QString change = data.changedOnDisk(path); !change.isEmpty())
        question = change + QStringLiteral("\nReplace the file with the list as it is now? What the other "
                                           "program saved there is then lost.");
    if (question.isEmpty() || askToReplace(question))
        return true;
    mainWindow->clockStatusBar->showMessage(QStringLiteral("%1 was left as it is.").arg(shownPath),
                                            StatusMessageMs);
    return false;
}

bool MainController::saveChannels() {
    // The editor is cleared before mayReplace is asked, so it is empty afterwards even if the user
    // keeps the old file.
    clearChannelEditor(*mainWindow);
    if (!mayReplace(data.channelFilePath()))
        return false;
    const SaveResult save = data.saveChannelFile();
    if (!save.ok) {
        emit problem(save.error + QStringLiteral(" The file on the disk is as it was before."));
        return false;
    }
    mainWindow->clockStatusBar->showMessage(
        QStringLiteral("Channels saved in %1.").arg(QDir::toNativeSeparators(data.channelFilePath())),
        StatusMessageMs);
    return true;
}

// Unlike saveChannels this leaves the editor's fields alone. False means not written, whether by
// refusal or by failure.
bool MainController::saveTrunkIds() {
    if (!mayReplace(data.trunkIdFilePath()))
        return false;
    const SaveResult save = data.saveTrunkIdFile();
    if (!save.ok) {
        emit problem(save.error + QStringLiteral(" The file on the disk is as it was before."));
        return false;
    }
    mainWindow->clockStatusBar->showMessage(
        QStringLiteral("Trunk IDs saved in %1.").arg(QDir::toNativeSeparators(data.trunkIdFilePath())),
        StatusMessageMs);
    return true;
}

void MainController::printChannelReport() {
    // Built once for both outputs, so a PDF saved after a failed print has the same pages.
    const QList<QStringList> pages =
        channelReportLines(data.channels, mainWindow->gotoChannelField->text(), todayInShortForm());
    const QString failure = printReportOnDefaultPrinter(pages);
    if (failure.isEmpty())
        return;
    const QString path = askReportPdf(failure);
    // Declining the PDF is not a failure, so nothing more is said.
    if (path.isEmpty())
        return;
    if (!saveReportAsPdf(pages, path)) {
        emit problem(
            QStringLiteral("The channel list could not be saved as %1. Choose a folder you can write to "
                           "and press Print again.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    mainWindow->clockStatusBar->showMessage(
        QStringLiteral("Channel list saved as %1.").arg(QDir::toNativeSeparators(path)), StatusMessageMs);
}

bool MainController::confirmClose() {
    // Gathers the names for the question. With a single list changed, join adds no "and". Bank
    // changes are absent, since their Update writes them straight away.
    QStringList unsaved;
    if (data.channelsModified())
        unsaved << QStringLiteral("the channel list (Pro2052.scb)");
    if (data.trunkIdsModified())
        unsaved << QStringLiteral("the trunk ID list (Pro2052.tkb)");
    if (unsaved.isEmpty())
        return true;
    // Saving would be refused in mayReplace, so the only choice put is to lose the changes or
    // stay.
    if (isReadOnly())
        return askToDiscard(
            QStringLiteral("The changes to %1 cannot be saved: this program opened its folder "
                           "read-only.\nClose the window and lose them?")
                .arg(unsaved.join(" and ")));
    const QString question =
        QStringLiteral("The changes to %1 have not been saved.\nSave them before closing?")
            .arg(unsaved.join(" and "));
    switch (askToSave(question)) {
    case SaveChoice::Save: {
        // A file that could not be written keeps the window open, so nothing is lost.
        bool saved = true;
        // The call stands before && saved so that the second list is still saved when the first
        // fails. One failure is enough to make the result false.
        if (data.channelsModified())
            saved = saveChannels() && saved;
        if (data.trunkIdsModified())
            saved = saveTrunkIds() && saved;
        return saved;
    }
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

} // namespace scanwright
