/*
 * Checks how the channel, bank and trunk ID files are loaded and saved, using real files in
 * temporary directories. A load fills a table and a grid together, so the tests write bytes, load
 * them and compare both; a save is judged by the bytes read back from disk. Channel records go to
 * the slot that their channel field names, while bank and trunk ID records fill slots in file
 * order. Other tests make saves fail and look for damage to what was on disk, and the last one
 * feeds malformed bytes to the three loaders.
 */
#include "db/data_files.h"
#include "support/files.h"

#include "db/comma_record_format.h"

#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>

namespace scanwright {
namespace {

QByteArray repeated(const QByteArray& line, int times) {
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += line;
    return bytes;
}

// A grid laid out as the channel list is at start-up, so that load effects can be checked cell by
// cell.
struct ChannelFixture {
    // Members are initialised in declaration order, and path is built from dir, so dir must stay
    // first. Its destructor removes the directory along with the files a test left there.
    QTemporaryDir dir;
    QString path = dir.filePath("Pro2052.scb");
    ChannelTable table;
    GridModel grid;
    // Row 0 plus one row for each of slots 1 to 1000, so a row number equals its slot number.
    ChannelFixture() { grid.setSize(1001, 8); }
    // The table and grid are not reset first, so a test can put values in beforehand and see which
    // of them the load replaces.
    LoadResult load(const QByteArray& bytes) {
        writeBytes(path, bytes);
        return loadChannelFile(path, table, grid);
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << grid.cell(r, c);
        return cells;
    }
};

// A record for channel text 'channel' whose other fields name the record, so the test can tell
// where each record went.
QByteArray channelRecord(const QByteArray& channel, int index) {
    // The channel is pasted in raw and the caller supplies any quotes: 5 makes a bare number
    // field, "001" with its quotes a text. Index 3 yields the texts b3, f3, c3 and d3.
    const QByteArray tag = QByteArray::number(index);
    return channel + ",\"b" + tag + "\",\"f" + tag + "\",\"c" + tag + "\",\"TN\",\"DN\",\"d" + tag +
           "\",0,0,0\r\n";
}

// Being stored and being shown are separate results. With channels 5, none, 1000 and 3, record 2
// takes slot 6, the one after its predecessor, but no grid row shows it. A record without a
// channel is dropped when that next slot is already taken or would lie beyond 1000, whereas a
// repeated channel replaces the earlier record.
TEST(ChannelFileTest, EachRecordGoesToTheSlotOfItsChannel) {
    const struct {
        const char* name;
        std::vector<QByteArray> channels; // the channel field of records 1, 2, ...
        std::map<int, int> slotOfRecord;  // record index -> slot it is stored in
        std::map<int, int> rowOfRecord;   // record index -> grid row that shows it
        // Each record is one line, so these line numbers are also record indexes.
        QList<int> notKept;               // lines named as not loaded
    } cases[] = {
        {"channels 1, 2, 5 and 9",
         {"1", "2", "5", "9"},
         {{1, 1}, {2, 2}, {3, 5}, {4, 9}},
         {{1, 1}, {2, 2}, {3, 5}, {4, 9}},
         {}},
        {"quoted channel numbers", {"\"001\"", "\"002\""}, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}, {}},
        {"channel 000 is channel 1000", {"\"000\"", "2"}, {{1, 1000}, {2, 2}}, {{1, 1000}, {2, 2}}, {}},
        {"never-filled channel field", {"", "2"}, {{1, 1}, {2, 2}}, {{2, 2}}, {}},
        {"a record without a channel follows the one before",
         {"5", "", "1000", "3"},
         {{1, 5}, {2, 6}, {3, 1000}, {4, 3}},
         {{1, 5}, {3, 1000}, {4, 3}},
         {}},
        {"channels out of order",
         {"1", "3", "2", "4"},
         {{1, 1}, {2, 3}, {3, 2}, {4, 4}},
         {{1, 1}, {2, 3}, {3, 2}, {4, 4}},
         {}},
        {"channel 1000 and then more",
         {"999", "1000", "5"},
         {{1, 999}, {2, 1000}, {3, 5}},
         {{1, 999}, {2, 1000}, {3, 5}},
         {}},
        {"a channel twice keeps the later line", {"1", "2", "1"}, {{3, 1}, {2, 2}}, {{3, 1}, {2, 2}}, {1}},
        {"a record without a channel never displaces one",
         {"2", "1", ""},
         {{1, 2}, {2, 1}},
         {{1, 2}, {2, 1}},
         {3}},
        {"no slot left after channel 1000", {"1000", ""}, {{1, 1000}}, {{1, 1000}}, {2}},
        {"out-of-range channels are stored, not shown",
         {"99999", "-1", "2.5", "\"abc\"", "1001", QByteArray(400, '9')},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}},
         {},
         {}},
        {"text with leading digits and spaces", {"\"  7xyz\""}, {{1, 7}}, {{1, 7}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, since records left in the table by one case would show up
        // in the slots the next expects to be empty.
        ChannelFixture f;
        QByteArray bytes;
        for (std::size_t i = 0; i < c.channels.size(); ++i)
            bytes += channelRecord(c.channels[i], int(i) + 1);
        const LoadResult result = f.load(bytes);
        // Dropped lines do not make the load fail; they are only reported in the problem text.
        ASSERT_TRUE(result);
        if (c.notKept.isEmpty()) {
            EXPECT_EQ(result.problem, "");
        } else {
            QStringList lines;
            for (int line : c.notKept)
                lines << QString::number(line);
            EXPECT_TRUE(result.problem.contains((c.notKept.size() == 1 ? ": line " : ": lines ") +
                                                lines.join(", ") + "."))
                << result.problem.toStdString();
        }

        // Turned round to slot and record, so the loop can visit each slot and also demand that
        // those without a record are empty.
        std::map<int, int> recordInSlot;
        for (const auto& [record, slot] : c.slotOfRecord)
            recordInSlot[slot] = record;
        // Starts at slot 0, which no record may reach, and includes the last slot, 1000.
        for (int slot = 0; slot <= ChannelTable::Slots; ++slot) {
            const auto found = recordInSlot.find(slot);
            const QString expected = found == recordInSlot.end() ? "" : "d" + QString::number(found->second);
            ASSERT_EQ(f.table[slot].description.toText(), expected) << "slot " << slot;
        }

        std::map<int, int> recordInRow;
        for (const auto& [record, row] : c.rowOfRecord)
            recordInRow[row] = record;
        for (int row = 0; row <= ChannelTable::Slots; ++row) {
            const auto found = recordInRow.find(row);
            QStringList expected(8, QString());
            if (found != recordInRow.end()) {
                const QString tag = QString::number(found->second);
                // The first two columns both show the channel number; the texts of the record
                // follow from the third.
                expected = {QString::number(row),
                            QString::number(row),
                            "b" + tag,
                            "f" + tag,
                            "c" + tag,
                            "TN",
                            "DN",
                            "d" + tag};
            }
            ASSERT_EQ(f.row(row), expected) << "row " << row;
        }
    }
}

TEST(ChannelFileTest, ChannelBecomesTheNumberItsTextSpells) {
    ChannelFixture f;
    ASSERT_TRUE(f.load(channelRecord("\"001\"", 1) + ",,,,,,,,,\r\n" + channelRecord("\"000\"", 3) +
                       channelRecord("\" 12ab\"", 4)));
    // The stored channel must itself have become a number; landing in the right slot is not
    // enough, because saving writes this field back.
    EXPECT_EQ(f.table[1].channel, FieldValue::number(1));
    EXPECT_EQ(f.table[2], ChannelRecord{}); // a never-filled line stays empty, channel too
    EXPECT_EQ(f.table[1000].channel, FieldValue::number(1000));
    EXPECT_EQ(f.table[12].channel, FieldValue::number(12));
    EXPECT_EQ(f.row(12)[0], "12");
    EXPECT_EQ(f.row(1000)[1], "1000");
}

TEST(ChannelFileTest, AShortLineLeavesTheRestOfItsRecordEmpty) {
    ChannelFixture f;
    // Set beforehand in fields the short line does not reach. They must come out empty, which
    // shows that the load replaces the whole record and not just the three fields it read.
    f.table[3].callSign = FieldValue::text("not from this line");
    f.table[3].extra3 = FieldValue::number(9);
    const LoadResult result = f.load("3,\"b\",\"f\"");
    ASSERT_TRUE(result);
    EXPECT_EQ(result.partlyRead, (QList<PartlyReadLine>{{1, 3, false}}));
    EXPECT_EQ(f.table[3].channel, FieldValue::number(3));
    EXPECT_EQ(f.table[3].frequency, FieldValue::text("f"));
    EXPECT_EQ(f.table[3].callSign, FieldValue());
    EXPECT_EQ(f.table[3].extra3, FieldValue());
    EXPECT_EQ(f.row(3), (QStringList{"3", "3", "b", "f", "", "", "", ""}));
}

TEST(ChannelFileTest, EmptyFileAndTrailingLineEndsMakeNoRecord) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n"), QByteArray("\r\n\r\n  \n")}) {
        SCOPED_TRACE(bytes.toStdString());
        ChannelFixture f;
        // A mark in the slot a first record would take. If blank lines counted as a record, the
        // load would overwrite it.
        f.table[1].channel = FieldValue::text("untouched");
        ASSERT_TRUE(f.load(bytes));
        EXPECT_EQ(f.table[1].channel, FieldValue::text("untouched"));
    }
    ChannelFixture f;
    // The same rule after a real record: the blank lines must not use up slot 2.
    ASSERT_TRUE(f.load(channelRecord("1", 1) + "\r\n\r\n"));
    EXPECT_EQ(f.table[2], ChannelRecord{});
}

