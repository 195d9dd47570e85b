// Editing the lists as lists in the window: Undo and Redo over every step, Cut, Copy, Paste and Delete
// over selected rows, moving and sorting channels, all from the Edit menu and its keys.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/editor_fields.h"
#include "app/find_bar.h"
#include "app/list_editing.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "support/grid_rows.h"
#include "support/printers.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace scanwright;

namespace {

// This is an upper bound, not a delay: qWaitFor returns as soon as its condition holds, so the
// full time is spent only when the start fails.
constexpr int WaitLimitMs = 20000;

// The program started on the sample files, its window active so that the menu's keys reach it.
struct StartedProgram : ProgramOnFakeLine {
    // Both question handlers append here, so an empty list shows that neither a clearing nor a
    // saving question was asked.
    QStringList questions;
    QStringList reports;
    // The answer askToClear gives. It is read at the moment of each question, so a test can refuse
    // one deletion and accept the next.
    bool clear = true;

    // The samples bring their own Zuzurivu.ini.
    StartedProgram()
        : ProgramOnFakeLine(QByteArray()) {
        // The samples have to be in the folder before loadMainWindow, which reads the settings and
        // the lists from there.
        copySampleFiles(folder);
        // These checks are EXPECT because the ASSERT macros return from the function, which a
        // constructor does not allow. A failed start is therefore reported while the constructor
        // runs on.
        EXPECT_TRUE(controller->loadMainWindow());
        EXPECT_TRUE(QTest::qWaitFor([this] { return controller->hasStarted(); }, WaitLimitMs));
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        // The handlers capture this, so the program has to stay where it was constructed. The
        // tests keep it as a local variable.
        controller->askToClear = [this](const QString& question) {
            questions << question;
            return clear;
        };
        // Cancel never agrees to save or to discard, so a close that meets unsaved changes leaves
        // its question in the list.
        controller->askToSave = [this](const QString& question) {
            questions << question;
            return MainController::SaveChoice::Cancel;
        };
        // Each signal becomes one text made of the summary and its sections, so a test can compare
        // the whole wording with a single string.
        QObject::connect(controller.get(), &MainController::problemWithList,
                         [this](const QString& text, const QList<ReportSection>& sections) {
                             reports << ListReport::summary(text, sections);
                         });
    }
    ListEditing& editing() { return controller->listEditing(); }
    Database& data() { return controller->database(); }
    QString message() { return clockStatusBar(window())->currentMessage(); }

