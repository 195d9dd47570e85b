/*
 * Follows the Database as its tables, lists and files are kept in step through layout, writes,
 * reset, save, load, undo and redo. Slot n of a table shows in row n of its list, and row 0 holds
 * the headings. Where files matter, the Database works in a temporary folder, and a second
 * Database on that folder plays a later start or another program. The last test listens to the
 * signal that a list's current slot sends when that slot is written.
 */
#include "db/data_store.h"
#include "support/files.h"

#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace scanwright {
namespace {

// Collects the widths in column order, so comparing the result also catches a missing or an extra
// column.
std::vector<int> widths(const GridModel& grid) {
    std::vector<int> result;
    for (int column = 0; column < grid.columns(); ++column)
        result.push_back(grid.columnWidthTwips(column));
    return result;
}

// Headings are ordinary cells of row 0, read the same way as the records' rows.
QStringList titles(const GridModel& grid) {
    QStringList result;
    for (int column = 0; column < grid.columns(); ++column)
        result << grid.cell(0, column);
    return result;
}

QStringList row(const GridModel& grid, int r) {
    QStringList result;
    for (int column = 0; column < grid.columns(); ++column)
        result << grid.cell(r, column);
    return result;
}

TEST(DatabaseTest, FilesLiveInTheDirectory) {
    Database db("/data/radio");
    EXPECT_EQ(db.directory(), "/data/radio");
    EXPECT_EQ(db.channelFilePath(), "/data/radio/Pro2052.scb");
    EXPECT_EQ(db.bankFilePath(), "/data/radio/Bank.dat");
    EXPECT_EQ(db.trunkIdFilePath(), "/data/radio/Pro2052.tkb");
}

TEST(DatabaseTest, GridLayouts) {
    Database db;
    db.layoutChannelGrid();
    db.setChannelGridHeadings();
    db.layoutTrunkIdGrid();
    db.layoutBankGrid();
    // The 1001 rows are the heading row and one for each of the slots 1 to 1000; the bank list has
    // 21 rows for its 20 banks in the same way.
    EXPECT_EQ(db.channelGrid.rows(), 1001);
    EXPECT_EQ(widths(db.channelGrid), (std::vector<int>{800, 500, 500, 1000, 800, 400, 400, 2600}));
    EXPECT_EQ(titles(db.channelGrid), (QStringList{"Record", "Channel", "Bank", "Frequency", "Call Sign",
                                                   "Type", "DEL", "Description"}));
    EXPECT_EQ(db.trunkIdGrid.rows(), 1001);
    EXPECT_EQ(widths(db.trunkIdGrid), (std::vector<int>{-1, 2000, 700}));
    EXPECT_EQ(titles(db.trunkIdGrid), (QStringList{"Rec:", "Service:", "ID:"}));
    EXPECT_EQ(db.bankGrid.rows(), 21);
    EXPECT_EQ(widths(db.bankGrid), (std::vector<int>{400, 2000, 500}));
    EXPECT_EQ(titles(db.bankGrid), (QStringList{"Bank", "Bank Name", "Type"}));
}

TEST(DatabaseTest, NewFileResetsTableAndListThenSavesNumberedRecords) {
    QTemporaryDir dir;
    Database db(dir.path());
    db.layoutChannelGrid();
    db.setChannelGridHeadings();
    // Slot 0 and slot 7 are filled beforehand to show where the reset reaches: slot 7 must come
    // out blank, slot 0 must not.
    db.channels[0].description = FieldValue::text("slot zero");
    db.channels[7].callSign = FieldValue::text("old");
    db.channelGrid.setCell(7, 4, "old");

    db.resetChannelTable();

    // The reset gives the list other widths than layoutChannelGrid does: Call Sign grows from 800
    // to 1500, for example, and Description shrinks from 2600 to 2100.
    EXPECT_EQ(widths(db.channelGrid), (std::vector<int>{800, 500, 500, 1000, 1500, 800, 600, 2100}));
    EXPECT_EQ(titles(db.channelGrid), (QStringList{"Record", "Channel", "Bank", "Frequency", "Call Sign",
                                                   "Type", "DEL", "Description"}));
    // The reset covers the slots from 1 upwards, so the text in slot 0 survives.
    EXPECT_EQ(db.channels[0].description, FieldValue::text("slot zero"));
    // Empty text is a different value from a default FieldValue. A reset that merely cleared the
    // fields would fail the comparison below.
    const FieldValue blank = FieldValue::text("");
    for (int slot = 1; slot <= 1000; ++slot) {
        const ChannelRecord expected{FieldValue::number(slot),
                                     blank,
                                     blank,
                                     blank,
                                     blank,
                                     blank,
                                     blank,
                                     FieldValue::number(0),
                                     FieldValue::number(0),
                                     FieldValue::number(0)};
        // The slot number is part of the message, and the first wrong slot ends the test instead
        // of reporting up to a thousand failures.
        ASSERT_EQ(db.channels[slot], expected) << slot;
        const QString n = QString::number(slot);
        // The row shows the slot number under both Record and Channel. The three zeros at the end
        // of the record have no column in the list.
        ASSERT_EQ(row(db.channelGrid, slot), (QStringList{n, n, "", "", "", "", "", ""}));
    }

    ASSERT_TRUE(db.saveChannelFile().ok);
    QByteArray expected;
    // Text is written in quotes and numbers bare, so record 1 becomes 1, six empty quoted fields
    // and three zeros, ended by CR LF. The file starts with slot 1; the text still held in slot 0
    // must not show up in it.
    for (int n = 1; n <= 1000; ++n)
        expected += QByteArray::number(n) + ",\"\",\"\",\"\",\"\",\"\",\"\",0,0,0\r\n";
    EXPECT_EQ(readBytes(dir.filePath("Pro2052.scb")), expected);
}

TEST(DatabaseTest, StartUpWithoutDataFiles) {
    QTemporaryDir dir;
    Database db(dir.path());
    db.layoutChannelGrid();
    db.layoutTrunkIdGrid();
    db.layoutBankGrid();
    // A missing file makes the load return false, which is a normal first start and no error.
    EXPECT_FALSE(db.loadBankFile());
    EXPECT_FALSE(db.loadChannelFile());
    EXPECT_FALSE(db.loadTrunkIdFile());
    // The bank list gets its numbers even without a file, while the rows of the other two lists
    // stay blank, their first column included.
    for (int bank = 1; bank <= 20; ++bank)
        EXPECT_EQ(row(db.bankGrid, bank), (QStringList{QString::number(bank), "", ""}));
    EXPECT_EQ(row(db.channelGrid, 1), QStringList(8, QString()));
    EXPECT_EQ(row(db.trunkIdGrid, 1), QStringList(3, QString()));
}

TEST(DatabaseTest, SavedFilesLoadIntoAFreshDatabase) {
    QTemporaryDir dir;
    // This database never lays out its lists: a save takes its data from the tables, not from the
    // rows.
    Database first(dir.path());
    first.banks[3].name = FieldValue::text("Fire");
    first.banks[3].type = FieldValue::text("2");
    first.trunkIds[2].service = FieldValue::text("Dispatch");
    first.trunkIds[2].id = FieldValue::text("2416");
    first.channels[1].channel = FieldValue::number(1);
    // The frequency is text, so its leading zero has to survive the file and reach the list
    // unchanged.
    first.channels[1].frequency = FieldValue::text("04625925");
    ASSERT_TRUE(first.saveBankFile().ok);
    ASSERT_TRUE(first.saveTrunkIdFile().ok);
    ASSERT_TRUE(first.saveChannelFile().ok);

    Database second(dir.path());
    // The lists are laid out before the loads because loading also fills their rows.
    second.layoutChannelGrid();
    second.layoutTrunkIdGrid();
    second.layoutBankGrid();
    ASSERT_TRUE(second.loadBankFile());
    ASSERT_TRUE(second.loadChannelFile());
    ASSERT_TRUE(second.loadTrunkIdFile());
    // FieldValue equality includes the kind, so the bank type must come back as the text "2" and,
    // further down, the channel as the number 1.
    EXPECT_EQ(second.banks[3], first.banks[3]);
    EXPECT_EQ(row(second.bankGrid, 3), (QStringList{"3", "Fire", "2"}));
    EXPECT_EQ(second.trunkIds[2], first.trunkIds[2]);
    EXPECT_EQ(row(second.trunkIdGrid, 2), (QStringList{"2", "Dispatch", "2416"}));
    EXPECT_EQ(second.channels[1], first.channels[1]);
    EXPECT_EQ(row(second.channelGrid, 1), (QStringList{"1", "1", "", "04625925", "", "", "", ""}));
}

// Each table has one writer: record and row change together, a slot outside the table changes nothing,
// and what the files do not hold yet is remembered until a save or a load.
TEST(DatabaseTest, TheWritersKeepRecordAndRowInStepAndRememberUnsavedChanges) {
    QTemporaryDir dir;
    Database db(dir.path());
    db.layoutChannelGrid();
    db.setChannelGridHeadings();
    db.layoutTrunkIdGrid();
    db.layoutBankGrid();
    // Laying out the lists and setting headings does not count as a change to the tables.
    EXPECT_FALSE(db.channelsModified());
    EXPECT_FALSE(db.trunkIdsModified());

    ChannelRecord channel;
    channel.channel = FieldValue::text("000");
    channel.bank = FieldValue::number(20);
    channel.frequency = FieldValue::text("01563000");
    channel.callSign = FieldValue::text("CH16");
    channel.trunk = FieldValue::text("TF");
    channel.delay = FieldValue::text("DN");
    channel.description = FieldValue::text("Marine");
    // The two extra strings replace what the row shows under Record and Channel. The record itself
    // keeps "000" as its channel, while its row reads 1000 in both columns.
    ASSERT_TRUE(db.setChannel(1000, channel, QString("1000"), QString("1000")));
    // std::as_const selects the const access to the table, so looking at a record does not ask for
    // a writable one.
    EXPECT_EQ(std::as_const(db.channels)[1000], channel);
    EXPECT_EQ(row(db.channelGrid, 1000),
              (QStringList{"1000", "1000", "20", "01563000", "CH16", "TF", "DN", "Marine"}));
    channel.channel = FieldValue::text("007");
    channel.bank = FieldValue::number(1);
    // Without the extra strings, both leading columns show the record's own channel text, here
    // "007" rather than the slot number 7.
    ASSERT_TRUE(db.setChannel(7, channel));
    EXPECT_EQ(row(db.channelGrid, 7),
              (QStringList{"007", "007", "1", "01563000", "CH16", "TF", "DN", "Marine"}));
    EXPECT_TRUE(db.channelsModified());
    // Each table keeps its own modified state, so a channel write leaves the trunk IDs unmodified.
    EXPECT_FALSE(db.trunkIdsModified());

    ASSERT_TRUE(db.setTrunkId(5, {FieldValue::text("Fire"), FieldValue::text("2416")}));
    EXPECT_EQ(row(db.trunkIdGrid, 5), (QStringList{"5", "Fire", "2416"}));
    ASSERT_TRUE(db.setBank(2, {FieldValue::text("Air"), FieldValue::text("0")}));
    EXPECT_EQ(row(db.bankGrid, 2), (QStringList{"2", "Air", "0"}));
    EXPECT_TRUE(db.trunkIdsModified());

    // Taken before the refused writes; the same number afterwards shows that they did not touch
    // the channel table.
    const quint64 revision = db.channels.revision();
    // These are the heading row's index, a negative slot, the first slot past the end and a very
    // large one.
    for (const int outside : {0, -1, 1001, 1 << 30}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(db.setChannel(outside, channel));
        EXPECT_FALSE(db.setTrunkId(outside, {}));
        EXPECT_FALSE(db.setBank(outside, {}));
    }
    // Slot 21 exists in the channel and trunk ID tables but is one past the last of the 20 banks.
    EXPECT_FALSE(db.setBank(21, {}));
    EXPECT_EQ(db.channels.revision(), revision) << "nothing outside the tables was touched";
    EXPECT_EQ(row(db.channelGrid, 0)[0], "Record") << "the heading row is no record's row";

    ASSERT_TRUE(db.saveChannelFile().ok);
    EXPECT_FALSE(db.channelsModified());
    EXPECT_TRUE(db.trunkIdsModified()) << "only the saved table is clean";
    ASSERT_TRUE(db.saveTrunkIdFile().ok);
    EXPECT_FALSE(db.trunkIdsModified());

    db.resetChannelTable();
    EXPECT_TRUE(db.channelsModified()) << "New File is a change the file does not hold";
    // The load throws the unsaved reset away and brings back the file saved before it, so slot 7
    // holds "Marine" again.
    ASSERT_TRUE(db.loadChannelFile());
    EXPECT_FALSE(db.channelsModified());
    EXPECT_EQ(std::as_const(db.channels)[7].description, FieldValue::text("Marine"));
}

// Two programs on one folder: each tells, before it saves, whether the other has written the file
// since it read it.
TEST(DatabaseTest, ASaveCanTellWhetherAnotherProgramChangedTheFile) {
    QTemporaryDir dir;
    Database first(dir.path());
    Database second(dir.path());
    const QString channels = first.channelFilePath();
    const QString trunkIds = first.trunkIdFilePath();
    const QString banks = first.bankFilePath();
    EXPECT_EQ(first.changedOnDisk(channels), QString()); // not read yet: nothing to compare
    // The second program writes the channel file first, so that both find it when they load. The
    // trunk ID and bank files stay missing.
    ASSERT_TRUE(second.saveChannelFile().ok);
    for (Database* db : {&first, &second}) {
        db->layoutChannelGrid();
        db->layoutTrunkIdGrid();
        db->layoutBankGrid();
        ASSERT_TRUE(db->loadChannelFile());
        // A load that finds no file is remembered too. That is how a file that turns up later is
        // recognised as made by another program.
        ASSERT_FALSE(db->loadTrunkIdFile()); // missing
        ASSERT_FALSE(db->loadBankFile());    // missing
    }
    EXPECT_EQ(first.changedOnDisk(channels), QString());
    EXPECT_EQ(first.changedOnDisk(trunkIds), QString());

    second.channels[1].callSign = FieldValue::text("SECOND");
    ASSERT_TRUE(second.saveChannelFile().ok);
    ASSERT_TRUE(second.saveTrunkIdFile().ok);
    // A save renews what the program remembers of the file, so its own writing does not count as a
    // change from outside.
    EXPECT_EQ(second.changedOnDisk(channels), QString()); // its own save
    // Reads the time from the file itself, in the format the messages use, so the expected text
    // does not depend on when the test runs.
    const auto when = [](const QString& path) {
        return QFileInfo(path).lastModified().toString("yyyy-MM-dd HH:mm:ss");
    };
    // The two messages differ by what the first program found at its load: the channel file
    // existed and was then changed, the trunk ID file was missing and was then made.
    EXPECT_EQ(first.changedOnDisk(channels),
              QStringLiteral("%1 was changed on the disk at %2, after this program read it: another program "
                             "may have saved it.")
                  .arg(QDir::toNativeSeparators(channels), when(channels)));
    EXPECT_EQ(first.changedOnDisk(trunkIds),
              QStringLiteral("%1 was made by another program (at %2) after this one started without it.")
                  .arg(QDir::toNativeSeparators(trunkIds), when(trunkIds)));
    // The bank file was missing at the load and still is, so there is nothing to report.
    EXPECT_EQ(first.changedOnDisk(banks), QString());

    // Saved over, the file is this program's again.
    ASSERT_TRUE(first.saveChannelFile().ok);
    EXPECT_EQ(first.changedOnDisk(channels), QString());
    // A file that is gone holds nothing a save could lose.
    ASSERT_TRUE(QFile::remove(channels));
    EXPECT_EQ(first.changedOnDisk(channels), QString());
}

} // namespace
} // namespace scanwright

