#pragma once

#include "app/list_report.h"
#include "db/data_store.h"
#include "exchange/channel_order.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class QAction;
class QMenu;
class QTabWidget;
class QTableView;

namespace scanwright {

// Editing the channel and trunk ID lists as lists: Undo and Redo over every step of editing the
// tables, Cut, Copy, Paste and Delete over the selected rows, moving channels up and down and sorting
// them. Its actions sit in the Edit menu, ahead of what the menu holds already. The lists' pages say
// which list the actions work on: the one shown.
class ListEditing : public QObject {
    Q_OBJECT
public:
    struct Lists {
        QTabWidget& pages;
        QTableView& channels;
        QTableView& trunkIds;
    };
    // A short message (the status bar), a message with lists that may be long (the rows a paste could
    // not use), and the question asked before rows are cleared (true: clear them).
    using Say = std::function<void(const QString& text)>;
    using Report = std::function<void(const QString& text, const QList<ReportSection>& sections)>;
    using Ask = std::function<bool(const QString& question)>;

    ListEditing(Database& database, const Lists& lists, QMenu& editMenu, Say say, Report report,
                Ask askToClear);
    ~ListEditing() override;

    // Each step of editing the tables, as the database ends it.
    QUndoStack& undoStack() { return steps; }

    // While a transfer runs the tables rest: nothing here changes them, Copy still works.
    void setEnabled(bool enabled);

    QAction* undoAction;              // "Undo Paste of 12 channels", Ctrl+Z
    QAction* redoAction;              // Ctrl+Shift+Z or Ctrl+Y
    QAction* cutAction;               // Ctrl+X: Copy, then the rows cleared
    QAction* copyAction;              // Ctrl+C: the selected channels as CSV and as tab-separated text
    QAction* pasteAction;             // Ctrl+V: channels from the clipboard, from the current row down
    QAction* deleteAction;            // Delete: the selected rows cleared, after one question
    QAction* moveUpAction;            // Alt+Up
    QAction* moveDownAction;          // Alt+Down
    QAction* sortByFrequencyAction;   // "Sort Selected by Frequency"
    QAction* sortByDescriptionAction; // "Sort Selected by Description"

private:
    enum class Shown { Channels, TrunkIds, Neither };
    Shown shownList() const;
    // The slots of the rows selected in the list, in order; the current row when none is.
    QList<int> selectedSlots(const QTableView& list) const;
    void selectSlots(QTableView& list, const QList<int>& chosen);
    // The steps can be taken now: the tables are not resting and no step is open.
    bool mayEdit() const;
    void refresh();

    void cut();
    void copy();
    void paste();
    void clearSelected();
    // Clears the slots in one step named `name`.
    void clearChannels(const QList<int>& chosen, const QString& name);
    void move(MoveDirection direction);
    void sort(ChannelSortKey key);
    // Copy of the selected channels, said as `done` with the channels counted ("Copied %1."); false, with
    // the reason said, when there was nothing to copy.
    bool copySelected(const QString& done);
    // After an undo or a redo: the rows it changed are selected.
    void showStep(const EditStep& step, const QString& done);

    Database& database;
    Lists lists;
    Say say;
    Report report;
    Ask askToClear;
    QUndoStack steps;
    bool enabled = true;

    class StepCommand;
};

} // namespace scanwright
