/*
 * This connects the list editors of the main window to the database: channels, banks and trunk
 * IDs, with Find, saving, printing and the question before closing. A click, a stepper move or a
 * button reads the editor's fields, calls a function that works on the database, and shows the
 * result in the editor and the status bar. For channels and trunk IDs a shared current slot
 * records what the editor shows, and its changed signal refreshes the editor after the slot is
 * written. Writing a list file passes through mayReplace first. The constructor must fill in the
 * prompts and bind the pages before the window is used.
 */
#include "app/editor_binder.h"

#include "app/caption_button.h"
#include "app/channel_entry.h"
#include "app/channel_find.h"
#include "app/control_gate.h"
#include "app/editor_fields.h"
#include "app/files_window.h"
#include "app/find_bar.h"
#include "app/prompts.h"
#include "app/report_printer.h"
#include "app/status_reporter.h"
#include "app/twips.h"
#include "db/channel_report.h"
#include "db/data_store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace scanwright {

// Input the editors refuse is said in the status bar, as the front panel does; a file or a printer
// that fails is told in a message box, for something was not kept.

namespace {

const QString boxTitle = QStringLiteral("Scanwright");

// Anything but Save or Discard, Escape included, becomes Cancel, so an unclear answer never loses
// changes or closes the window.
Prompts::SaveChoice askInBox(QWidget* parent, const QString& question) {
    const std::unique_ptr<QMessageBox> box = saveQuestionBox(parent, question);
    switch (box->exec()) {
    case QMessageBox::Save:
        return Prompts::SaveChoice::Save;
    case QMessageBox::Discard:
        return Prompts::SaveChoice::Discard;
    default:
        return Prompts::SaveChoice::Cancel;
    }
}

// The question and the file dialog both answer with an empty path when the user declines, so the
// caller has a single case to test. The reason stands above the question to tell why printing did
// not work.
QString askPdfInDialogs(QWidget* parent, const QString& directory, const QString& reason) {
    if (QMessageBox::question(parent, boxTitle,
                              reason + QStringLiteral("\n\nSave the channel list as a PDF file instead?")) !=
        QMessageBox::Yes)
        return {};
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save the channel list as PDF"),
                                                QDir(directory).filePath(QStringLiteral("Channel list.pdf")),
                                                QStringLiteral("PDF files (*.pdf)"));
    // "March" becomes "March.pdf", while a name with an extension is kept. A cancelled dialog's
    // empty path is left empty.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

QString todayInShortForm() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// The view shows grid row 0 as its header, so only the column widths need carrying over; a
// column is never narrower than its heading.
void applyColumnWidths(QTableView& view, const GridModel& grid) {
    for (int column = 0; column < grid.columns(); ++column) {
        const int twips = grid.columnWidthTwips(column);
        // A negative width means the grid sets none for this column, and the view keeps the width
        // it has. Otherwise the larger of the two wins: a 40 pixel column under a heading that
        // needs 55 becomes 55 wide.
        if (twips >= 0)
            view.setColumnWidth(column,
                                std::max(fromTwips(twips), view.horizontalHeader()->sectionSizeHint(column)));
    }
}

// The views leave out the grids' title row: view row r shows grid row r + 1.
int gridRow(const QModelIndex& index) {
    // The result also serves as the slot number: a click on the view's first row, 0, gives slot 1.
    return index.row() + 1;
}

// What one list's editor shows, and how: a click on a row of the list, or a step of the stepper under
// the editor, makes that slot the one the editor shows; whenever a step of editing writes that slot,
// the editor shows it as it now stands, or empties when the slot was emptied.
template <typename Fields, typename Editor> struct Browsing {
    // The two lookups differ in what an empty result does. With record, for a click, the editor
    // and the current slot stay as they are; with follow, for a slot that was written, the editor
    // is emptied.
    std::optional<Fields> (*record)(const Database&, int slot);
    std::optional<Fields> (*follow)(const Database&, int slot);
    void (*show)(const Editor&, const Fields&);
};

// The lambdas hold the editor, the slot and the database by reference, so these must live as long
// as the connections do. The context object bounds that time: when it is destroyed, Qt drops the
// connections. The small browsing table is captured by value because it is only function pointers.
template <typename Fields, typename Editor, typename StepResult>
void bindBrowsing(QObject& context, Database& data, CurrentSlot& current, const Editor& editor,
                  QTableView& grid, QScrollBar& stepper, const Browsing<Fields, Editor>& browsing,
                  StepResult (*step)(const Database&, int value)) {
    QObject::connect(&grid, &QAbstractItemView::clicked, &context,
                     [&data, &current, &editor, browsing](const QModelIndex& index) {
                         if (const std::optional<Fields> fields = browsing.record(data, gridRow(index))) {
                             current.choose(gridRow(index));
                             browsing.show(editor, *fields);
                         }
                     });
    // The stepper's range is renewed on every move, even when the step yields no fields; the
    // current slot and the editor change only when there is a record to show.
    QObject::connect(&stepper, &QScrollBar::valueChanged, &context,
                     [&data, &current, &editor, &stepper, step, browsing](int value) {
                         const StepResult stepped = step(data, value);
                         applyStepperRange(stepper, stepped.stepper);
                         if (stepped.fields) {
                             current.choose(value);
                             browsing.show(editor, *stepped.fields);
                         }
                     });
    QObject::connect(&current, &CurrentSlot::changed, &context, [&data, &editor, browsing](int slot) {
        browsing.show(editor, browsing.follow(data, slot).value_or(Fields{}));
    });
}

const Browsing<ChannelEditorFields, ChannelEditorArea> channelBrowsing{showChannelRecord, followChannelRecord,
                                                                       showChannelEditorFields};
const Browsing<TrunkIdEditorFields, TrunkIdEditorArea> trunkIdBrowsing{showTrunkIdRecord, followTrunkIdRecord,
                                                                       showTrunkIdEditorFields};

// What Save File writes, and what is said about it.
struct ListFile {
    // Pointers to members let save and confirmClose run the same steps for either list, without a
    // branch for each file.
    QString (Database::*path)() const;
    SaveResult (Database::*save)();
    bool (Database::*modified)() const;
    QString unsaved; // in the question before the window closes
    QString saved;   // said once the file is written, with its path
};

// Both descriptions are built once, on the first call, and live until the program ends, so callers
// may keep the reference.
const ListFile& listFile(EditorBinder::List list) {
    static const ListFile channels{
        &Database::channelFilePath, &Database::saveChannelFile, &Database::channelsModified,
        QStringLiteral("the channel list (Pro2052.scb)"), QStringLiteral("Channels saved in %1.")};
    static const ListFile trunkIds{
        &Database::trunkIdFilePath, &Database::saveTrunkIdFile, &Database::trunkIdsModified,
        QStringLiteral("the trunk ID list (Pro2052.tkb)"), QStringLiteral("Trunk IDs saved in %1.")};
    return list == EditorBinder::List::Channels ? channels : trunkIds;
}

// The order here is the order in which the closing question names the lists and in which they are
// saved. Banks are absent because their Update button writes the file itself.
constexpr EditorBinder::List savedLists[] = {EditorBinder::List::Channels, EditorBinder::List::TrunkIds};

} // namespace