TEST(ChannelFileTest, MissingOrUnreadableFileLeavesTableAndGridEmpty) {
    ChannelFixture f;
    const QString folder = f.dir.filePath("folder.scb");
    ASSERT_TRUE(QDir().mkdir(folder));
    writeBytes(f.path, channelRecord("1", 1));
    // Leaves the owner write permission only, so opening the file for reading is refused to an
    // ordinary user.
    ASSERT_TRUE(QFile::setPermissions(f.path, QFileDevice::WriteOwner));
    // Root reads a file whatever its permissions say.
    const bool permissionsHold = !QFile(f.path).open(QIODevice::ReadOnly);

    // An absent file is a state of its own with no message, whereas a folder or a file that may
    // not be read gives a message naming the path.
    const LoadResult missing = loadChannelFile(f.dir.filePath("absent.scb"), f.table, f.grid);
    EXPECT_EQ(missing.state, LoadResult::State::Missing);
    EXPECT_EQ(missing.problem, "");
    const LoadResult directory = loadChannelFile(folder, f.table, f.grid);
    EXPECT_EQ(directory.state, LoadResult::State::Unreadable);
    EXPECT_EQ(directory.problem,
              QDir::toNativeSeparators(folder) + " could not be read: it is a folder, not a file.");
    if (permissionsHold) {
        const LoadResult denied = loadChannelFile(f.path, f.table, f.grid);
        EXPECT_EQ(denied.state, LoadResult::State::Unreadable);
        EXPECT_TRUE(denied.problem.startsWith(QDir::toNativeSeparators(f.path) + " could not be read: "))
            << denied.problem.toStdString();
    }
    // The same table and grid went through each failed load, so one look at the end covers them
    // together.
    for (int slot = 0; slot <= ChannelTable::Slots; ++slot)
        ASSERT_EQ(f.table[slot], ChannelRecord{});
    for (int row = 0; row <= ChannelTable::Slots; ++row)
        ASSERT_EQ(f.row(row), QStringList(8, QString()));
}

