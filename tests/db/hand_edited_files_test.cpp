// Data files edited by hand: each line is one record, whatever the lines around it hold, a line that
// is not one record is named with how it was read, and no file is read beyond the size a data file
// can have.
#include "db/data_files.h"
#include "db/data_store.h"
#include "support/files.h"
#include "support/hand_edits.h"
#include "support/printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Loads the file of the edit as the window does and saves it again.
struct Loaded {
    LoadResult load;
    QByteArray saved;
};

// Lays out the grids before loading, since a GridModel drops cells written outside its size. Any
// file name other than the two tested for is handled as the channel list. The saved bytes are
// built in memory, so the file on disk can still be compared with the edit afterwards.
Loaded loadAndSave(Database& data, const QString& file) {
    data.layoutChannelGrid();
    data.layoutBankGrid();
    data.layoutTrunkIdGrid();
    // The members in a braced list are evaluated from left to right, so the table is loaded before
    // its bytes are taken. With the order of Loaded's members swapped, the bytes would be those of
    // the table before the load.
    if (file == "Bank.dat")
        return {data.loadBankFile(), bankFileBytes(data.banks)};
    if (file == "Pro2052.tkb")
        return {data.loadTrunkIdFile(), trunkIdFileBytes(data.trunkIds)};
    return {data.loadChannelFile(), channelFileBytes(data.channels)};
}

