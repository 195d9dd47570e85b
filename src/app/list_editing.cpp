/*
 * Drives the Edit menu for the channel list and the trunk ID list: undo and redo, the clipboard,
 * clearing, moving and sorting. An editing command turns the selected rows into slot numbers,
 * opens a ChangeStep on the database and calls the record functions while that step is open. The
 * database hands its steps to the listener set in the constructor, which wraps them in a
 * StepCommand on the undo stack. Undo and redo then go through that command, which has the
 * database reverse or repeat the step and selects the slots it touched. View rows count from 0 and
 * slots from 1, so conversions happen wherever the two meet.
 */
#include "app/list_editing.h"

#include "db/channel_editor.h"
#include "db/trunk_id_editor.h"
#include "exchange/channel_csv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace scanwright {

namespace {

const QString CsvMime = QStringLiteral("text/csv");

QString trunkIdsText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 trunk ID") : QStringLiteral("%1 trunk IDs").arg(count);
}

// "12", "3 to 5, 9".
QString slotsText(const QList<int>& chosen) {
    // Expects slots in ascending order without duplicates, as selectedSlots() returns them, since
    // a run grows while the next slot is exactly one higher. For 3, 4, 5, 9 the first run ends at
    // index 2 and gives "3 to 5"; the next starts at index 3 and gives "9". A pair such as 3, 4
    // becomes "3 to 4".
    QStringList runs;
    for (qsizetype i = 0; i < chosen.size();) {
        qsizetype end = i;
        while (end + 1 < chosen.size() && chosen[end + 1] == chosen[end] + 1)
            ++end;
        runs << (end == i ? QString::number(chosen[i])
                          : QStringLiteral("%1 to %2").arg(chosen[i]).arg(chosen[end]));
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// Inserts the new action ahead of `before`, or at the end of the menu when that is null. Calls
// that pass the same `before` therefore leave their actions in the order of the calls. The menu is
// the action's parent and deletes it.
QAction* addAction(QMenu& menu, QAction* before, const QString& objectName, const QString& text,
                   const QList<QKeySequence>& keys = {}) {
    auto* action = new QAction(text, &menu);
    action->setObjectName(objectName);
    action->setShortcuts(keys);
    menu.insertAction(before, action);
    return action;
}

} // namespace

// A step of editing on the undo stack. The database made the change before the step was pushed, so
// the first redo, which the stack asks for as it takes the step, has nothing to do.
class ListEditing::StepCommand : public QUndoCommand {
public:
    // The base class is initialised first, so it reads the step's name before the step is moved
    // into the member.
    StepCommand(ListEditing& editing, EditStep step)
        : QUndoCommand(step.name)
        , editing(editing)
        , step(std::move(step)) {}

    void undo() override {
        editing.database.undo(step);
        editing.showStep(step, QStringLiteral("Undid %1.").arg(step.name));
    }
    void redo() override {
        if (std::exchange(pushed, false))
            return;
        editing.database.redo(step);
        editing.showStep(step, QStringLiteral("Redid %1.").arg(step.name));
    }

private:
    ListEditing& editing;
    EditStep step;
    // True until the redo() made by QUndoStack::push() has passed; from then on redo() really
    // repeats the step.
    bool pushed = true;
};

ListEditing::ListEditing(Database& database, const Lists& lists, QMenu& editMenu, Say say, Report report,
                         Ask askToClear)
    : database(database)
    , lists(lists)
    , say(std::move(say))
    , report(std::move(report))
    , askToClear(std::move(askToClear)) {
    // Whole rows are selected, so a selected row yields one index per column; selectedSlots()
    // reduces these to one slot.
    for (QTableView* list : {&lists.channels, &lists.trunkIds}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    // Ahead of what the menu holds (Find), which a line divides from them.
    QAction* const first = editMenu.actions().value(0);
    // Undo and Redo start without a text; refresh(), at the end of the constructor, gives them one
    // that names the step.
    undoAction = addAction(editMenu, first, QStringLiteral("mnuUndo"), {}, {QKeySequence::Undo});
    // Both key sequences work; the first is the primary one, which the menu shows.
    redoAction =
        addAction(editMenu, first, QStringLiteral("mnuRedo"), {},
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    editMenu.insertSeparator(first);
    cutAction =
        addAction(editMenu, first, QStringLiteral("mnuCut"), QStringLiteral("Cu&t"), {QKeySequence::Cut});
    copyAction =
        addAction(editMenu, first, QStringLiteral("mnuCopy"), QStringLiteral("&Copy"), {QKeySequence::Copy});
    pasteAction = addAction(editMenu, first, QStringLiteral("mnuPaste"), QStringLiteral("&Paste"),
                            {QKeySequence::Paste});
    deleteAction = addAction(editMenu, first, QStringLiteral("mnuDelete"), QStringLiteral("&Delete"),
                             {QKeySequence(Qt::Key_Delete)});
    editMenu.insertSeparator(first);
    moveUpAction = addAction(editMenu, first, QStringLiteral("mnuMoveUp"), QStringLiteral("Move &Up"),
                             {QKeySequence(Qt::ALT | Qt::Key_Up)});
    moveDownAction = addAction(editMenu, first, QStringLiteral("mnuMoveDown"), QStringLiteral("Move Do&wn"),
                               {QKeySequence(Qt::ALT | Qt::Key_Down)});
    sortByFrequencyAction = addAction(editMenu, first, QStringLiteral("mnuSortByFrequency"),
                                      QStringLiteral("Sort Selected by &Frequency"));
    sortByDescriptionAction = addAction(editMenu, first, QStringLiteral("mnuSortByDescription"),
                                        QStringLiteral("Sort Selected by D&escription"));
    // With an empty menu there is nothing to divide from, and a line here would be left hanging at
    // the end.
    if (first)
        editMenu.insertSeparator(first);

    connect(undoAction, &QAction::triggered, &steps, &QUndoStack::undo);
    connect(redoAction, &QAction::triggered, &steps, &QUndoStack::redo);
    connect(cutAction, &QAction::triggered, this, &ListEditing::cut);
    connect(copyAction, &QAction::triggered, this, &ListEditing::copy);
    connect(pasteAction, &QAction::triggered, this, &ListEditing::paste);
    connect(deleteAction, &QAction::triggered, this, &ListEditing::clearSelected);
    connect(moveUpAction, &QAction::triggered, this, [this] { move(MoveDirection::Up); });
    connect(moveDownAction, &QAction::triggered, this, [this] { move(MoveDirection::Down); });
    connect(sortByFrequencyAction, &QAction::triggered, this, [this] { sort(ChannelSortKey::Frequency); });
    connect(sortByDescriptionAction, &QAction::triggered, this,
            [this] { sort(ChannelSortKey::Description); });
    // The index changes on a push, an undo and a redo, so the step names in the menu follow the
    // stack without further calls.
    connect(&steps, &QUndoStack::indexChanged, this, &ListEditing::refresh);
    connect(&lists.pages, &QTabWidget::currentChanged, this, &ListEditing::refresh);

    // The stack takes ownership of the command and at once calls its redo(). A step pushed after
    // an undo discards the undone steps, which can then no longer be redone.
    database.setStepListener([this](EditStep step) { steps.push(new StepCommand(*this, std::move(step))); });
    refresh();
}

// The listener captures this object, so it must be taken off the database before the object is
// gone.
ListEditing::~ListEditing() {
    database.setStepListener({});
}

void ListEditing::setEnabled(bool enable) {
    enabled = enable;
    refresh();
}

// The editing commands ask this when they run, because refresh() is not called when a step opens
// or closes: an action may still look enabled while a step is open.
bool ListEditing::mayEdit() const {
    return enabled && !database.isStepOpen();
}

// Copy depends on the page alone and stays available while editing is disabled, as it changes
// nothing. Delete serves both lists; the other list commands work on channels. Undo and Redo do
// not depend on the page shown.
void ListEditing::refresh() {
    const bool channels = shownList() == Shown::Channels;
    undoAction->setText(steps.canUndo() ? QStringLiteral("&Undo %1").arg(steps.undoText())
                                        : QStringLiteral("&Undo"));
    redoAction->setText(steps.canRedo() ? QStringLiteral("&Redo %1").arg(steps.redoText())
                                        : QStringLiteral("&Redo"));
    undoAction->setEnabled(enabled && steps.canUndo());
    redoAction->setEnabled(enabled && steps.canRedo());
    copyAction->setEnabled(channels);
    for (QAction* action : {cutAction, pasteAction, moveUpAction, moveDownAction, sortByFrequencyAction,
                            sortByDescriptionAction})
        action->setEnabled(enabled && channels);
    deleteAction->setEnabled(enabled && shownList() != Shown::Neither);
}

// Finds the list by ancestry, so it may sit at any depth inside its page. A tab widget without
// pages has no current widget and gives Neither.
ListEditing::Shown ListEditing::shownList() const {
    const QWidget* page = lists.pages.currentWidget();
    if (page && page->isAncestorOf(&lists.channels))
        return Shown::Channels;
    if (page && page->isAncestorOf(&lists.trunkIds))
        return Shown::TrunkIds;
    return Shown::Neither;
}

// Returns ascending slots without duplicates, which slotsText() needs. With view rows 4 and 2
// selected in a table of three columns, six indexes come in and 3, 5 comes out.
QList<int> ListEditing::selectedSlots(const QTableView& list) const {
    QList<int> chosen;
    // The views leave out the grids' title row: view row r shows slot r + 1.
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes())
        chosen << index.row() + 1;
    // With nothing selected, the row holding the keyboard cursor counts as chosen; the result is
    // empty when there is no current row either.
    if (chosen.isEmpty() && list.currentIndex().isValid())
        chosen << list.currentIndex().row() + 1;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// Takes slots from 1 that the model must have rows for. An empty list leaves the selection as it
// is, which showStep() relies on for a list the step did not touch.
void ListEditing::selectSlots(QTableView& list, const QList<int>& chosen) {
    if (chosen.isEmpty())
        return;
    QItemSelection rows;
    const int lastColumn = list.model()->columnCount() - 1;
    for (const int slot : chosen)
        rows.select(list.model()->index(slot - 1, 0), list.model()->index(slot - 1, lastColumn));
    // NoUpdate moves the current row without touching the selection, which the next call replaces
    // as a whole. The first slot given becomes current, so a later paste starts there.
    list.selectionModel()->setCurrentIndex(list.model()->index(chosen.first() - 1, 0),
                                           QItemSelectionModel::NoUpdate);
    list.selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    list.scrollTo(list.currentIndex());
}

// Gathers the touched slots of both lists, as one step may hold changes to either. Sorting makes
// the lowest slot the current one, and a slot changed more than once is taken once.
void ListEditing::showStep(const EditStep& step, const QString& done) {
    QList<int> channels;
    for (const SlotChange<ChannelRecord>& change : step.channels)
        channels << change.slot;
    QList<int> trunkIds;
    for (const SlotChange<TrunkIdRecord>& change : step.trunkIds)
        trunkIds << change.slot;
    for (QList<int>* chosen : {&channels, &trunkIds}) {
        std::sort(chosen->begin(), chosen->end());
        chosen->erase(std::unique(chosen->begin(), chosen->end()), chosen->end());
    }
    selectSlots(lists.channels, channels);
    selectSlots(lists.trunkIds, trunkIds);
    say(done);
}

// Returns false, with the clipboard untouched, when the selection holds no channel; cut() then
// clears nothing. `done` must hold a %1 for the number of channels copied.
bool ListEditing::copySelected(const QString& done) {
    const ChannelsCopy copied = copyChannels(database.channels, selectedSlots(lists.channels));
    if (copied.channels == 0) {
        say(QStringLiteral("The selected rows hold no channels to copy."));
        return false;
    }
    // Two forms go out together: CSV, which paste() prefers when it reads them back, and tabbed
    // text for programs that take plain text. The clipboard takes ownership of the object, so it
    // is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(CsvMime, copied.csv.toUtf8());
    mime->setText(copied.tabbed);
    QApplication::clipboard()->setMimeData(mime);
    const QString said = done.arg(channelsText(copied.channels));
    say(said);
    if (!copied.skipped.isEmpty())
        report(said, {{QStringLiteral("These were left out:"), copied.skipped}});
    return true;
}

void ListEditing::copy() {
    if (shownList() == Shown::Channels)
        copySelected(QStringLiteral("Copied %1."));
}

void ListEditing::cut() {
    if (!mayEdit() || shownList() != Shown::Channels)
        return;
    const QList<int> chosen = selectedSlots(lists.channels);
    // Clearing waits for the copy to succeed, so a failed copy leaves the channels in place.
    if (copySelected(QStringLiteral("Cut %1.")))
        clearChannels(chosen, QStringLiteral("Cut of %1").arg(channelsText(chosen.size())));
}

void ListEditing::paste() {
    if (!mayEdit() || shownList() != Shown::Channels)
        return;
    const QModelIndex current = lists.channels.currentIndex();
    if (!current.isValid()) {
        say(QStringLiteral("Click the row to paste at, then Paste again."));
        return;
    }
    // CSV is preferred to plain text, and a clipboard without data counts as empty text.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const QString text = mime && mime->hasFormat(CsvMime) ? QString::fromUtf8(mime->data(CsvMime))
                                                          : (mime ? mime->text() : QString());
    // View row 9 is slot 10, the place of the first pasted row.
    const int at = current.row() + 1;
    const CsvChannels pasted = readPastedChannels(text, at);
    if (!pasted.error.isEmpty()) {
        say(pasted.error + QStringLiteral(" The channel list is as it was."));
        return;
    }
    const ReportSection unusable{QStringLiteral("These rows could not be used:"), pasted.problems};
    // Returning before a ChangeStep is opened keeps a paste without usable rows off the undo
    // stack.
    if (pasted.rows.isEmpty()) {
        report(QStringLiteral("Nothing was pasted."), {unusable});
        return;
    }
    {
        // All rows are imported within one step, so a single Undo takes back the whole paste. The
        // block closes the step before the pasted rows are selected.
        const ChangeStep step(database, QStringLiteral("Paste of %1").arg(channelsText(pasted.rows.size())));
        importChannels(pasted.rows, database);
    }
    QList<int> chosen;
    for (const CsvChannel& row : pasted.rows)
        chosen << row.location;
    selectSlots(lists.channels, chosen);
    const QString done = QStringLiteral("Pasted %1 at channel %2; Save File keeps them.")
                             .arg(channelsText(pasted.rows.size()))
                             .arg(at);
    say(done);
    if (!pasted.problems.isEmpty() || !pasted.changes.isEmpty())
        report(done, {unusable, {QStringLiteral("These rows were pasted with a change:"), pasted.changes}});
}

// One step spans the loop, so cut() and clearSelected() are each undone at one stroke however many
// slots they clear.
void ListEditing::clearChannels(const QList<int>& chosen, const QString& name) {
    const ChangeStep step(database, name);
    for (const int slot : chosen)
        deleteChannelRecord(database, QString::number(slot));
}

void ListEditing::clearSelected() {
    const Shown shown = shownList();
    if (!mayEdit() || shown == Shown::Neither)
        return;
    const bool channels = shown == Shown::Channels;
    const QList<int> chosen = selectedSlots(channels ? lists.channels : lists.trunkIds);
    if (chosen.isEmpty())
        return;
    // Trunk IDs 3, 4, 5 and 9 give "Clear the 4 trunk IDs selected (3 to 5, 9)? Undo brings them
    // back."; trunk ID 12 alone gives "Clear trunk ID 12? Undo brings it back."
    const QString what = channels ? channelsText(chosen.size()) : trunkIdsText(chosen.size());
    const QString question =
        chosen.size() == 1
            ? QStringLiteral("Clear %1 %2? Undo brings it back.")
                  .arg(channels ? QStringLiteral("channel") : QStringLiteral("trunk ID"), slotsText(chosen))
            : QStringLiteral("Clear the %1 selected (%2)? Undo brings them back.")
                  .arg(what, slotsText(chosen));
    // The question comes before any step is opened, so a refusal leaves both the database and the
    // undo stack alone.
    if (!askToClear(question))
        return;
    const QString name = QStringLiteral("Delete of %1").arg(what);
    if (channels) {
        clearChannels(chosen, name);
    } else {
        const ChangeStep step(database, name);
        for (const int slot : chosen)
            deleteTrunkIdRecord(database, QString::number(slot));
    }
    say(QStringLiteral("Cleared %1; Save File keeps the change.").arg(what));
}

void ListEditing::move(MoveDirection direction) {
    if (!mayEdit() || shownList() != Shown::Channels)
        return;
    const QList<int> chosen = selectedSlots(lists.channels);
    const bool up = direction == MoveDirection::Up;
    // Declared outside the block because the result is needed after the step has closed; it stays
    // empty when the channels could not be moved.
    std::optional<QList<int>> moved;
    {
        const ChangeStep step(database, QStringLiteral("Move of %1 %2")
                                            .arg(channelsText(chosen.size()),
                                                 up ? QStringLiteral("up") : QStringLiteral("down")));
        moved = moveChannels(database, chosen, direction);
    }
    if (!moved) {
        say(chosen.isEmpty() ? QStringLiteral("Select the channels to move first.")
                             : QStringLiteral("The channels cannot move further %1.")
                                   .arg(up ? QStringLiteral("up") : QStringLiteral("down")));
        return;
    }
    // Selecting the slots the channels moved to lets the same command, given again, carry the same
    // channels further.
    selectSlots(lists.channels, *moved);
}

void ListEditing::sort(ChannelSortKey key) {
    if (!mayEdit() || shownList() != Shown::Channels)
        return;
    const QList<int> chosen = selectedSlots(lists.channels);
    // A lone current row counts as one chosen slot, so this also catches a sort asked for with
    // nothing selected.
    if (chosen.size() < 2) {
        say(QStringLiteral("Select the channels to sort first: two or more rows."));
        return;
    }
    const QString by =
        key == ChannelSortKey::Frequency ? QStringLiteral("frequency") : QStringLiteral("description");
    {
        const ChangeStep step(database,
                              QStringLiteral("Sort of %1 by %2").arg(channelsText(chosen.size()), by));
        sortChannels(database, chosen, key);
    }
    // The same slots are selected again after the sort, unlike move(), which selects new ones.
    selectSlots(lists.channels, chosen);
    say(QStringLiteral("Sorted %1 by %2.").arg(channelsText(chosen.size()), by));
}

} // namespace scanwright