TEST(ChannelFileTest, SystemWrittenFileSavesBackByteForByte) {
    const QByteArray original = readBytes(SCANWRIGHT_FIXTURES "/db/downloaded.scb");
    // One line for each slot. A saved table always has 1000 lines, so a byte comparison needs an
    // input of that length.
    ASSERT_EQ(original.count("\r\n"), 1000);
    ChannelFixture f;
    ASSERT_TRUE(f.load(original));
    const QString saved = f.dir.filePath("saved.scb");
    ASSERT_TRUE(saveChannelFile(saved, f.table).ok);

    // Quoted channel numbers ("001" from a download, "12" from an edit) come back bare, and the
    // radio's "000" as 1000.
    QString expected = QString::fromLatin1(original);
    // This replacement must come before the next one, which would turn "000" into 0: its zeros
    // give back one digit to satisfy the group. The multiline option lets ^ match at each line
    // start, so quoted numbers further along a line are left alone.
    expected.replace(QRegularExpression("^\"000\",", QRegularExpression::MultilineOption), "1000,");
    expected.replace(QRegularExpression("^\"0*(\\d+)\",", QRegularExpression::MultilineOption), "\\1,");
    EXPECT_EQ(readBytes(saved), expected.toLatin1());

    EXPECT_EQ(f.row(12), (QStringList{"12", "12", "1", "01516250", "KA1234", "TF", "DF", "Fire, North"}));
    // The literal is split because a hex escape takes in as many hex digits as follow it, and
    // would otherwise swallow the 24.
    EXPECT_EQ(f.row(40)[7], QString::fromLatin1("Caf\xe9 \xab"
                                                "24\xbb"));
    EXPECT_EQ(f.row(1000), (QStringList{"1000", "1000", "20", "01641250", "", "TF", "DN", ""}));
}

