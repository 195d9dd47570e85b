/*
 * Checks that changes to the tables can be taken back and made again exactly. Writes made while a
 * ChangeStep lives gather into one EditStep, which the Database hands to its listener when the
 * outermost ChangeStep ends; a write outside any becomes a step of its own. StartedDatabase
 * collects these steps, and the tests pass them to undo and redo, comparing whole snapshots or the
 * modified state of the tables.
 */
#include "db/channel_editor.h"
#include "db/data_store.h"
#include "db/trunk_id_editor.h"
#include "support/files.h"
#include "support/grid_rows.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace scanwright {
namespace {

// Everything a user can see of the tables: both files as a save writes them and every row of both lists.
struct Snapshot {
    // The file bytes show differences that the rows hide, such as a number 3 written bare and a
    // text "3" written in quotes.
    QByteArray channelFile;
    QByteArray trunkIdFile;
    std::vector<QStringList> channelRows;
    std::vector<QStringList> trunkIdRows;
    bool operator==(const Snapshot&) const = default;
};

// Saving marks the tables saved, so a snapshot is taken in a second database over the same tables.
Snapshot snapshot(const Database& db) {
    // The copy saves into a folder of its own, so the files of the database under test are not
    // overwritten.
    QTemporaryDir aside;
    Database copy(aside.path());
    copy.channels = db.channels;
    copy.trunkIds = db.trunkIds;
    EXPECT_TRUE(copy.saveChannelFile().ok);
    EXPECT_TRUE(copy.saveTrunkIdFile().ok);
    Snapshot taken{readBytes(copy.channelFilePath()), readBytes(copy.trunkIdFilePath()), {}, {}};
    // The rows come from the original database; the copy's lists are neither laid out nor filled.
    for (int row = 0; row < db.channelGrid.rows(); ++row)
        taken.channelRows.push_back(gridRow(db.channelGrid, row));
    for (int row = 0; row < db.trunkIdGrid.rows(); ++row)
        taken.trunkIdRows.push_back(gridRow(db.trunkIdGrid, row));
    return taken;
}

// The tables as the program has them after a start: the channel file of a download without channels 3
// and 4, whose slots and rows hold nothing, and two trunk IDs.
struct StartedDatabase {
    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // database takes its path, and it outlives the database.
    QTemporaryDir folder;
    Database db{folder.path()};
    std::vector<EditStep> steps;