namespace scanwright {
namespace {

// The slots each write reported to a list's current slot.
std::vector<int> changesOf(CurrentSlot& current, const std::function<void()>& step) {
    std::vector<int> changed;
    const QMetaObject::Connection watch =
        QObject::connect(&current, &CurrentSlot::changed, [&changed](int slot) { changed.push_back(slot); });
    step();
    // The connected lambda holds a reference to the local vector, so the connection has to end
    // before this function returns.
    QObject::disconnect(watch);
    return changed;
}

} // namespace

// Every writer of a table, undo and redo and a load included, tells the list's current slot when it
// wrote that slot; writes of other slots, and a list with no current slot, say nothing.
TEST(DatabaseTest, TheCurrentSlotHearsOfEveryWriteOfItsSlot) {
    QTemporaryDir dir;
    Database db(dir.path());
    std::vector<EditStep> steps;
    // The listener keeps each finished step, so that undo and redo below can be given the latest
    // one.
    db.setStepListener([&steps](EditStep step) { steps.push_back(std::move(step)); });
    ChannelRecord record;
    record.description = FieldValue::text("Dispatch");

    // No slot has been chosen yet, so even a successful write is not reported.
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.setChannel(5, record); }), std::vector<int>());
    db.channelSlot.choose(5);
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.setChannel(6, record); }), std::vector<int>());
    // Slot 5 already holds this very record, yet the write is reported: what counts is that the
    // slot was written, not that its value differs.
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.setChannel(5, record); }), std::vector<int>({5}));
    // The latest step is the second write of slot 5, so both undoing and redoing it write the
    // chosen slot again.
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.undo(steps.back()); }), std::vector<int>({5}));
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.redo(steps.back()); }), std::vector<int>({5}));
    EXPECT_EQ(changesOf(db.trunkIdSlot, [&] { db.setTrunkId(5, {}); }), std::vector<int>())
        << "each list has its own current slot";
    // The save puts a file in the folder for the load below to find. That load refills the whole
    // table but reports the current slot just once.
    ASSERT_TRUE(db.saveChannelFile().ok);
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.loadChannelFile(); }), std::vector<int>({5}));
    db.channelSlot.clear();
    EXPECT_EQ(changesOf(db.channelSlot, [&] { db.setChannel(5, record); }), std::vector<int>());

    db.trunkIdSlot.choose(7);
    EXPECT_EQ(changesOf(db.trunkIdSlot, [&] { db.setTrunkId(7, {}); }), std::vector<int>({7}));
    // A write to the current slot reports it without changing which slot is chosen.
    EXPECT_EQ(db.trunkIdSlot.slot(), 7);
}

} // namespace scanwright