// The caller owns the box through the pointer although it also has a parent; deleting it first
// takes it off the parent's list of children, so it is not deleted twice. It is returned without
// being run, and askInBox runs it.
std::unique_ptr<QMessageBox> saveQuestionBox(QWidget* parent, const QString& question) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Question, boxTitle, question,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // The toolkit's captions have no keys of their own.
    box->button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box->button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    // Enter saves and Escape cancels, so neither key can throw changes away.
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

EditorBinder::EditorBinder(EditorsArea area, Database& data, FilesWindow& filesWindow,
                           const ControlGate& gate, StatusReporter& status, Prompts& prompts)
    : area(std::move(area))
    , data(data)
    , filesWindow(filesWindow)
    , gate(gate)
    , status(status)
    , prompts(prompts) {
    // The parameter named area has been moved from by now, so the constructor body must reach the
    // member through this->area.
    QWidget& window = *this->area.window;
    prompts.askToSave = [&window](const QString& question) { return askInBox(&window, question); };
    // No is the default button, so pressing Enter by habit replaces nothing. Closing the box does
    // not count as Yes either.
    prompts.askToReplace = [&window](const QString& question) {
        return QMessageBox::question(&window, boxTitle, question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // Discarding and clearing ask with the same Yes or No box, and there too No is the default.
    prompts.askToDiscard = prompts.askToReplace;
    prompts.askToClear = prompts.askToReplace;
    prompts.askReportPdf = [&window, &data](const QString& reason) {
        return askPdfInDialogs(&window, data.directory(), reason);
    };
    bindGrids();
    bindChannelEditor();
    bindFind();
    bindBankEditor();
    bindTrunkIdEditor();

    // Exit closes the window like its close button, so unsaved tables are asked about first; the
    // program ends with its last window.
    disconnect(this->area.exitAction, nullptr, qApp, nullptr);
    connect(this->area.exitAction, &QAction::triggered, &window, &QWidget::close);
}

void EditorBinder::bindGrids() {
    const std::pair<QTableView*, GridModel*> grids[] = {{area.channels.channelGrid, &data.channelGrid},
                                                        {area.trunkIds.trunkIdGrid, &data.trunkIdGrid},
                                                        {area.banks.bankGrid, &data.bankGrid}};
    // The marker is set before the view gets its model, so the first painting already has it.
    data.channelGrid.markCellsWith(markUnreadableFrequency);
    for (auto [view, grid] : grids) {
        // The model must be set before the connections below. Qt calls slots in the order they
        // were connected, so on a reset the view does its own work first and the widths are
        // applied after it.
        view->setModel(grid);
        view->verticalHeader()->hide();
        connect(grid, &GridModel::columnWidthsChanged, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
        connect(grid, &QAbstractItemModel::modelReset, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
        // A new heading can need more room, and the heading sets the least width of its column, so
        // the widths are worked out again.
        connect(grid, &QAbstractItemModel::headerDataChanged, view,
                [view, grid] { applyColumnWidths(*view, *grid); });
    }
}

// The channel editor on the "Frequencies" page. A double click on the list belongs to the front panel:
// it sets the radio on the channel.
void EditorBinder::bindChannelEditor() {
    // A reference to a member, not to a local: the lambdas that capture w stay valid after this
    // method returns, for as long as the binder lives. The same holds in the other bind methods.
    const ChannelEditorArea& w = area.channels;
    bindBrowsing(*this, data, data.channelSlot, w, *w.channelGrid, *w.channelStepper, channelBrowsing,
                 stepChannelRecord);
    connect(w.gotoRecordButton, &QAbstractButton::clicked, this, [this, &w] {
        const ChannelGotoResult found = gotoChannelRecord(data, w.gotoRecordField->text());
        status.say(found.refusal);
        if (!found.refusal.isEmpty())
            return;
        // A record and a cell are separate results. When there is a cell but no fields, the grid
        // moves to it while the editor and the current slot stay unchanged.
        if (found.fields && found.currentCell) {
            data.channelSlot.choose(found.currentCell->row);
            showChannelEditorFields(w, *found.fields);
        }
        if (found.currentCell) {
            // The found row counts the title row and the view does not, so row 5 is row 4 here.
            const QModelIndex cell =
                data.channelGrid.index(found.currentCell->row - 1, found.currentCell->column);
            w.channelGrid->setCurrentIndex(cell);
            w.channelGrid->scrollTo(cell);
        }
    });
    connect(w.updateChannelButton, &QAbstractButton::clicked, this, [this, &w] {
        const QString typed = w.channelNumberField->text().trimmed();
        // The slot is read before the update, because the update may change which slot is current.
        const std::optional<int> shown = data.channelSlot.slot();
        // A typed number names the step. With Chan: empty and channel 12 shown, the step is called
        // "Update of channel 12"; with neither, the name ends without a number.
        const ChangeStep step(data, QStringLiteral("Update of channel %1")
                                        .arg(typed.isEmpty() && shown ? QString::number(*shown) : typed));
        const ChannelEntryResult result = updateChannelEntry(data, channelEditorFields(w), shown);
        // A refusal ends here, and the editor keeps what was typed so that it can be corrected.
        if (!result.edit.refusal.isEmpty()) {
            status.say(result.edit.refusal);
            return;
        }
        // This is set when the entry had no number and was given a slot. The editor is loaded
        // again from that slot so that it shows the number the channel now has.
        if (result.numberedSlot) {
            if (const std::optional<ChannelEditorFields> fields =
                    showChannelRecord(data, *result.numberedSlot))
                showChannelEditorFields(w, *fields);
            // Read after the reload above, so the message names the bank as the stored record
            // shows it, for example "stored as channel 12 in bank 3."; without a bank the sentence
            // simply ends after the number.
            const QString bank = w.channelBankField->text();
            QString said = QStringLiteral("Chan: was empty: stored as channel %1").arg(*result.numberedSlot);
            said += bank.isEmpty() ? QStringLiteral(".") : QStringLiteral(" in bank %1.").arg(bank);
            status.say(result.rounding.isEmpty() ? said : said + u' ' + result.rounding);
            return;
        }
        status.say(result.rounding);
    });
    connect(w.deleteChannelButton, &QAbstractButton::clicked, this, [this, &w] {
        // The step takes its name from the field before the deletion, since deleting the shown
        // slot empties the editor and the number with it.
        const ChangeStep step(
            data, QStringLiteral("Delete of channel %1").arg(w.channelNumberField->text().trimmed()));
        status.say(deleteChannelRecord(data, w.channelNumberField->text()).refusal);
    });
    connect(w.saveChannelFileButton, &QAbstractButton::clicked, this, [this] { save(List::Channels); });
    connect(w.newChannelFileButton, &QAbstractButton::clicked, this, [this, &w] {
        filesWindow.show();
        // The work below runs before control returns to the event loop, so the window has to be
        // painted now to be seen at all.
        filesWindow.repaint();
        clearChannelEditor(w);
        data.channelSlot.clear();
        data.resetChannelTable();
        filesWindow.close();
    });
    connect(w.printChannelsButton, &QAbstractButton::clicked, this, &EditorBinder::printChannelReport);
}

// Find goes down the channel list from the current row and on from the top after the last, and shows
// the channel it finds in the editor.
void EditorBinder::bindFind() {
    const ChannelEditorArea& w = area.channels;
    connect(w.channelFindBar, &FindBar::nextAsked, this, [this, &w] {
        const QString typed = w.channelFindBar->field->text();
        // The view's row plus one is the grid row the search starts from: view row 4 gives 5. With
        // no current row, Qt's index gives -1, so the search gets 0.
        const FindResult found =
            findChannel(data.channelGrid, typed, w.channelGrid->currentIndex().row() + 1);
        if (!found.row) {
            // An empty search text is no failed search, so no message about a missing match is
            // given.
            status.say(typed.trimmed().isEmpty() ? QString() : noChannelMatches(typed));
            return;
        }
        status.say(found.wrapped
                       ? QStringLiteral("Find reached the end of the list and went on from the top.")
                       : QString());
        // Setting the current cell in code does not raise the clicked signal, so the editor and
        // the slot have to be brought up to date here.
        if (const std::optional<ChannelEditorFields> fields = showChannelRecord(data, *found.row)) {
            data.channelSlot.choose(*found.row);
            showChannelEditorFields(w, *fields);
        }
        const QModelIndex cell = data.channelGrid.index(*found.row - 1, 0);
        w.channelGrid->setCurrentIndex(cell);
        w.channelGrid->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    });
}

// The bank editor in the "Bank Data" frame: Update writes Bank.dat at once.
void EditorBinder::bindBankEditor() {
    const BankEditorArea& w = area.banks;
    connect(w.bankGrid, &QAbstractItemView::clicked, this, [this, &w](const QModelIndex& index) {
        if (const auto fields = showBankRecord(data, gridRow(index)))
            showBankEditorFields(w, *fields);
    });
    connect(w.updateBankButton, &QAbstractButton::clicked, this, [this, &w] {
        // The question must come before the update, because updateBankRecord changes the record
        // and writes the file in one call. After a "no", neither has happened.
        if (!mayReplace(data.bankFilePath()))
            return;
        const BankUpdateResult result = updateBankRecord(data, bankEditorFields(w));
        // A refused entry and a failed write are separate results: the first is said in the status
        // bar, the second is a warning because something was not kept.
        status.say(result.edit.refusal);
        if (!result.save.ok)
            status.warn(result.save.error + QStringLiteral(" The file on the disk is as it was before."));
    });
}

// The trunk ID editor on the "Trunk ID's" page.
void EditorBinder::bindTrunkIdEditor() {
    const TrunkIdEditorArea& w = area.trunkIds;
    // The page shares its browsing with the channel list; only the lookups, the slot and the step
    // function differ.
    bindBrowsing(*this, data, data.trunkIdSlot, w, *w.trunkIdGrid, *w.trunkIdStepper, trunkIdBrowsing,
                 stepTrunkIdRecord);
    connect(w.updateTrunkIdButton, &QAbstractButton::clicked, this, [this, &w] {
        const ChangeStep step(
            data, QStringLiteral("Update of trunk ID %1").arg(w.trunkIdRecordField->text().trimmed()));
        // The record number comes from the editor's fields alone. Unlike the channel update, no
        // shown slot is passed to stand in for an empty one.
        status.say(updateTrunkIdRecord(data, trunkIdEditorFields(w)).refusal);
    });
    connect(w.deleteTrunkIdButton, &QAbstractButton::clicked, this, [this, &w] {
        const ChangeStep step(
            data, QStringLiteral("Delete of trunk ID %1").arg(w.trunkIdRecordField->text().trimmed()));
        status.say(deleteTrunkIdRecord(data, w.trunkIdRecordField->text()).refusal);
    });
    connect(w.saveTrunkIdFileButton, &QAbstractButton::clicked, this, [this] { save(List::TrunkIds); });
}

// Decides whether a list file may be overwritten, and tells the user itself when it may not, so
// callers just stop on false. A read-only folder refuses outright, without a question, as no
// answer could make the write possible.
bool EditorBinder::mayReplace(const QString& path) {
    const QString shownPath = QDir::toNativeSeparators(path);
    if (gate.isReadOnly()) {
        status.warn(QStringLiteral("%1 was not saved: this program opened its folder read-only. %2")
                        .arg(shownPath, gate.readOnlyReason()));
        return false;
    }
    QString question;
    // At most one question is asked, for the first case that holds: the file could not be read,
    // then it was changed by another program, then it was loaded only in part. A file that failed
    // to load and has changed since gets the first question.
    if (data.couldNotRead(path))
        question =
            QStringLiteral("%1 could not be read when the program started, so the list shown does "
                           "not hold what that file holds.\nReplace the file with the list as it is now?")
                .arg(shownPath);
    else if (const QString change = data.changedOnDisk(path); !change.isEmpty())
        question = change + QStringLiteral("\nReplace the file with the list as it is now? What the other "
                                           "program saved there is then lost.");
    else if (const QString inPart = data.loadedInPart(path); !inPart.isEmpty())
        question = inPart + QStringLiteral("\nReplace the file with the list as it is now?");
    // When none of the cases holds, the question is empty and the file may be replaced without
    // asking.
    if (question.isEmpty() || prompts.askToReplace(question))
        return true;
    status.say(QStringLiteral("%1 was left as it is.").arg(shownPath));
    return false;
}

// Returns true only when the file was written. A declined question and a failed write both give
// false, which confirmClose uses to keep the window open.
bool EditorBinder::save(List list) {
    const ListFile& file = listFile(list);
    if (list == List::Channels) {
        clearChannelEditor(area.channels);
        data.channelSlot.clear();
    }
    const QString path = (data.*file.path)();
    if (!mayReplace(path))
        return false;
    const SaveResult save = (data.*file.save)();
    if (!save.ok) {
        status.warn(save.error + QStringLiteral(" The file on the disk is as it was before."));
        return false;
    }
    status.say(file.saved.arg(QDir::toNativeSeparators(path)));
    return true;
}

void EditorBinder::printChannelReport() {
    // The pages are made once and serve both the printer and the PDF, so the file holds the same
    // report that failed to print.
    const QList<QStringList> pages =
        channelReportLines(data.channels, area.channels.gotoChannelField->text(), todayInShortForm());
    const QString failure = printReportOnDefaultPrinter(pages);
    // An empty text means the report was printed; otherwise the text is the reason shown in the
    // PDF question.
    if (failure.isEmpty())
        return;
    const QString path = prompts.askReportPdf(failure);
    if (path.isEmpty())
        return;
    if (!saveReportAsPdf(pages, path)) {
        status.warn(
            QStringLiteral("The channel list could not be saved as %1. Choose a folder you can write to "
                           "and press Print again.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    status.say(QStringLiteral("Channel list saved as %1.").arg(QDir::toNativeSeparators(path)));
}

// Returns true when the window may close. Only lists with unsaved changes count, and with both
// changed the question joins their names with "and".
bool EditorBinder::confirmClose() {
    QStringList unsaved;
    for (List list : savedLists)
        if ((data.*listFile(list).modified)())
            unsaved << listFile(list).unsaved;
    if (unsaved.isEmpty())
        return true;
    // Saving cannot work in a read-only folder, so the choice is reduced to closing and losing the
    // changes or staying.
    if (gate.isReadOnly())
        return prompts.askToDiscard(
            QStringLiteral("The changes to %1 cannot be saved: this program opened its folder "
                           "read-only.\nClose the window and lose them?")
                .arg(unsaved.join(" and ")));
    const QString question =
        QStringLiteral("The changes to %1 have not been saved.\nSave them before closing?")
            .arg(unsaved.join(" and "));
    switch (prompts.askToSave(question)) {
    case Prompts::SaveChoice::Save: {
        // A file that could not be written keeps the window open, so nothing is lost.
        bool saved = true;
        for (List list : savedLists)
            if ((data.*listFile(list).modified)())
                saved = save(list) && saved;
        return saved;
    }
    case Prompts::SaveChoice::Discard:
        return true;
    case Prompts::SaveChoice::Cancel:
        break;
    }
    return false;
}

} // namespace scanwright