TEST(ChannelFileTest, PartlyFilledFileLoadsIntoTheSameSlots) {
    const QByteArray filled1 = "1,\"\",\"01516250\",\"\",\"TF\",\"DF\",\"one\",0,0,0\r\n";
    const QByteArray filled4 = "4,\"\",\"01516500\",\"\",\"TF\",\"DF\",\"four\",0,0,0\r\n";
    const QByteArray never = ",,,,,,,,,\r\n";
    ChannelFixture f;
    // The lines without a channel take the slots after their predecessor: 2 and 3 after channel 1,
    // then 5 to 1000 after channel 4. That is 1 + 2 + 1 + 996 = 1000 lines, the length of a saved
    // file.
    ASSERT_TRUE(f.load(filled1 + never + never + filled4 + repeated(never, 996)));
    EXPECT_EQ(f.table[1].description.toText(), "one");
    EXPECT_EQ(f.table[4].description.toText(), "four");
    EXPECT_EQ(f.row(1)[7], "one");
    EXPECT_EQ(f.row(4)[7], "four");
    for (int row : {2, 3, 5, 1000})
        EXPECT_EQ(f.row(row), QStringList(8, QString())) << row;

    // The never-filled slots stay never filled, so the file saves back as it was.
    ASSERT_TRUE(saveChannelFile(f.path, f.table).ok);
    EXPECT_EQ(readBytes(f.path), filled1 + never + never + filled4 + repeated(never, 996));
}

