/*
 * Checks the two hit lists, for frequencies and for IDs, first as Qt list models and then as
 * files. Entries go in through append(), and save() writes them one to a line, with CR LF endings,
 * into the folder given to the constructor. It returns an empty string on success and a message on
 * failure, and leaves the entries alone either way.
 */
#include "search/hit_list.h"
#include "search_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

TEST(HitList, IsAListModelOfItsEntries) {
    FrequencyHitList list(QStringLiteral("/nonexistent"));
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    list.append("462.5925");
    list.append("46.6100");
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.data(list.index(1)).toString(), "46.6100");
    // Row 2 is one past the end, and asking for it must give an invalid value.
    EXPECT_FALSE(list.data(list.index(2)).isValid());
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
}

struct SaveCase {
    const char* name;
    bool idList;
    QStringList entries;
    QByteArray file;
};

// The header is recognised by its text and not by its place, so a list that starts with a real ID
// such as 000416 keeps that line.
const SaveCase saveCases[] = {
    {"three frequencies, the first included",
     false,
     {"462.5925", "46.6100", "12400000"},
     "462.5925\r\n46.6100\r\n12400000\r\n"},
    {"an empty frequency list gives an empty file", false, {}, ""},
    {"the ID list after Clear List leaves out its header",
     true,
     {"ID Search:  14:05:09", "000416", "000048  Found", "001234  Found  Found"},
     "000416\r\n000048  Found\r\n001234  Found  Found\r\n"},
    {"the ID list never cleared keeps its first ID", true, {"000416", "000048"}, "000416\r\n000048\r\n"},
    {"the ID list with only its header", true, {"ID Search:  00:00:00"}, ""},
};

TEST(HitList, SavesItsFileWhole) {
    for (const SaveCase& c : saveCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        FrequencyHitList frequencies(folder.path());
        IdHitList ids(folder.path());
        // The two lists have different types, so one side is cast to the shared base to give the
        // conditional a common type.
        HitList& list = c.idList ? static_cast<HitList&>(ids) : frequencies;
        for (const QString& entry : c.entries)
            list.append(entry);
        EXPECT_EQ(list.save(), "");
        EXPECT_EQ(readBytes(folder.filePath(c.idList ? "ID.txt" : "Search.txt")), c.file);
        EXPECT_EQ(list.entries(), c.entries);
    }
}

// The second save is shorter than the first, so appending or overwriting in place would leave old
// lines behind.
TEST(HitList, SavingTwiceKeepsOnlyTheSecondSave) {
    QTemporaryDir folder;
    FrequencyHitList list(folder.path());
    list.append("462.5925");
    list.append("46.6100");
    ASSERT_EQ(list.save(), "");
    list.clear();
    list.append("156.8000");
    ASSERT_EQ(list.save(), "");
    EXPECT_EQ(readBytes(folder.filePath("Search.txt")), "156.8000\r\n");
}

TEST(HitList, AFileThatCannotBeWrittenIsReportedAndTheListStays) {
    QTemporaryDir folder;
    FrequencyHitList list(folder.filePath("no-such-folder"));
    list.append("462.5925");
    EXPECT_NE(list.save(), "");
    EXPECT_EQ(list.entries(), QStringList{"462.5925"});
    EXPECT_FALSE(QFile::exists(folder.filePath("no-such-folder/Search.txt")));
}

} // namespace