TEST(HandEditedFiles, EachLineIsOneRecordAndOddLinesAreNamed) {
    for (const HandEdit& edit : handEdits()) {
        SCOPED_TRACE(edit.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(edit.file);
        writeBytes(path, edit.edited);
        Database data(dir.path());
        const Loaded loaded = loadAndSave(data, edit.file);
        ASSERT_TRUE(loaded.load);
        // Compares inside EXPECT_TRUE so that a failure prints the first difference and not two
        // whole files.
        EXPECT_TRUE(loaded.saved == edit.saved) << firstDifference(loaded.saved, edit.saved).toStdString();
        if (edit.named.isEmpty()) {
            EXPECT_EQ(loaded.load.problem, "");
            EXPECT_FALSE(loaded.load.leftLinesOut());
            EXPECT_EQ(data.loadedInPart(path), "");
        } else {
            // The load result and the later answer of loadedInPart for the same path must carry
            // the same words. The arg call with two values fills both places at once, so a percent
            // sign in the directory name cannot be taken for a place.
            const QString problem =
                QStringLiteral("Some lines of %1 were loaded as far as they go: %2. Saving the "
                               "file writes them as they were loaded.")
                    .arg(QDir::toNativeSeparators(path), edit.named);
            EXPECT_EQ(loaded.load.problem, problem);
            EXPECT_EQ(data.loadedInPart(path), problem);
        }
        // The loaded file is left as the edit left it.
        EXPECT_TRUE(readBytes(path) == edit.edited);
        // Saved, the file holds what the table holds: the next save asks nothing.
        if (edit.file == "Pro2052.scb") {
            // This is the first write to the file since the edit, and it is what makes
            // loadedInPart forget the path.
            ASSERT_TRUE(data.saveChannelFile().ok);
            EXPECT_EQ(data.loadedInPart(path), "");
        }
    }
}

// The line of channel 51 keeps its own fields whatever happened to line 13, as in the window.
TEST(HandEditedFiles, ABlankLineShiftsNoRecord) {
    const HandEdit blank = handEdits().first();
    QTemporaryDir dir;
    writeBytes(dir.filePath("Pro2052.scb"), blank.edited);
    Database data(dir.path());
    data.layoutChannelGrid();
    ASSERT_TRUE(data.loadChannelFile());
    EXPECT_EQ(data.channels[51],
              (ChannelRecord{FieldValue::number(51), FieldValue::number(2), FieldValue::text("01542800"),
                             FieldValue::text("KNEC790"), FieldValue::text("TF"), FieldValue::text("DN"),
                             FieldValue::text("Fire dispatch"), FieldValue::number(0), FieldValue::number(0),
                             FieldValue::number(0)}));
    // The blank line leaves channel 13 as an empty record, and its grid row does not even show a
    // number. No later line moves up into the gap.
    EXPECT_EQ(data.channels[13], ChannelRecord{});
    EXPECT_EQ(data.channelGrid.cell(13, 0), "");
}

TEST(HandEditedFiles, LinesOfEveryKindAreNamedWithHowTheyWereRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pro2052.scb");
    QByteArray bytes;
    // Multiples of 3 get two fields, the other multiples of 7 get twelve, and the rest get a quote
    // that is never closed. As 3 is tested first, 21 counts as short. That makes 10 short, 3 long
    // and 17 unclosed lines, 30 in all. In the long lines the values 11 and 12 sit in the 11th and
    // 12th field.
    for (int channel = 1; channel <= 30; ++channel)
        bytes += channel % 3 == 0   ? QByteArray::number(channel) + ",1\r\n"
                 : channel % 7 == 0 ? QByteArray::number(channel) + ",1,\"0462\",,,,,,,,11,12\r\n"
                                    : QByteArray::number(channel) + ",1,\"0462,,,,,,,\r\n";
    bytes += "5,,,,,,,,,\r\n" + QByteArray("4,2,\"x\",,,,,,,\r\n");
    writeBytes(path, bytes);
    ChannelTable table;
    GridModel grid;
    grid.setSize(1001, 8);
    const LoadResult load = loadChannelFile(path, table, grid);
    ASSERT_TRUE(load);
    EXPECT_EQ(load.partlyRead.size(), 30);
    EXPECT_EQ(load.partlyRead.first(), (PartlyReadLine{1, 3, true}));
    EXPECT_EQ(load.partlyRead[2], (PartlyReadLine{3, 2, false}));
    EXPECT_EQ(load.partlyRead[6], (PartlyReadLine{7, 12, false}));
    // The replaced lines are given in rising order, although the second line for channel 5 comes
    // before the one for channel 4. Both also stay in partlyRead, which is why that list still
    // holds 30 entries.
    EXPECT_EQ(load.notKept, (QList<int>{4, 5}));
    EXPECT_EQ(
        load.problem,
        QStringLiteral("Some lines of %1 were loaded as far as they go: lines 3, 6, 9, 12, 15, 18, 21, 24, "
                       "27, 30 hold fewer than the 10 fields of a record, the missing ones left empty; "
                       "lines 7, 14, 28 hold more than 10 fields, those after the 10th left out; lines 1, "
                       "2, 4, 5, 8, 10, 11, 13, 16, 17, 19, 20, 22, 23, 25, 26, 29 have a text without its "
                       "closing quote, read to the line's end. Saving the file writes them as they were "
                       "loaded. Some lines of %1 were not loaded, because a later line names the same "
                       "channel or no free slot was left for them: lines 4, 5. Each channel shows the later "
                       "line; Save File writes the channel list without the lines that were not loaded.")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(table[2].frequency, FieldValue::text("0462,,,,,,,"));
    EXPECT_EQ(table[4].frequency, FieldValue::text("x"));
    EXPECT_EQ(table[5].bank, FieldValue()); // a line for channel 5 that holds no data still replaces it
    // The surplus 11 and 12 are dropped and do not end up in this field, which the line left
    // empty.
    EXPECT_EQ(table[7].extra3, FieldValue());
}

TEST(HandEditedFiles, LinesBeyondTheTablesAreNamed) {
    QTemporaryDir dir;
    QByteArray banks;
    for (int bank = 1; bank <= 45; ++bank)
        banks += bank == 22 ? QByteArray(",\r\n") : "\"B" + QByteArray::number(bank) + "\",\"0\"\r\n";
    writeBytes(dir.filePath("Bank.dat"), banks);
    BankTable bankTable;
    GridModel bankGrid;
    bankGrid.setSize(21, 3);
    const LoadResult bankLoad = loadBankFile(dir.filePath("Bank.dat"), bankTable, bankGrid);
    EXPECT_EQ(bankLoad.notKept.size(), 24); // lines 21 to 45 without the empty line 22
    // The message spells out 20 line numbers, 21 and 23 to 41, and gives the remaining 42 to 45 as
    // a count.
    EXPECT_EQ(
        bankLoad.problem,
        QStringLiteral("Some lines of %1 were not loaded, because the radio has 20 banks: lines 21, 23, 24, "
                       "25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41 and 4 more.")
            .arg(QDir::toNativeSeparators(dir.filePath("Bank.dat"))));
    EXPECT_EQ(bankTable[20].name, FieldValue::text("B20"));

    QByteArray trunkIds;
    // One line more than there are slots, which also checks the singular "line" in the message.
    for (int slot = 1; slot <= 1001; ++slot)
        trunkIds += "\"S\",\"" + QByteArray::number(slot) + "\"\r\n";
    writeBytes(dir.filePath("Pro2052.tkb"), trunkIds);
    TrunkIdTable trunkIdTable;
    GridModel trunkIdGrid;
    trunkIdGrid.setSize(1001, 3);
    const LoadResult trunkIdLoad = loadTrunkIdFile(dir.filePath("Pro2052.tkb"), trunkIdTable, trunkIdGrid);
    EXPECT_EQ(
        trunkIdLoad.problem,
        QStringLiteral("Some lines of %1 were not loaded, because the list holds 1000 trunk IDs: line 1001.")
            .arg(QDir::toNativeSeparators(dir.filePath("Pro2052.tkb"))));
}

// A file larger than any data file (a line of a gigabyte) is refused without being read, and its
// table is left as it was.
TEST(HandEditedFiles, AFileBeyondTheSizeLimitIsRefusedUnread) {
    QTemporaryDir dir;
    for (const char* name : {"Pro2052.scb", "Bank.dat", "Pro2052.tkb"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("1,"));
        ASSERT_TRUE(file.resize(qint64(1) << 30)); // sparse: takes no room on the disk
        file.close();
        Database data(dir.path());
        data.layoutChannelGrid();
        data.layoutBankGrid();
        data.layoutTrunkIdGrid();
        // A mark to show that a refused load does not clear the table first. It tells most in the
        // round for Bank.dat, the file this table is loaded from.
        data.banks[1].name = FieldValue::text("kept");
        const LoadResult load = QString(name) == "Bank.dat"      ? data.loadBankFile()
                                : QString(name) == "Pro2052.tkb" ? data.loadTrunkIdFile()
                                                                 : data.loadChannelFile();
        EXPECT_EQ(load.state, LoadResult::State::Unreadable);
        EXPECT_EQ(load.problem, QStringLiteral("%1 could not be read: it is larger than 16 MB.")
                                    .arg(QDir::toNativeSeparators(path)));
        // The refusal is remembered for the path, apart from the result the load returned.
        EXPECT_TRUE(data.couldNotRead(path));
        EXPECT_EQ(data.banks[1].name, FieldValue::text("kept"));
        EXPECT_EQ(QFileInfo(path).size(), qint64(1) << 30);
    }
    // Just within the limit a file is read.
    const QString path = dir.filePath("Pro2052.scb");
    const QByteArray line = "1,1,\"01554750\",,,,,,,\r\n";
    // Spaces fill the file up to exactly LargestDataFile bytes, so the limit itself is still
    // allowed. They follow the line break of the record and must not spoil channel 1.
    writeBytes(path, line + QByteArray(LargestDataFile - line.size(), ' '));
    ASSERT_EQ(QFileInfo(path).size(), LargestDataFile);
    ChannelTable table;
    GridModel grid;
    grid.setSize(1001, 8);
    ASSERT_TRUE(loadChannelFile(path, table, grid));
    EXPECT_EQ(table[1].frequency, FieldValue::text("01554750"));
}

} // namespace
} // namespace scanwright