// Load, save, load and save again: the channel list shows and keeps every channel the file named,
// and a second cycle changes nothing.
TEST(ChannelFileTest, LoadSaveCyclesKeepEveryChannel) {
    const QByteArray never = ",,,,,,,,,\r\n";
    // Builds a line in its saved form, with a bare channel number. Channel and tag are separate
    // because they can differ: in the last case slot 1 ends up with the record tagged 9.
    const auto saved = [](int channel, int tag) {
        const QByteArray t = QByteArray::number(tag);
        return QByteArray::number(channel) + ",\"b" + t + "\",\"f" + t + "\",\"c" + t +
               "\",\"TN\",\"DN\",\"d" + t + "\",0,0,0\r\n";
    };
    const struct {
        const char* name;
        QByteArray file;
        std::map<int, int> tagInSlot; // slot -> tag of the record it ends up with; others never filled
    } cases[] = {
        {"written by the program, partly filled",
         saved(1, 1) + never + never + saved(4, 4) + repeated(never, 996),
         {{1, 1}, {4, 4}}},
        {"000 in slot 1000",
         channelRecord("\"001\"", 1) + repeated(never, 998) + channelRecord("\"000\"", 7),
         {{1, 1}, {1000, 7}}},
        {"a deleted line",
         saved(1, 1) + saved(2, 2) + saved(4, 4) + saved(5, 5),
         {{1, 1}, {2, 2}, {4, 4}, {5, 5}}},
        {"out of order",
         saved(1, 1) + saved(3, 3) + saved(2, 2) + saved(4, 4),
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"a channel twice", saved(1, 1) + saved(1, 9), {{1, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray expected;
        // The expected file has a line for each slot, whatever the input's length. Channels 1, 2,
        // 4 and 5 thus save with an empty record in slot 3 and 995 more after slot 5.
        for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
            const auto found = c.tagInSlot.find(slot);
            expected += found == c.tagInSlot.end() ? never : saved(slot, found->second);
        }
        QByteArray file = c.file;
        // The second cycle loads what the first one saved, into a new fixture, so nothing can be
        // carried over except through the file.
        for (int cycle = 1; cycle <= 2; ++cycle) {
            SCOPED_TRACE(cycle);
            ChannelFixture f;
            ASSERT_TRUE(f.load(file));
            for (int row = 1; row <= ChannelTable::Slots; ++row) {
                const auto found = c.tagInSlot.find(row);
                ASSERT_EQ(f.row(row)[7],
                          found == c.tagInSlot.end() ? "" : "d" + QString::number(found->second))
                    << "row " << row;
            }
            ASSERT_TRUE(saveChannelFile(f.path, f.table).ok);
            file = readBytes(f.path);
            EXPECT_EQ(file, expected);
        }
    }
}

TEST(ChannelFileTest, TextsWithCommasAndQuotesSurviveASave) {
    ChannelFixture f;
    // Saved from a table apart from the fixture's, so that what is compared after the load can
    // only have come from the file.
    ChannelTable table;
    table[1].channel = FieldValue::number(1);
    table[1].callSign = FieldValue::text("Fire, North");
    table[1].description = FieldValue::text("the \"big\", one");
    table[1].extra1 = FieldValue::number(2.5);
    ASSERT_TRUE(saveChannelFile(f.path, table).ok);
    // Unset fields leave bare commas. The apostrophes replace the double quotes for good, which is
    // why the description loaded below differs from the one set above. The other 999 records
    // follow, hence only the start is compared.
    EXPECT_TRUE(readBytes(f.path).startsWith("1,,,\"Fire, North\",,,\"the 'big', one\",2.5,,\r\n"));
    ASSERT_TRUE(loadChannelFile(f.path, f.table, f.grid));
    EXPECT_EQ(f.table[1].callSign, FieldValue::text("Fire, North"));
    EXPECT_EQ(f.table[1].description, FieldValue::text("the 'big', one"));
    EXPECT_EQ(f.table[1].extra1, FieldValue::number(2.5));
    EXPECT_EQ(f.table[2], ChannelRecord{});
}

// Tables have a fixed length on disk: 1000 channel records of ten fields, 1000 trunk IDs of two
// and 20 banks of two. The three saves share one path, so each must also replace the file before
// it.
TEST(SaveTest, NeverFilledTablesWriteEmptyRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out");
    ASSERT_TRUE(saveChannelFile(path, ChannelTable{}).ok);
    EXPECT_EQ(readBytes(path), repeated(",,,,,,,,,\r\n", 1000));
    ASSERT_TRUE(saveTrunkIdFile(path, TrunkIdTable{}).ok);
    EXPECT_EQ(readBytes(path), repeated(",\r\n", 1000));
    ASSERT_TRUE(saveBankFile(path, BankTable{}).ok);
    EXPECT_EQ(readBytes(path), repeated(",\r\n", 20));
}

TEST(SaveTest, SlotZeroIsNeverWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Bank.dat");
    BankTable table;
    // Filled on purpose, although files hold slots 1 to 20 only. Were it written, "zero" would
    // appear on the first line and push the others down.
    table[0].name = FieldValue::text("zero");
    table[20].name = FieldValue::text("last");
    table[20].type = FieldValue::text("6");
    ASSERT_TRUE(saveBankFile(path, table).ok);
    EXPECT_EQ(readBytes(path), repeated(",\r\n", 19) + "\"last\",\"6\"\r\n");
}

TEST(SaveTest, SaveReplacesALongerFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Bank.dat");
    // Far longer than the 60 bytes of an empty bank file, so any remainder of the old content
    // would show in the comparison.
    writeBytes(path, QByteArray(100000, 'x'));
    ASSERT_TRUE(saveBankFile(path, BankTable{}).ok);
    EXPECT_EQ(readBytes(path), repeated(",\r\n", 20));
}

TEST(SaveTest, FailedSaveNamesTheFileAndLeavesTheDiskAlone) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath("notadir");
    // A regular file standing where the path needs a directory, so the target below it cannot be
    // created.
    writeBytes(blocker, "old");
    const QString inFile = blocker + "/Pro2052.scb";
    const SaveResult underFile = saveChannelFile(inFile, ChannelTable{});
    EXPECT_FALSE(underFile.ok);
    EXPECT_TRUE(underFile.error.contains(QDir::toNativeSeparators(inFile))) << underFile.error.toStdString();
    EXPECT_EQ(readBytes(blocker), "old");

    const QString dirInPlace = dir.filePath("Pro2052.tkb");
    // The target itself is a directory with something in it, and the save must neither remove nor
    // replace it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Pro2052.tkb/inside"));
    const SaveResult onDirectory = saveTrunkIdFile(dirInPlace, TrunkIdTable{});
    EXPECT_FALSE(onDirectory.ok);
    EXPECT_TRUE(onDirectory.error.contains("Pro2052.tkb")) << onDirectory.error.toStdString();
    EXPECT_TRUE(QDir(dirInPlace).exists("inside"));
    // Hidden files are listed too, so a temporary file left behind by a failed save would be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"notadir"});
}

// The write itself fails half way (the file size limit holds even for root); the old file must
// survive whole. A large file fails as it is written, a small one only when its buffer is flushed.
TEST(SaveTest, WriteFailureKeepsTheOldFile) {
    const struct {
        const char* name;
        // Both lengths exceed the limit of 1024 bytes set below, so neither file can be written
        // completely.
        int textLength;
        QString file;
    } cases[] = {{"large write", 20000, "Pro2052.scb"}, {"buffered write", 3000, "Bank.dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.file);
        const QByteArray old = repeated("old record\r\n", 10);
        writeBytes(path, old);

        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write returns an error that the save can report.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so even an unprivileged
        // process may raise the soft one again afterwards.
        small.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        SaveResult result;
        if (c.file == "Bank.dat") {
            BankTable table;
            table[1].name = FieldValue::text(QString(c.textLength, u'x'));
            result = saveBankFile(path, table);
        } else {
            ChannelTable table;
            table[1].description = FieldValue::text(QString(c.textLength, u'x'));
            result = saveChannelFile(path, table);
        }
        // Limit and handler belong to the whole process, so both are put back right after the
        // save, before the checks read files or print anything and before other tests run.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "Could not save the file " + QDir::toNativeSeparators(path) +
                                    ": the file would be larger than this system allows.");
        EXPECT_EQ(readBytes(path), old);
        // The old file must be the only one left, with no half-written copy beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.file});
    }
}

struct BankCase {
    const char* name;
    int records;
    // The number of records, but at most 20: the last five of 25 are ignored.
    int expectedFilled;
};

TEST(BankFileTest, ReadsAtMostTwentyBanksAndNumbersEveryRow) {
    const BankCase cases[] = {{"25 records", 25, 20}, {"12 records", 12, 12}, {"no records", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Bank.dat");
        QByteArray bytes;
        // The types run through 0 to 6 and start again, so bank 6 has "6", bank 7 has "0" and bank
        // 20 has "6".
        for (int b = 1; b <= c.records; ++b)
            bytes += "\"Bank " + QByteArray::number(b) + "\",\"" + QByteArray::number(b % 7) + "\"\r\n";
        writeBytes(path, bytes);
        BankTable table;
        GridModel grid;
        grid.setSize(21, 3);
        // A heading in row 0, which the load must leave as it is.
        grid.setCell(0, 1, "Bank Name");
        ASSERT_TRUE(loadBankFile(path, table, grid));
        EXPECT_EQ(table[0], BankRecord{});
        EXPECT_EQ(grid.cell(0, 1), "Bank Name");
        for (int b = 1; b <= 20; ++b) {
            SCOPED_TRACE(b);
            const bool filled = b <= c.expectedFilled;
            EXPECT_EQ(table[b].name, filled ? FieldValue::text("Bank " + QString::number(b)) : FieldValue());
            EXPECT_EQ(table[b].type, filled ? FieldValue::text(QString::number(b % 7)) : FieldValue());
            // Bank rows are numbered whether or not the file had a record for them; with 12
            // records, row 13 shows 13 and two empty cells.
            EXPECT_EQ(grid.cell(b, 0), QString::number(b));
            EXPECT_EQ(grid.cell(b, 1), filled ? "Bank " + QString::number(b) : "");
            EXPECT_EQ(grid.cell(b, 2), filled ? QString::number(b % 7) : "");
        }
    }
}

TEST(BankFileTest, MissingFileStillNumbersTheRows) {
    QTemporaryDir dir;
    BankTable table;
    GridModel grid;
    grid.setSize(21, 3);
    // The result converts to false for an absent file, yet the grid is still filled in: the row
    // numbers do not depend on a successful read.
    EXPECT_FALSE(loadBankFile(dir.filePath("Bank.dat"), table, grid));
    for (int b = 1; b <= 20; ++b) {
        EXPECT_EQ(table[b], BankRecord{});
        EXPECT_EQ(grid.cell(b, 0), QString::number(b));
        EXPECT_EQ(grid.cell(b, 1), "");
        EXPECT_EQ(grid.cell(b, 2), "");
    }
}

TEST(TrunkIdFileTest, RecordsFillSlotsAndRowsInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pro2052.tkb");
    QByteArray bytes;
    // Five records more than there are slots, to show that the surplus is ignored. Record 3 is a
    // never-filled one; it still takes up slot 3, so record 4 does not move forward.
    for (int i = 1; i <= 1005; ++i)
        bytes += i == 3
                     ? QByteArray(",\r\n")
                     : "\"Service " + QByteArray::number(i) + "\",\"" + QByteArray::number(i * 16) + "\"\r\n";
    writeBytes(path, bytes);
    TrunkIdTable table;
    GridModel grid;
    grid.setSize(1001, 3);
    ASSERT_TRUE(loadTrunkIdFile(path, table, grid));
    EXPECT_EQ(table[0], TrunkIdRecord{});
    EXPECT_EQ(table[1].service, FieldValue::text("Service 1"));
    EXPECT_EQ(table[1000].id, FieldValue::text("16000"));
    EXPECT_EQ(table[3], TrunkIdRecord{});
    // A never-filled record that is present in the file gets its row number, with the other cells
    // empty.
    EXPECT_EQ(grid.cell(3, 0), "3");
    EXPECT_EQ(grid.cell(3, 1), "");
    EXPECT_EQ(grid.cell(1000, 0), "1000");
    EXPECT_EQ(grid.cell(1000, 1), "Service 1000");
    EXPECT_EQ(grid.cell(1000, 2), "16000");

    const QString saved = dir.filePath("saved.tkb");
    ASSERT_TRUE(saveTrunkIdFile(saved, table).ok);
    // Cutting the input where record 1001 begins leaves the first 1000 records, which must save
    // back unchanged, including the empty third.
    EXPECT_EQ(readBytes(saved), bytes.left(bytes.indexOf("\"Service 1001\"")));
}

TEST(TrunkIdFileTest, ShortFileShowsOnlyItsRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Pro2052.tkb");
    writeBytes(path, "\"Police\",\"2416\"\r\n");
    TrunkIdTable table;
    GridModel grid;
    grid.setSize(1001, 3);
    ASSERT_TRUE(loadTrunkIdFile(path, table, grid));
    EXPECT_EQ(grid.cell(1, 0), "1");
    EXPECT_EQ(grid.cell(1, 2), "2416");
    // Unlike bank rows, trunk ID rows past the end of the file stay without a number.
    EXPECT_EQ(grid.cell(2, 0), "");
    // A missing file leaves what was loaded before in the table.
    EXPECT_FALSE(loadTrunkIdFile(dir.filePath("absent"), table, grid));
    EXPECT_EQ(table[1].service, FieldValue::text("Police"));
}

// The whole literal, NUL bytes included.
template <std::size_t N> QByteArray withNul(const char (&literal)[N]) {
    // N counts the terminating NUL, which is left off. The length has to be passed, because a
    // QByteArray made from a pointer alone stops at the first NUL and would lose the rest.
    return QByteArray(literal, N - 1);
}

QByteArray noise(int size, unsigned seed) {
    // Starting uninitialised is fine here because the loop assigns each byte.
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed generator, so a failure can be reproduced; biased towards the bytes that matter.
    const char special[] = {',', '"', '\r', '\n', ' ', '0', '1', '9', '-', '.', '\0'};
    for (int i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps round by definition, so a seed gives the same sequence on each
        // run.
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after very short
        // periods.
        const unsigned r = seed >> 16;
        // Odd values, about half of them, pick one of the 11 special bytes: 13 % 11 = 2 gives CR.
        // Even values give a byte of any kind: 520 >> 3 = 65, the letter A.
        bytes[i] = (r & 1) ? special[r % sizeof special] : char(r >> 3);
    }
    return bytes;
}

// The three loaders read the same bytes, whichever format these resemble, and must report success:
// malformed content counts as readable. The cases then check bounds that hold for any input, not
// particular values.
TEST(HostileFileTest, AnyBytesLoadWithoutHarm) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"noise", noise(2 << 20, 1)},
        {"more noise", noise(300000, 77)},
        {"only commas", QByteArray(1 << 20, ',')},
        {"only quotes", QByteArray(1 << 20, '"')},
        {"only CR", QByteArray(1 << 20, '\r')},
        {"only LF", QByteArray(1 << 20, '\n')},
        {"only NUL", QByteArray(4096, '\0')},
        {"one quote", "\""},
        {"huge channel", QByteArray(100000, '9') + ",x\r\n"},
        {"negative channels", repeated("-5,1,2,3,4,5,6,7,8,9\r\n", 3000)},
        {"channel 1000 again and again", repeated("1000,,,,,,,,,\r\n", 3000)},
        {"channel 99999", repeated("99999,\"a\"\r\n", 3000)},
        {"channel 1 forever", repeated("1,,,,,,,,,\r\n", 50000)},
        {"NUL inside fields", withNul("1,\"a\0b\",\0,3\r\n")},
        {"huge fraction", "0." + QByteArray(5000, '0') + "1," + "1e99999,-" + QByteArray(400, '9')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        writeBytes(path, c.bytes);
        ChannelTable channels;
        BankTable banks;
        TrunkIdTable trunkIds;
        GridModel channelGrid, trunkIdGrid, bankGrid;
        channelGrid.setSize(1001, 8);
        trunkIdGrid.setSize(1001, 3);
        bankGrid.setSize(21, 3);
        EXPECT_TRUE(loadChannelFile(path, channels, channelGrid));
        EXPECT_TRUE(loadBankFile(path, banks, bankGrid));
        EXPECT_TRUE(loadTrunkIdFile(path, trunkIds, trunkIdGrid));
        // Slot 0 is never a target, even for channels such as -5 or for the zeros in the noise.
        EXPECT_EQ(channels[0], ChannelRecord{});
        EXPECT_EQ(banks[0], BankRecord{});
        EXPECT_EQ(trunkIds[0], TrunkIdRecord{});
        for (int row = 0; row <= 1000; ++row) {
            // A row shows its own number or nothing, so no record may appear in a row other than
            // the one its channel names.
            const QString shown = channelGrid.cell(row, 0);
            ASSERT_TRUE(shown.isEmpty() || shown == QString::number(row)) << row;
        }
        // Channels such as 99999 or a number of 100000 digits must not make the grid grow.
        EXPECT_EQ(channelGrid.rows(), 1001);
        EXPECT_EQ(channelGrid.cell(0, 0), "");
        // Whatever was read, the saved file holds exactly 1000 records of ten fields each.
        ASSERT_TRUE(saveChannelFile(path, channels).ok);
        // The save went to the same path, so this reads the saved table and no longer the case's
        // input.
        CommaRecordFormat::Reader reader(readBytes(path));
        int records = 0;
        // Never-filled slots count here too: the reader skips blank lines, but a line of nine
        // commas is a record of ten empty fields. Lines that were short when loaded, such as the
        // two fields of channel 99999, are saved at full width.
        for (; auto line = reader.nextLine(); ++records) {
            ASSERT_EQ(line->fields.size(), 10u) << line->number;
            // a loaded channel is a number, one never reached is empty
            ASSERT_TRUE(line->fields[0].isNumber() || line->fields[0].isEmpty()) << line->number;
        }
        EXPECT_EQ(records, 1000);
    }
}

} // namespace
} // namespace scanwright