    // A list on a hidden page takes no real clicks or keys, so its page is brought to the front
    // before the list is used.
    void showPageOf(QWidget* list) {
        pageTabs(window())->setCurrentWidget(pageTabs(window())->widget(pageOf(list)));
    }
    // Finds the page by containment rather than by a fixed number, so a reordering of the tabs
    // does not disturb the tests. The result is -1 when no page holds the list.
    int pageOf(QWidget* list) {
        for (int page = 0; page < pageTabs(window())->count(); ++page)
            if (pageTabs(window())->widget(page)->isAncestorOf(list))
                return page;
        return -1;
    }
    // A click on the row of slot `from`, and a click with Shift on the row of slot `to`.
    void selectRows(QTableView* list, int from, int to) {
        // The plain click drops the earlier selection and sets the anchor, and the Shift click
        // extends from it: 3 and 5 select rows 3, 4 and 5. When both slots are equal, the second
        // click lands on the same row and one row stays selected. The plain click also shows row
        // `from` in the editor.
        showPageOf(list);
        for (const auto& [slot, modifiers] : {std::pair{from, Qt::KeyboardModifiers()},
                                              std::pair{to, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            // Slots count from 1 and model rows from 0, so slot 20 is model row 19.
            const QModelIndex index = list->model()->index(slot - 1, 0);
            // visualRect gives a place relative to the viewport as it is scrolled now. Without
            // scrolling first, the centre of a distant row would lie outside the viewport and the
            // click would miss it.
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
        }
    }
    void press(QWidget* target, QKeyCombination key) {
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
    // What the channel editor shows, and what it shows of slot `slot` as the table holds it now.
    ChannelEditorFields channelEditor() { return channelEditorFields(window().editorsArea().channels); }
    // The result is dereferenced without a check, so the slot must be one that showChannelRecord
    // can show.
    ChannelEditorFields channelSlot(int slot) { return *showChannelRecord(data(), slot); }
    // Selects the rows from slot `from` to `to` as the keyboard does, without the click that shows a row
    // in the editor.
    void selectQuietly(QTableView* list, int from, int to) {
        showPageOf(list);
        const QModelIndex first = list->model()->index(from - 1, 0);
        // select() does not move the current row, so that is done first. NoUpdate keeps this move
        // from changing the selection, which the next call replaces as a whole.
        list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        list->selectionModel()->select(QItemSelection(first, list->model()->index(to - 1, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Saves through the button and returns what is then on disk. The save overwrites the file the
    // program started from, so a test that compares with the original must read it before the
    // first call.
    QByteArray saveChannels() {
        saveChannelFileButton(window())->click();
        return readBytes(path("Pro2052.scb"));
    }
};

TEST(ListEditing, TheEditMenuHoldsTheListActionsAheadOfFind) {
    StartedProgram program;
    MainWindow& w = program.window();
    // Each action is flattened to its object name, text and first shortcut. An action without a
    // shortcut ends in a blank, as the two Sort entries do in the expected list.
    QStringList entries;
    for (const QAction* action : editMenu(w)->actions())
        entries << (action->isSeparator() ? QStringLiteral("-")
                                          : action->objectName() + u' ' + action->text() + u' ' +
                                                action->shortcut().toString());
    EXPECT_EQ(
        entries,
        QStringList({"mnuUndo &Undo Ctrl+Z", "mnuRedo &Redo Ctrl+Shift+Z", "-", "mnuCut Cu&t Ctrl+X",
                     "mnuCopy &Copy Ctrl+C", "mnuPaste &Paste Ctrl+V", "mnuDelete &Delete Del", "-",
                     "mnuMoveUp Move &Up Alt+Up", "mnuMoveDown Move Do&wn Alt+Down",
                     "mnuSortByFrequency Sort Selected by &Frequency ",
                     "mnuSortByDescription Sort Selected by D&escription ", "-", "mnuFind &Find Ctrl+F"}));
    // shortcut() in the loop gives only the first key of an action, so the second key of Redo has
    // to be checked through shortcuts().
    EXPECT_EQ(program.editing().redoAction->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    EXPECT_FALSE(program.editing().undoAction->isEnabled()) << "nothing to undo after the start";
    // Extended selection is what makes a Shift click select a range, which selectRows relies on.
    EXPECT_EQ(channelGrid(w)->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(trunkIdGrid(w)->selectionMode(), QAbstractItemView::ExtendedSelection);
}

// Rows 3 to 5 copied and pasted at row 20, and the paste undone: the saved file is the one started with.
TEST(ListEditing, ACopyPastedAndUndoneLeavesTheFileAsItWas) {
    StartedProgram program;
    MainWindow& w = program.window();
    // Read now, because saveChannels below writes over this same file.
    const QByteArray original = readBytes(program.path("Pro2052.scb"));
    const std::vector<QStringList> copiedRows = {gridRow(program.data().channelGrid, 3),
                                                 gridRow(program.data().channelGrid, 4),
                                                 gridRow(program.data().channelGrid, 5)};
    // Three rows pasted at 20 fill 20, 21 and 22. Row 23 is the first one beyond them and must
    // come out unchanged.
    const QStringList row23 = gridRow(program.data().channelGrid, 23);

    program.selectRows(channelGrid(w), 3, 5);
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(program.message(), "Copied 3 channels.");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->data("text/csv").startsWith("Location,Name,Frequency,"));
    // One line break ends the heading line and one ends each of the three rows.
    EXPECT_EQ(copied->text().count(u'\n'), 4);

    program.selectRows(channelGrid(w), 20, 20);
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(program.message(), "Pasted 3 channels at channel 20; Save File keeps them.");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(20 + i);
        QStringList expected = copiedRows[static_cast<std::size_t>(i)];
        // The first two columns show the row's own number, which a paste does not carry along: row
        // 3 pasted at 20 reads 20 in both, with the other columns as copied.
        expected[0] = expected[1] = QString::number(20 + i);
        EXPECT_EQ(gridRow(program.data().channelGrid, 20 + i), expected);
    }
    EXPECT_EQ(gridRow(program.data().channelGrid, 23), row23);
    EXPECT_EQ(program.editing().undoAction->text(), "&Undo Paste of 3 channels");
    EXPECT_TRUE(program.data().channelsModified());

    program.press(channelGrid(w), Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(program.message(), "Undid Paste of 3 channels.");
    EXPECT_EQ(program.editing().redoAction->text(), "&Redo Paste of 3 channels");
    // Undoing back to the state that was loaded also takes back the mark of unsaved changes; it is
    // not merely set once and kept.
    EXPECT_FALSE(program.data().channelsModified());
    // The save leaves the undo stack in place, since the redo that follows still finds the paste.
    EXPECT_EQ(program.saveChannels(), original);

    program.press(channelGrid(w), Qt::CTRL | Qt::Key_Y);
    // Slot 21 is the second row of the paste, so it must hold what slot 4, the second row copied,
    // holds.
    EXPECT_EQ(program.data().channels[21].description, program.data().channels[4].description);
    EXPECT_TRUE(program.data().channelsModified());
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_Z);
    // The index counts the steps now applied: 0 with the paste undone, 1 once it is redone.
    EXPECT_EQ(program.editing().undoStack().index(), 0);
    program.press(channelGrid(w), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(program.editing().undoStack().index(), 1);
    // The list has to match the saved file again before the close; with the paste still applied
    // there would be something to save.
    program.editing().undoAction->trigger();
    EXPECT_TRUE(w.close()) << "nothing is left to save";
    EXPECT_EQ(program.questions, QStringList());
    EXPECT_EQ(program.reports, QStringList());
}

// Cut says what it did in its own word, and the rows are empty after it.
TEST(ListEditing, CutSaysCutAndClearsTheRows) {
    StartedProgram program;
    MainWindow& w = program.window();
    program.selectRows(channelGrid(w), 5, 7);
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(program.message(), "Cut 3 channels.");
    EXPECT_EQ(program.editing().undoAction->text(), "&Undo Cut of 3 channels");
    // Slot 6 lies between the two clicked rows 5 and 7, so this shows that the whole range was cut
    // and not just its ends.
    EXPECT_EQ(program.data().channels[6].frequency.toText(), "");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->data("text/csv").startsWith("Location,Name,"));
}

// Delete asks once for all the selected rows; on the trunk ID page it clears trunk IDs.
TEST(ListEditing, DeleteClearsEverySelectedRowAfterOneQuestion) {
    StartedProgram program;
    MainWindow& w = program.window();
    const QByteArray channelsBefore = readBytes(program.path("Pro2052.scb"));
    const QByteArray trunkIdsBefore = readBytes(program.path("Pro2052.tkb"));

    program.selectRows(channelGrid(w), 2, 4);
    // The first two deletions are refused, which lets their wording be checked while the list
    // stays unmodified.
    program.clear = false;
    program.press(channelGrid(w), Qt::Key_Delete);
    EXPECT_EQ(program.questions,
              QStringList({"Clear the 3 channels selected (2 to 4)? Undo brings them back."}));
    EXPECT_FALSE(program.data().channelsModified());

    // One row is asked about in the singular, by its number and without a range.
    program.selectRows(channelGrid(w), 10, 10);
    program.press(channelGrid(w), Qt::Key_Delete);
    EXPECT_EQ(program.questions.last(), "Clear channel 10? Undo brings it back.");

    program.clear = true;
    // Emptied so that the size checked below counts the questions of the accepted deletion alone.
    program.questions.clear();
    program.selectRows(channelGrid(w), 2, 4);
    program.press(channelGrid(w), Qt::Key_Delete);
    EXPECT_EQ(program.questions.size(), 1);
    // A cleared row keeps its number in the first two columns, and the other six are empty.
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_EQ(gridRow(program.data().channelGrid, slot),
                  QStringList({QString::number(slot), QString::number(slot), "", "", "", "", "", ""}));
    EXPECT_EQ(program.editing().undoAction->text(), "&Undo Delete of 3 channels");

    // Typing Delete in a field deletes a character there, and asks nothing.
    program.questions.clear();
    channelDescriptionField(w)->setText("ab");
    // The Delete key is also the menu's shortcut. A line edit with the focus claims the key for
    // its own editing before the shortcut can act on it.
    channelDescriptionField(w)->setFocus();
    // setText leaves the cursor at the end, where Delete has nothing to remove. From position 0 it
    // takes the "a" of "ab".
    channelDescriptionField(w)->setCursorPosition(0);
    program.press(channelDescriptionField(w), Qt::Key_Delete);
    EXPECT_EQ(channelDescriptionField(w)->text(), "b");
    EXPECT_EQ(program.questions, QStringList());

    program.selectRows(trunkIdGrid(w), 1, 2);
    program.press(trunkIdGrid(w), Qt::Key_Delete);
    EXPECT_EQ(program.questions,
              QStringList({"Clear the 2 trunk IDs selected (1 to 2)? Undo brings them back."}));
    // Unlike a channel row, a cleared trunk ID row shows no number, so all three columns are
    // empty.
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 1), QStringList({"", "", ""}));
    EXPECT_EQ(program.editing().undoAction->text(), "&Undo Delete of 2 trunk IDs");

    // Both lists share one undo stack. The first undo brings back the trunk IDs and the second the
    // channels; the refused deletions left no step between them.
    program.editing().undoAction->trigger();
    program.editing().undoAction->trigger();
    EXPECT_FALSE(program.data().channelsModified());
    EXPECT_FALSE(program.data().trunkIdsModified());
    EXPECT_EQ(program.saveChannels(), channelsBefore);
    saveTrunkIdFileButton(w)->click();
    EXPECT_EQ(readBytes(program.path("Pro2052.tkb")), trunkIdsBefore);
}

// A table entry of the test below: the change to make, and the words expected after "&Undo " once
// it is made.
struct WindowStep {
    const char* name; // as the Undo entry names it
    std::function<void(StartedProgram&)> make;
};

// Each kind of change from the window is one step named in the menu; undoing them all gives back the
// files started with, redoing them all the files they made.
TEST(ListEditing, EveryKindOfChangeIsOneStepThatUndoesToTheExactFile) {
    StartedProgram program;
    MainWindow& w = program.window();
    const QByteArray channelsBefore = readBytes(program.path("Pro2052.scb"));
    const QByteArray trunkIdsBefore = readBytes(program.path("Pro2052.tkb"));
    // The two data rows are what the step "Import of 2 channels" counts.
    writeBytes(program.path("in.csv"), "Location,Frequency,Name\n30,462.5625,GMRS\n31,462.5875,GMRS 2\n");
    // Supplies the path that the import asks for, so the step runs without waiting for a user.
    program.controller->askCsvImportPath = [&] { return program.path("in.csv"); };

    // The steps run in this order on one program, and each works on the list the earlier ones
    // left. Mind this when inserting a step, as some depend on the one before.
    const std::vector<WindowStep> steps = {
        {"Update of channel 7",
         [](StartedProgram& p) {
             channelNumberField(p.window())->setText("7");
             channelFrequencyField(p.window())->setText("155.1234");
             updateChannelButton(p.window())->click();
         }},
        {"Delete of channel 8",
         [](StartedProgram& p) {
             channelNumberField(p.window())->setText("8");
             deleteChannelButton(p.window())->click();
         }},
        {"Update of trunk ID 3",
         [](StartedProgram& p) {
             trunkIdRecordField(p.window())->setText("3");
             trunkIdServiceField(p.window())->setText("Fire");
             updateTrunkIdButton(p.window())->click();
         }},
        {"Delete of trunk ID 4",
         [](StartedProgram& p) {
             trunkIdRecordField(p.window())->setText("4");
             deleteTrunkIdButton(p.window())->click();
         }},
        {"Import of 2 channels", [](StartedProgram& p) { importCsvButton(p.window())->click(); }},
        {"Move of 2 channels up",
         [](StartedProgram& p) {
             p.selectRows(channelGrid(p.window()), 2, 3);
             p.press(channelGrid(p.window()), Qt::ALT | Qt::Key_Up);
         }},
        {"Move of 1 channel down",
         [](StartedProgram& p) {
             p.selectRows(channelGrid(p.window()), 9, 9);
             p.press(channelGrid(p.window()), Qt::ALT | Qt::Key_Down);
         }},
        {"Sort of 12 channels by frequency",
         [](StartedProgram& p) {
             // This selection is still in place after the sort. The next step sorts by description
             // without selecting anything and expects the same 12 channels.
             p.selectRows(channelGrid(p.window()), 1, 12);
             p.editing().sortByFrequencyAction->trigger();
         }},
        {"Sort of 12 channels by description",
         [](StartedProgram& p) { p.editing().sortByDescriptionAction->trigger(); }},
        {"Cut of 2 channels",
         [](StartedProgram& p) {
             p.selectRows(channelGrid(p.window()), 5, 6);
             p.press(channelGrid(p.window()), Qt::CTRL | Qt::Key_X);
         }},
        {"New File", [](StartedProgram& p) { newChannelFileButton(p.window())->click(); }},
    };
    for (const WindowStep& step : steps) {
        SCOPED_TRACE(step.name);
        // Nothing has been undone at this point, so the count of the stack rises by exactly one
        // for each change. A change split into two steps, or merged into the previous one, would
        // fail here.
        const int before = program.editing().undoStack().count();
        step.make(program);
        EXPECT_EQ(program.editing().undoStack().count(), before + 1);
        EXPECT_EQ(program.editing().undoAction->text(), QStringLiteral("&Undo %1").arg(step.name));
    }
    // The state after all the steps is saved and kept, as the target that the redo of everything
    // must reach again.
    const QByteArray channelsAfter = program.saveChannels();
    saveTrunkIdFileButton(w)->click();
    const QByteArray trunkIdsAfter = readBytes(program.path("Pro2052.tkb"));

    while (program.editing().undoAction->isEnabled())
        program.editing().undoAction->trigger();
    // The saves moved the point of comparison: the starting list counts as modified now, because
    // the file holds the result of the steps.
    EXPECT_TRUE(program.data().channelsModified()) << "the list now differs from the file saved";
    EXPECT_EQ(program.saveChannels(), channelsBefore);
    saveTrunkIdFileButton(w)->click();
    EXPECT_EQ(readBytes(program.path("Pro2052.tkb")), trunkIdsBefore);

    while (program.editing().redoAction->isEnabled())
        program.editing().redoAction->trigger();
    EXPECT_EQ(program.saveChannels(), channelsAfter);
    saveTrunkIdFileButton(w)->click();
    EXPECT_EQ(readBytes(program.path("Pro2052.tkb")), trunkIdsAfter);
}

// Spreadsheet text pasted at a row: the rows that cannot be used are reported as an import's are.
TEST(ListEditing, PasteReportsTheRowsItCouldNotUse) {
    StartedProgram program;
    MainWindow& w = program.window();
    QApplication::clipboard()->setText("Frequency\tName\n462.5625\tGMRS\nabc\tBad\n151.00625\tFINE\n");
    // Starting at 998, the three data rows are meant for slots 998, 999 and 1000.
    program.selectRows(channelGrid(w), 998, 998);
    program.editing().pasteAction->trigger();
    EXPECT_EQ(
        program.reports,
        QStringList({"Pasted 2 channels at channel 998; Save File keeps them.\n\n"
                     "These rows could not be used:\nLine 3: \"abc\" is not a frequency in MHz.\n\n"
                     "These rows were pasted with a change:\nLine 4: 151.00625 MHz was rounded to 151.0063 "
                     "MHz, the radio's nearest step of 100 Hz."}));
    // A frequency is stored as eight digits in steps of 100 Hz: 462.5625 MHz is 4625625 steps,
    // filled up with a leading zero.
    EXPECT_EQ(program.data().channels[998].frequency, FieldValue::text("04625625"));
    // The unusable row still takes up its place, so FINE goes to slot 1000 and does not move up to
    // 999.
    EXPECT_EQ(program.data().channels[999].frequency, FieldValue::text(""));
    // 151.00625 MHz is 1510062.5 steps of 100 Hz, which is rounded up to 1510063.
    EXPECT_EQ(program.data().channels[1000].frequency, FieldValue::text("01510063"));
    // The step counts the channels pasted, which are two, not the three rows of the text.
    EXPECT_EQ(program.editing().undoAction->text(), "&Undo Paste of 2 channels");
}

// The channel editor follows the list: after a step of editing it shows the slot it showed as that slot
// now stands, or nothing when the step emptied it, so that Update never brings back or doubles a
// channel the step moved.
TEST(EditorFollowsList, UpdateAfterCutLeavesTheRowEmpty) {
    StartedProgram program;
    MainWindow& w = program.window();
    // The click also loads channel 2 into the editor, which the next line confirms. Without it the
    // cut would have nothing to empty there.
    program.selectRows(channelGrid(w), 2, 2);
    EXPECT_EQ(channelDescriptionField(w)->text(), "County tactical 1");
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(program.channelEditor(), ChannelEditorFields{}) << "the editor is emptied with the slot";

    const QStringList emptied = gridRow(program.data().channelGrid, 2);
    EXPECT_EQ(emptied, QStringList({"2", "2", "", "", "", "", "", ""}));
    // Update with an empty editor must neither write the old record back nor add a step, so the
    // latest entry to undo is still the cut.
    updateChannelButton(w)->click();
    EXPECT_EQ(gridRow(program.data().channelGrid, 2), emptied);
    EXPECT_EQ(program.editing().undoAction->text(), "&Undo Cut of 1 channel");

    // Undo brings the channel back, and the editor with it.
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(channelDescriptionField(w)->text(), "County tactical 1");
    EXPECT_EQ(program.channelEditor(), program.channelSlot(2));
    // Redo has to go through the same refresh as the first cut and empty the editor again.
    program.press(channelGrid(w), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(program.channelEditor(), ChannelEditorFields{});
}

// Counts the slots whose description is exactly this text, from slot 1 to the last. A result of 1
// means the channel was neither lost nor doubled.
int copiesOf(const Database& data, const QString& description) {
    int copies = 0;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot)
        copies += data.channels[slot].description == FieldValue::text(description) ? 1 : 0;
    return copies;
}

// A move exchanges neighbouring rows. If the editor kept the old record with the old number,
// Update would write the channel back to the row it had left, and the list would hold it twice.
TEST(EditorFollowsList, UpdateAfterAMoveKeepsOneCopyOfTheChannel) {
    StartedProgram program;
    MainWindow& w = program.window();
    program.selectRows(channelGrid(w), 10, 10);
    EXPECT_EQ(channelDescriptionField(w)->text(), "Warrants");
    program.press(channelGrid(w), Qt::ALT | Qt::Key_Down);
    // Row 10 now holds what row 11 held (nothing): the editor is emptied with it.
    EXPECT_EQ(program.channelEditor(), ChannelEditorFields{});
    EXPECT_EQ(program.data().channels[11].description, FieldValue::text("Warrants"));
    updateChannelButton(w)->click();
    EXPECT_EQ(copiesOf(program.data(), "Warrants"), 1);

    // Undone, the move brings channel 10 back into the editor.
    program.editing().undoAction->trigger();
    EXPECT_EQ(program.channelEditor(), program.channelSlot(10));
    EXPECT_EQ(channelDescriptionField(w)->text(), "Warrants");

    // Channel 9 moved down onto channel 10: the editor shows row 9 holding channel 10's record.
    program.selectRows(channelGrid(w), 9, 9);
    // Rows 9 and 10 change places: "Mutual aid" goes down to 10 and "Warrants" comes up to 9, the
    // row the editor is showing.
    program.press(channelGrid(w), Qt::ALT | Qt::Key_Down);
    EXPECT_EQ(program.channelEditor(), program.channelSlot(9));
    EXPECT_EQ(channelNumberField(w)->text(), "9") << "the channel number stays with the row";
    EXPECT_EQ(channelDescriptionField(w)->text(), "Warrants");
    // Update writes "Warrants" to row 9, where it already stands, so each of the two channels
    // still occurs once.
    updateChannelButton(w)->click();
    EXPECT_EQ(copiesOf(program.data(), "Warrants"), 1);
    EXPECT_EQ(copiesOf(program.data(), "Mutual aid"), 1);
    EXPECT_EQ(program.data().channels[10].description, FieldValue::text("Mutual aid"));
}

TEST(EditorFollowsList, SortUndoAndFindShowTheSlotAsItStands) {
    StartedProgram program;
    MainWindow& w = program.window();
    program.selectRows(channelGrid(w), 5, 5);
    EXPECT_EQ(channelDescriptionField(w)->text(), "City police car-to-car");
    // A click on another row would load that row into the editor. The quiet selection takes in ten
    // rows while the editor goes on showing slot 5.
    program.selectQuietly(channelGrid(w), 1, 10);
    program.editing().sortByDescriptionAction->trigger();
    // Sorted by description, row 5 holds the fifth of the ten.
    EXPECT_EQ(program.channelEditor(), program.channelSlot(5));
    EXPECT_EQ(channelDescriptionField(w)->text(), "County tactical 2");
    EXPECT_EQ(channelNumberField(w)->text(), "5") << "the channel number stays with the row";

    program.editing().undoAction->trigger();
    EXPECT_EQ(channelDescriptionField(w)->text(), "City police car-to-car");

    // The search is the other way to change the slot shown: Return in the find bar moves to the
    // match and loads it into the editor.
    findAction(w)->trigger();
    QTest::keyClicks(channelFindBar(w)->field, "Narcotics");
    QTest::keyClick(channelFindBar(w)->field, Qt::Key_Return);
    EXPECT_EQ(channelGrid(w)->currentIndex().row() + 1, 8);
    EXPECT_EQ(program.channelEditor(), program.channelSlot(8));
    // Update must now write to slot 8, the one found. Slot 5, shown before the search, is checked
    // to be untouched.
    channelDescriptionField(w)->setText("Narcotics unit");
    updateChannelButton(w)->click();
    EXPECT_EQ(program.data().channels[8].description, FieldValue::text("Narcotics unit"));
    EXPECT_EQ(program.data().channels[5].description, FieldValue::text("City police car-to-car"));
}

// A step that does not write the slot shown leaves the editor as the user left it.
TEST(EditorFollowsList, OnlyAStepThatWritesTheShownSlotChangesTheEditor) {
    StartedProgram program;
    MainWindow& w = program.window();
    program.selectRows(channelGrid(w), 4, 4);
    // This text exists only in the editor, so any refresh from the list would wipe it out and be
    // noticed.
    channelDescriptionField(w)->setText("Typed, not yet updated");
    // Slot 6 is cut while slot 4 is shown, so the step does not concern the editor.
    program.selectQuietly(channelGrid(w), 6, 6);
    program.press(channelGrid(w), Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(channelDescriptionField(w)->text(), "Typed, not yet updated");

    program.selectQuietly(channelGrid(w), 3, 5);
    program.editing().deleteAction->trigger();
    EXPECT_EQ(program.channelEditor(), ChannelEditorFields{}) << "row 4 was among those cleared";
    // The editor gets the record from the list, not the text typed earlier, since that text was
    // never put into the list by Update.
    program.editing().undoAction->trigger();
    EXPECT_EQ(program.channelEditor(), program.channelSlot(4));
    EXPECT_EQ(channelDescriptionField(w)->text(), "City police dispatch");

    // Save File leaves the editor empty and showing no slot: what is typed there then stays through a
    // redo that clears row 4 again.
    program.saveChannels();
    EXPECT_EQ(program.channelEditor(), ChannelEditorFields{});
    // Typing a number does not make that slot the one shown. What counts is the slot that was
    // loaded, so the redo leaves these fields alone although it clears row 4.
    channelNumberField(w)->setText("4");
    channelDescriptionField(w)->setText("Typed, not yet updated");
    program.editing().redoAction->trigger();
    EXPECT_EQ(program.data().channels[4].description, FieldValue::text(""));
    EXPECT_EQ(channelDescriptionField(w)->text(), "Typed, not yet updated");
}

// The trunk ID editor follows its list the same way.
TEST(EditorFollowsList, TheTrunkIdEditorFollowsItsList) {
    StartedProgram program;
    MainWindow& w = program.window();
    program.selectRows(trunkIdGrid(w), 2, 2);
    EXPECT_EQ(trunkIdEditorFields(w.editorsArea().trunkIds),
              (TrunkIdEditorFields{"2", "County Sheriff Tac", "000032"}));
    // The deletion is confirmed because clear is true unless a test changes it.
    program.press(trunkIdGrid(w), Qt::Key_Delete);
    EXPECT_EQ(trunkIdEditorFields(w.editorsArea().trunkIds), TrunkIdEditorFields{});
    updateTrunkIdButton(w)->click();
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 2), QStringList({"", "", ""}));
    // One undo is enough to bring the record back, which also shows that the Update with empty
    // fields added no step of its own.
    program.editing().undoAction->trigger();
    EXPECT_EQ(trunkIdEditorFields(w.editorsArea().trunkIds),
              (TrunkIdEditorFields{"2", "County Sheriff Tac", "000032"}));
}

} // namespace