    StartedDatabase() {
        QByteArray file = readBytes(QStringLiteral(SCANWRIGHT_FIXTURES "/db/downloaded.scb"));
        const qsizetype third = file.indexOf("\"003\"");
        // Cuts from the quoted number through the line's CR LF. With the number at 200 and the CR
        // at 260, 260 + 2 - 200 = 62 bytes go.
        file.remove(third, file.indexOf("\r\n", third) + 2 - third);
        // Searched only after the first cut, because that cut moves everything behind it.
        const qsizetype fourth = file.indexOf("\"004\"");
        file.remove(fourth, file.indexOf("\r\n", fourth) + 2 - fourth);
        writeBytes(db.channelFilePath(), file);
        writeBytes(db.trunkIdFilePath(), "\"Fire\",\"2416\"\r\n\"Police\",\"4048\"\r\n");
        db.layoutChannelGrid();
        db.setChannelGridHeadings();
        db.layoutTrunkIdGrid();
        EXPECT_TRUE(db.loadChannelFile());
        EXPECT_TRUE(db.loadTrunkIdFile());
        // Set after both loads, so the list of steps starts empty and holds only what a test
        // itself does. The lambda captures this object's address, so the object has to stay where
        // it is.
        db.setStepListener([this](EditStep step) { steps.push_back(std::move(step)); });
    }
};

// The delay is left unset, so an empty FieldValue also passes through undo and redo. The channel
// text stays "3" whichever slot the record is written to.
ChannelRecord marine() {
    ChannelRecord record;
    record.channel = FieldValue::text("3");
    record.bank = FieldValue::text("1");
    record.frequency = FieldValue::text("01563000");
    record.callSign = FieldValue::text("CH16");
    record.trunk = FieldValue::text("TF");
    record.description = FieldValue::text("Marine");
    return record;
}

struct StepCase {
    const char* change;
    QString name; // of the step the undo stack gets
    std::function<void(Database&)> make;
};

// Every kind of write, alone or in a named step, is undone to the exact files and rows it found and
// redone to the exact ones it left.
TEST(EditStep, UndoAndRedoGiveBackTheExactFilesAndRowsOfEveryKindOfChange) {
    const std::vector<StepCase> cases = {
        {"one write outside a step", "Change of channel 3",
         [](Database& db) { db.setChannel(3, marine(), QString("3")); }},
        {"the editor's Update of an empty slot", "Update of channel 3",
         [](Database& db) {
             // The step ends with the lambda, when this object is destroyed, so the test finds it
             // already reported.
             const ChangeStep step(db, "Update of channel 3");
             updateChannelRecord(db, {"3", "1", "01563000", "CH16", "TF", "Marine"});
         }},
        {"the same slot twice and others in one step", "Paste of 3 channels",
         [](Database& db) {
             const ChangeStep step(db, "Paste of 3 channels");
             // Slot 5 is written twice. Undo has to return to what stood there before the first
             // write, and redo has to end with the empty record of the second.
             db.setChannel(5, marine());
             db.setChannel(1000, marine(), QString("1000"), QString("1000"));
             db.setChannel(5, ChannelRecord{});
         }},
        {"an editor's Delete", "Delete of channel 7",
         [](Database& db) {
             const ChangeStep step(db, "Delete of channel 7");
             deleteChannelRecord(db, "7");
         }},
        {"trunk IDs and channels in one step", "Download",
         [](Database& db) {
             const ChangeStep step(db, "Download");
             db.setTrunkId(2, {FieldValue::text("Ambulance"), FieldValue::text("2448")});
             deleteTrunkIdRecord(db, "1");
             db.setChannel(2, marine());
         }},
        {"a step within a step joins it", "Sort of 2 channels",
         [](Database& db) {
             ChangeStep outer(db, "Sort of 2 channels");
             {
                 ChangeStep inner(db, "Change of channel 9");
                 // A rename from the inner step has no effect: the case expects the outer name,
                 // "Sort of 2 channels".
                 inner.rename("renamed from inside");
                 db.setChannel(9, marine());
             }
             db.setChannel(10, marine());
         }},
        {"New File", "New File", [](Database& db) { db.resetChannelTable(); }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from a fresh database, so no step or change carries over into the next.
        StartedDatabase started;
        Database& db = started.db;
        const Snapshot before = snapshot(db);
        c.make(db);
        const Snapshot after = snapshot(db);
        // Without a visible change, the undo checks below would pass even if undo did nothing.
        ASSERT_NE(after, before);
        // However many writes a case makes, they must arrive as a single step.
        ASSERT_EQ(started.steps.size(), 1u);
        const EditStep& step = started.steps.front();
        EXPECT_EQ(step.name, c.name);

        db.undo(step);
        EXPECT_EQ(snapshot(db), before);
        db.redo(step);
        EXPECT_EQ(snapshot(db), after);
        // Undoing a second time shows that a step can be used repeatedly and is not spent by its
        // first undo and redo.
        db.undo(step);
        EXPECT_EQ(snapshot(db), before);
    }
}

TEST(EditStep, AStepWithoutChangesIsDroppedAndAWriteOutsideTheTableIsNone) {
    StartedDatabase started;
    Database& db = started.db;
    {
        // Every write in this block is refused, so the step ends empty and never reaches the
        // listener.
        const ChangeStep step(db, "Update of channel 1001");
        EXPECT_FALSE(db.setChannel(1001, marine()));
        EXPECT_FALSE(db.setTrunkId(0, {}));
        EXPECT_FALSE(updateChannelRecord(db, {"1001", "", "", "", "", ""}).changed);
    }
    {
        const ChangeStep step(db, "Update of bank 2");
        EXPECT_TRUE(db.setBank(2, {FieldValue::text("Air"), FieldValue::text("0")}));
    }
    EXPECT_TRUE(started.steps.empty()) << "the bank file is written at once, so a bank is no step";
    EXPECT_FALSE(db.isStepOpen());
    EXPECT_FALSE(db.channelsModified());
    EXPECT_FALSE(db.trunkIdsModified());
}

// The unsaved-changes guard follows where the tables stand against their last save, table by table.
TEST(EditStep, TheTablesAreModifiedUntilUndoneBackToTheirSave) {
    StartedDatabase started;
    Database& db = started.db;
    // This makes steps[0] the change of channel 1, steps[1] the change of trunk ID 1 and steps[2]
    // the change of channel 2.
    db.setChannel(1, marine());
    db.setTrunkId(1, {FieldValue::text("Fire"), FieldValue::text("9999")});
    db.setChannel(2, marine());
    ASSERT_EQ(started.steps.size(), 3u);
    const std::vector<EditStep>& steps = started.steps;

    struct Expected {
        bool channels;
        bool trunkIds;
    };
    const auto expect = [&db](Expected wanted, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(db.channelsModified(), wanted.channels);
        EXPECT_EQ(db.trunkIdsModified(), wanted.trunkIds);
    };
    expect({true, true}, "after three changes");
    ASSERT_TRUE(db.saveChannelFile().ok);
    expect({false, true}, "after the channels are saved");
    // The saved channel file holds both channel changes, so taking one back moves the table away
    // from its save and makes it modified.
    db.undo(steps[2]);
    expect({true, true}, "after a saved change is undone");
    // The trunk IDs were never saved here, so they are unmodified once they are back to what was
    // loaded.
    db.undo(steps[1]);
    expect({true, false}, "after the trunk ID change is undone");
    db.redo(steps[1]);
    db.redo(steps[2]);
    expect({false, true}, "after redoing back to the save");
    db.undo(steps[2]);
    db.undo(steps[1]);
    db.undo(steps[0]);
    // This save moves the channels' saved state to where no step is applied, so redoing steps[0]
    // is then enough to make them modified again.
    ASSERT_TRUE(db.saveChannelFile().ok);
    expect({false, false}, "after everything is undone and the channels are saved as they were loaded");
    db.redo(steps[0]);
    expect({true, false}, "after redoing past the save");
}

} // namespace
} // namespace scanwright
