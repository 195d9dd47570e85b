/*
 * Checks how channels travel between the channel table and CSV text, in files and on the
 * clipboard. Export turns table slots into CSV bytes and lists the slots it had to leave out;
 * reading turns bytes back into rows, with separate lists for rows refused (problems) and rows
 * altered (changes) and one error for input that is no list. The import step then puts such rows
 * into a database, where the tests look at both the channel table and the grid laid out beside it.
 * Copy and paste follow the same path, except that pasted rows are placed from a chosen channel
 * on. Expected messages are compared word for word, so a new wording in the exchange code needs
 * the same edit here.
 */
#include "exchange/channel_csv.h"

#include "exchange/csv_text.h"
#include "support/files.h"
#include "support/printers.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace scanwright {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of CsvChannel and outside the unnamed one. A row without a bank prints as bank 0, and
// keepsComment is not printed: two rows that differ in that flag alone look the same in a failure
// message.
inline void PrintTo(const CsvChannel& row, std::ostream* out) {
    *out << "{line " << row.line << ", location " << row.location << ", " << row.frequency.toStdString()
         << ", \"" << row.name.toStdString() << "\", \"" << row.comment.toStdString() << "\", bank "
         << row.bank.value_or(0) << ", " << row.trunk.toStdString() << ", " << row.delay.toStdString()
         << (row.onlyFrequency ? ", frequency only}" : "}");
}

namespace {

// A row of a list that has no Comment column.
CsvChannel withoutComment(CsvChannel row) {
    // The flag tells the import to leave the description of the channel as it is, which is
    // different from an empty comment that clears it. The row is taken by value, so the caller's
    // copy stays unchanged.
    row.keepsComment = true;
    return row;
}

using namespace Qt::StringLiterals;

// The 21 columns in the order the export writes them, with the CRLF that ends the line. Text
// pasted without headings is read by these same positions, for instance Frequency third and
// Comment fourteenth, so a column moved here also changes what such a paste means.
const QByteArray Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Bank,Trunk,Delay\r\n";

ChannelRecord channel(FieldValue number, const QString& frequency, const QString& callSign = {},
                      const QString& description = {}) {
    ChannelRecord record;
    record.channel = number;
    record.bank = FieldValue::number(1);
    record.frequency = FieldValue::text(frequency);
    record.callSign = FieldValue::text(callSign);
    record.trunk = FieldValue::text("TF");
    record.delay = FieldValue::text("DF");
    record.description = FieldValue::text(description);
    return record;
}

// A grid laid out as the channel list is.
// Imports go into a database whose channel list is laid out, as the window's is.
struct ChannelList : Database {
    ChannelList() { layoutChannelGrid(); }
};

// Each slot stands for one case. Slots 2 and 3 have a zero or empty frequency and are passed over
// without a message, while slots 6, 7 and 9 hold a frequency but cannot be written, so they are
// reported.
TEST(ChannelCsv, ExportWritesEveryChannelWithAFrequencyInChannelOrder) {
    ChannelTable table;
    table[1] = channel(FieldValue::number(1), "01554750", "KNFX612", "County dispatch");
    table[2] = channel(FieldValue::text("002"), "00000000", "EMPTY");
    table[3] = channel(FieldValue::text("003"), "", "EMPTY");
    table[5] = channel(FieldValue::text("005"), "01215000", "Tower, north", "Say \"again\"");
    table[6] = channel(FieldValue::text(""), "04625625", "NO CHANNEL");
    // Names channel 5 a second time. The lower slot keeps the number and this one is listed as
    // skipped; on reading a CSV list it is the other way round, and the later row wins.
    table[7] = channel(FieldValue::text("005"), "04625625", "TWICE");
    table[9] = channel(FieldValue::text("009"), "462.5625", "DISPLAY FORM");
    // Channel number "000" stands for channel 1000, so this record is exported last and with
    // Location 1000.
    table[1000] = channel(FieldValue::text("000"), "12400000", "", "Top");
    table[4] = channel(FieldValue::text("004"), "04625625");

    // Mode and TStep are worked out from the frequency, as the record has no such fields set:
    // 121.5 MHz gives AM and the others FM. 462.5625 MHz is no multiple of 5 kHz, but it is 74010
    // steps of 6.25 kHz, hence 6.25 in its row.
    const CsvExport csv = exportChannelsCsv(table);
    EXPECT_EQ(csv.bytes,
              Header +
                  "1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,,1,TF,DF\r\n"
                  "4,,462.562500,,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,,1,TF,DF\r\n"
                  "5,\"Tower, north\",121.500000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,"
                  "\"Say \"\"again\"\"\",,,,,1,TF,DF\r\n"
                  "1000,,1240.000000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,Top,,,,,1,TF,DF\r\n");
    EXPECT_EQ(csv.channels, 4);
    EXPECT_EQ(csv.skipped, QStringList({"Slot 6 (04625625) has no channel number.",
                                        "Slot 7 (04625625) names channel 5 as slot 5 does.",
                                        "Channel 9: \"462.5625\" is not a frequency in the radio's form."}));
}

TEST(ChannelCsv, ExportThenImportGivesTheSameChannels) {
    ChannelTable original;
    original[1] = channel(FieldValue::text("001"), "01554750", "KNFX612", "County dispatch");
    // The name and the comment hold commas to try the quoting. The inner quotes are single on
    // purpose: a double quote would be changed to a single one on reading, and the text would not
    // come back equal.
    original[2] = channel(FieldValue::text("002"), "04625625", "GMRS, 1", "Comma, here; 'quoted' too");
    original[50] = channel(FieldValue::text("050"), "01215000", "", "Tower");
    original[999] = channel(FieldValue::text("999"), "08510125", "Trunk", "");
    original[1000] = channel(FieldValue::text("1000"), "13000000", "Top", "Edge");

    ChannelList into;
    ChannelTable& imported = into.channels;
    const GridModel& grid = into.channelGrid;
    const CsvChannels read = readChannelsCsv(exportChannelsCsv(original).bytes);
    EXPECT_EQ(read.problems, QStringList());
    EXPECT_EQ(read.error, QString());
    importChannels(read.rows, into);
    // Goes through the whole table and not just the five channels, so an import that wrote into a
    // slot the list does not name would show up here too. The channel number is compared in its
    // text form, which is why the originals are written as "001" and "050".
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& want = original[slot];
        const ChannelRecord& got = imported[slot];
        EXPECT_EQ(got.channel, want.channel) << slot;
        EXPECT_EQ(got.frequency, want.frequency) << slot;
        EXPECT_EQ(got.callSign, want.callSign) << slot;
        EXPECT_EQ(got.description, want.description) << slot;
    }
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("2"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("002"));
    EXPECT_EQ(grid.cell(2, 3), QStringLiteral("04625625"));
    EXPECT_EQ(grid.cell(2, 4), QStringLiteral("GMRS, 1"));
    EXPECT_EQ(grid.cell(1000, 1), QStringLiteral("1000"));
    EXPECT_EQ(grid.cell(3, 3), QString());
}

TEST(ChannelCsv, HandWrittenListWithReorderedColumnsAndBadRows) {
    // Starts with a UTF-8 byte order mark, which must not become part of the first heading.
    // Columns are found by name, so their order is free and the unknown column Extra is ignored.
    const QByteArray csv = "\xEF\xBB\xBF"
                           "Comment,Frequency,Extra,Name,Location\n"
                           "\"Fire, east\",154.430000,x,\"Engine \"\"7\"\"\",7\n"
                           "No frequency,,x,NF,8\n"
                           "Out of range,462.5625,x,OOR,1001\n"
                           "Zero,462.5625,x,Z,0\n"
                           "\"Two\nlines, one row\",162.55,x,WX,9\n"
                           "Too high,1400.000000,x,HI,10\n"
                           "Too fine,151.006250,x,FINE,11\n"
                           "Garbage,abc,x,G,12\n"
                           "First,460.000000,x,A,13\n"
                           "Second,460.500000,x,B,13\n"
                           "Wide \xE2\x82\xAC,460.000000,x,E,14\n"
                           "Short row,460.025\n"
                           "Zero MHz,0.000,x,ZM,15\n";
    const CsvChannels read = readChannelsCsv(csv);
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(
        read.problems,
        QStringList({"Line 3: No frequency.", "Line 4: Location \"1001\" is not a channel from 1 to 1000.",
                     "Line 5: Location \"0\" is not a channel from 1 to 1000.",
                     "Line 8: 1400.000000 MHz is outside what the radio receives (25 to 1300 MHz).",
                     "Line 10: \"abc\" is not a frequency in MHz.",
                     "Line 11: Location 13 is named again on line 12, which is used instead.",
                     "Line 14: Location \"\" is not a channel from 1 to 1000.", "Line 15: No frequency."}));
    // Altered rows are listed here and still used. 151.006250 MHz is 1510062.5 steps of 100 Hz;
    // the half goes up, which gives 1510063 and the stored text "01510063".
    EXPECT_EQ(read.changes,
              QStringList(
                  {"Line 2: The name \"Engine \"7\"\" became \"Engine '7'\".",
                   "Line 6: The comment \"Two\nlines, one row\" became \"Two lines, one row\".",
                   "Line 9: 151.006250 MHz was rounded to 151.0063 MHz, the radio's nearest step of 100 Hz.",
                   "Line 13: The comment \"Wide \xE2\x82\xAC\" became \"Wide ?\"."}));
    EXPECT_EQ(read.rows, QList<CsvChannel>({{2, 7, "01544300", "Engine '7'", "Fire, east"},
                                            {6, 9, "01625500", "WX", "Two lines, one row"},
                                            {9, 11, "01510063", "FINE", "Too fine"},
                                            {12, 13, "04605000", "B", "Second"},
                                            {13, 14, "04600000", "E", "Wide ?"}}));
}

// Names and comments as other programs write them: whatever the channel file cannot hold is
// replaced, and the row is used and listed as changed rather than refused.
TEST(ChannelCsv, TextsFromOtherProgramsAreKeptInTheChannelFilesCharacters) {
    // A character is replaced by the nearest thing that fits, and by a question mark where there
    // is none. One character may become several, as the ligature and the trade mark sign do, and a
    // letter followed by a combining accent is joined into one. CR and LF turn into a space each,
    // hence the two spaces before "break". A character outside the basic plane gives one question
    // mark, though it takes two UTF-16 units.
    const struct {
        QString written;
        QString kept;
    } cases[] = {
        {"Marine \"16\"", "Marine '16'"},
        {u"\u0141\u00F3d\u017A \u2013 \u201CNord\u201D"_s, u"L\u00F3dz - 'Nord'"_s},
        {u"\u65E5\u672C \uFF21\uFB01\u2122"_s, "?? AfiTM"},
        {u"Cafe\u0301 \u00C5l\u00E9"_s, u"Caf\u00E9 \u00C5l\u00E9"_s},
        {"tab\tand\r\nbreak", "tab and  break"},
        {u"\U0001F4FB radio"_s, "? radio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        const CsvChannels read =
            readChannelsCsv("Location,Frequency,Name\n5,462.5625," + csvField(c.written).toUtf8() + "\n");
        EXPECT_EQ(read.problems, QStringList());
        ASSERT_EQ(read.rows.size(), 1);
        EXPECT_EQ(read.rows[0].name, c.kept);
        EXPECT_EQ(
            read.changes,
            QStringList({QStringLiteral("Line 2: The name \"%1\" became \"%2\".").arg(c.written, c.kept)}));
    }
}

TEST(ChannelCsv, LongTextsAreCutWhereTheChannelFileEnds) {
    // A text of exactly this length passes without a change, and one more character is cut. The
    // messages below spell the limit out as 256, so they have to follow the constant if it
    // changes.
    const QString longest(LongestImportedText, u'n');
    const struct {
        QString name;
        QString comment;
        QString keptName;
        QString keptComment;
        QStringList changes;
    } cases[] = {
        {longest, "short", longest, "short", {}},
        {longest + "x",
         QString(1'000'000, u'c'),
         longest,
         QString(LongestImportedText, u'c'),
         {"Line 2: The name was cut to 256 characters; the comment was cut to 256 characters."}},
        {QString(LongestImportedText, u'\u2013') + "more",
         "",
         QString(LongestImportedText, u'-'),
         "",
         {"Line 2: The name was cut to 256 characters, and characters the channel file cannot hold were "
          "replaced."}},
    };
    // A row gives one message even when both texts are cut, or when one text is cut and also has
    // characters replaced. The texts go in unquoted, which works because none of them holds a
    // comma, a quote or a line break.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        const CsvChannels read = readChannelsCsv(
            ("Location,Frequency,Name,Comment\n5,462.5625," + c.name + "," + c.comment + "\n").toUtf8());
        ASSERT_EQ(read.rows.size(), 1);
        EXPECT_EQ(read.rows[0].name, c.keptName);
        EXPECT_EQ(read.rows[0].comment, c.keptComment);
        EXPECT_EQ(read.changes, c.changes);
    }
}

// A list from a radio that numbers its memories from 0: the rows go in file order from the channel
// asked for, whatever their Location says; rows past channel 1000 have no channel.
TEST(ChannelCsv, RowsPlacedInFileOrderFromAChannel) {
    const QByteArray csv = "Location,Frequency,Name\n"
                           "0,462.5625,ZERO\n"
                           "1,,EMPTY\n"
                           "\n"
                           "7,462.5750,TWO\n";
    const CsvChannels from5 = readChannelsCsv(csv, 5);
    EXPECT_EQ(from5.problems, QStringList({"Line 3: No frequency."}));
    EXPECT_EQ(from5.rows, QList<CsvChannel>({withoutComment({2, 5, "04625625", "ZERO", ""}),
                                             withoutComment({5, 7, "04625750", "TWO", ""})}));
    const CsvChannels from999 = readChannelsCsv(csv, 999);
    EXPECT_EQ(from999.problems,
              QStringList({"Line 3: No frequency.", "Line 5: There is no channel 1001 for this row."}));
    EXPECT_EQ(from999.rows, QList<CsvChannel>({withoutComment({2, 999, "04625625", "ZERO", ""})}));
    // No Location column is needed then; without a placement it is.
    const QByteArray noLocation = "Frequency,Name\n462.5625,A\n";
    EXPECT_EQ(readChannelsCsv(noLocation, 1).rows,
              QList<CsvChannel>({withoutComment({2, 1, "04625625", "A", ""})}));
    EXPECT_EQ(readChannelsCsv(noLocation).error,
              QStringLiteral("The file is not a channel list in the CSV memory format: its first line names "
                             "no Location and Frequency columns."));
    // With a placement given, the message asks for the Frequency column alone, since Location is
    // not needed then.
    EXPECT_EQ(readChannelsCsv("Location,Name\n1,A\n", 1).error,
              QStringLiteral("The file is not a channel list in the CSV memory format: its first line names "
                             "no Frequency column."));
}

TEST(ChannelCsv, ListsInUtf16AndWindows1252ReadAsInUtf8) {
    const QString text = QStringLiteral("Location,Frequency,Name,Comment\r\n3,151.625,Caf\u00E9,Nord\r\n");
    const QList<CsvChannel> expected{{2, 3, "01516250", u"Caf\u00E9"_s, "Nord"}};
    QStringEncoder utf16(QStringConverter::Utf16LE);
    // The encoding has to be told from the bytes themselves, as none of the three is given a byte
    // order mark. In the Latin-1 form, which matches Windows-1252 for this text, the accented
    // letter is a single byte followed by a comma, and that is not valid UTF-8.
    const QByteArray bytes[] = {text.toUtf8(), text.toLatin1(), utf16.encode(text)};
    for (const QByteArray& csv : bytes) {
        const CsvChannels read = readChannelsCsv(csv);
        EXPECT_EQ(read.error, QString());
        EXPECT_EQ(read.rows, expected);
    }
}

TEST(ChannelCsv, TellsACsvHeaderFromOtherFirstLines) {
    // Known column names in the first line are enough, even without Location and Frequency; such a
    // file counts as CSV here and is then refused by readChannelsCsv with its own message. A row
    // of channel data, a line of empty fields, and a header that follows a blank line are not
    // taken for a header.
    const struct {
        QByteArray start;
        bool header;
    } cases[] = {
        {Header, true},
        {"Location,Frequency\n1,2\n", true},
        {"\"Name\",\"Comment\"", true},
        {"1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County\",0,0,0\r\n", false},
        {",,,,,,,,,\r\n", false},
        {"Just some notes\n", false},
        {"", false},
        {"\n" + Header, false},
        {"a,\x01\x02", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isCsvHeader(c.start), c.header) << c.start.toStdString();
}
TEST(ChannelCsv, ImportKeepsWhatTheListDoesNotName) {
    ChannelList into;
    ChannelTable& table = into.channels;
    table[7] = channel(FieldValue::number(7), "01000000", "OLD", "Old seven");
    table[7].extra1 = FieldValue::number(0);
    table[8] = channel(FieldValue::text("008"), "01000000", "KEEP", "Untouched");
    table[9] = channel(FieldValue::text("x"), "01000000", "BAD", "No channel number");
    const GridModel& grid = into.channelGrid;
    importChannels({{2, 7, "01544300", "NEW", "New seven"}, {3, 9, "01625500", "WX", "Weather"}}, into);

    // The slot held a valid channel number, so its form as a number is kept, along with extra1,
    // which no column of the list carries.
    ChannelRecord seven = channel(FieldValue::number(7), "01544300", "NEW", "New seven");
    seven.extra1 = FieldValue::number(0);
    EXPECT_EQ(table[7], seven);
    EXPECT_EQ(table[8], channel(FieldValue::text("008"), "01000000", "KEEP", "Untouched"));
    // "x" is not a channel number, so the import writes the slot's own number as three-digit text.
    EXPECT_EQ(table[9], channel(FieldValue::text("009"), "01625500", "WX", "Weather"));
    // The grid columns in order: slot, channel, bank, frequency, call sign, trunk, delay,
    // description. The row of the grid is the slot number, so the import has to update table and
    // grid together.
    const QStringList row7{"7", "7", "1", "01544300", "NEW", "TF", "DF", "New seven"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grid.cell(7, column), row7[column]) << column;
}

// A list without a Name or a Comment column leaves a channel's call sign or description as it was: a
// spreadsheet of frequencies and names does not wipe the descriptions of the channels it names.
TEST(ChannelCsv, AColumnTheListHasNotLeavesThatFieldAsItWas) {
    ChannelList into;
    ChannelTable& table = into.channels;
    for (const int slot : {3, 4})
        table[slot] = channel(FieldValue::number(slot), "01000000", "OLD", "Old description");
    // Slot 3 gets a list without Comment and slot 4 one with neither Name nor Comment, so the two
    // fields are shown to be kept independently of each other.
    importChannels(readChannelsCsv("Location,Name,Frequency\n3,NEW,151.0\n").rows, into);
    importChannels(readChannelsCsv("Location,Frequency\n4,151.5\n").rows, into);
    EXPECT_EQ(table[3], channel(FieldValue::number(3), "01510000", "NEW", "Old description"));
    EXPECT_EQ(table[4], channel(FieldValue::number(4), "01515000", "OLD", "Old description"));
    // An empty field of a column the list has empties it, as before.
    importChannels(readChannelsCsv("Location,Name,Frequency,Comment\n3,,151.0,\n").rows, into);
    EXPECT_EQ(table[3], channel(FieldValue::number(3), "01510000", "", ""));
}

// A slot that held no channel gets what the radio gives a channel of its own: the bank that holds it,
// trunking and delay off. A slot with a channel keeps its own.
TEST(ChannelCsv, AChannelImportedIntoAnEmptySlotGetsItsBankAndFlags) {
    ChannelList into;
    ChannelTable& table = into.channels;
    table[60] = channel(FieldValue::number(60), "01000000", "KEEP", "Old");
    table[60].bank = FieldValue::number(7);
    table[60].trunk = FieldValue::text("TN");
    table[60].delay = FieldValue::text("DN");
    // It has a channel number, but the zero frequency makes it count as empty. Its bank 1 and its
    // TN are therefore replaced and not kept as those of slot 60 are.
    table[120] = channel(FieldValue::text("120"), "00000000"); // an empty channel of a download
    table[120].trunk = FieldValue::text("TN");
    table[999].channel = FieldValue::number(999); // as New File leaves it
    for (FieldValue* field : {&table[999].bank, &table[999].frequency, &table[999].trunk, &table[999].delay})
        *field = FieldValue::text("");
    const GridModel& grid = into.channelGrid;
    importChannels({{2, 1, "01544300", "A", ""},
                    {3, 60, "01544300", "B", ""},
                    {4, 120, "01544300", "C", ""},
                    {5, 999, "01544300", "D", ""},
                    {6, 1000, "01544300", "E", ""}},
                   into);
    // The expected banks fit groups of 50 channels, (slot - 1) / 50 + 1: slot 120 gives 119 / 50 +
    // 1 = 3, and slots 999 and 1000 both give 20. Slot 60 would fall in bank 2 but held a channel,
    // so it keeps 7 and its flags TN and DN.
    const struct {
        int slot;
        FieldValue bank;
        QString trunk, delay;
    } cases[] = {
        {1, FieldValue::number(1), "TF", "DF"},     {60, FieldValue::number(7), "TN", "DN"},
        {120, FieldValue::number(3), "TF", "DF"},   {999, FieldValue::number(20), "TF", "DF"},
        {1000, FieldValue::number(20), "TF", "DF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(table[c.slot].bank, c.bank);
        EXPECT_EQ(table[c.slot].trunk, FieldValue::text(c.trunk));
        EXPECT_EQ(table[c.slot].delay, FieldValue::text(c.delay));
        EXPECT_EQ(grid.cell(c.slot, 2), c.bank.toText());
        EXPECT_EQ(grid.cell(c.slot, 5), c.trunk);
    }
}

TEST(ChannelCsv, FilesThatAreNoChannelList) {
    EXPECT_EQ(readChannelsCsv("Name,Comment\nx,y\n").error,
              QStringLiteral("The file is not a channel list in the CSV memory format: its first line names "
                             "no Location and Frequency columns."));
    EXPECT_EQ(readChannelsCsv("").error, QStringLiteral("The file holds no channels."));
    EXPECT_EQ(readChannelsCsv(Header).error, QStringLiteral("The file holds no channels."));
    EXPECT_EQ(readChannelsCsvFile("/nonexistent/list.csv").error,
              QStringLiteral("/nonexistent/list.csv could not be read: No such file or directory."));
}

// Read from a file, the message names it: the command line says nothing else of which file it was.
TEST(ChannelCsv, FilesThatAreNoChannelListAreNamed) {
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"empty.csv", "", " holds no channels."},
        {"header.csv", Header, " holds no channels."},
        {"other.csv", "Name,Comment\nx,y\n",
         " is not a channel list in the CSV memory format: its first line names no Location and Frequency "
         "columns."},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(c.name);
        writeBytes(path, c.bytes);
        // The path takes the place of "The file" in the message, and the rest of the sentence
        // stays the same as for bytes read directly.
        EXPECT_EQ(readChannelsCsvFile(path).error, path + c.error);
    }
}

// A device or a pipe named as the list would feed the import without end; a file past the limit is
// no channel list. Neither is read.
TEST(ChannelCsv, OnlyRegularFilesUpToTheLimitAreRead) {
    QTemporaryDir folder;
    const QString pipe = folder.filePath("pipe.csv");
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // does here. The kind of file therefore has to be found out before any read, or the test would
    // hang instead of fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = folder.filePath("huge.csv");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Header);
    // One byte over the limit is the smallest size that must be refused. The message checked below
    // says 64 MB in words, so it has to change along with LargestCsvFile.
    ASSERT_TRUE(file.resize(LargestCsvFile + 1)); // sparse: no disk is filled
    file.close();
    const struct {
        QString path;
        QString error;
    } cases[] = {
        {pipe, pipe + " could not be read: it is a pipe, not a regular file."},
        {"/dev/zero", "/dev/zero could not be read: it is a device, not a regular file."},
        {huge, huge + " could not be read: it is larger than 64 MB."},
    };
    for (const auto& c : cases) {
        const CsvChannels read = readChannelsCsvFile(c.path);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.rows.isEmpty());
    }
}

TEST(ChannelCsv, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("list.csv");
    ASSERT_TRUE(writeChannelsCsvFile(path, "first").ok);
    // The folder "missing" is not created, so there is nowhere to put the file and the write has
    // to fail.
    const SaveResult failed = writeChannelsCsvFile(folder.filePath("missing/list.csv"), "x");
    EXPECT_FALSE(failed.ok);
    // Just the start of the message is compared; the reason after the colon is left open.
    EXPECT_TRUE(failed.error.startsWith(QStringLiteral("The channel list could not be written to %1: ")
                                            .arg(folder.filePath("missing/list.csv"))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("first"));
}

} // namespace
} // namespace scanwright

namespace scanwright {
namespace {

// A copy of rows of the list holds the selected channels as the export writes them, as CSV and as tab-
// separated text, and either pastes back as the same channels from the row pasted at.
TEST(ChannelPaste, ACopyPastesBackAsTheSameChannelsFromTheRowPastedAt) {
    ChannelTable table;
    table[3] = channel(FieldValue::text("003"), "01554750", "KNFX612", "County dispatch, east");
    table[4] = channel(FieldValue::text("004"), "00000000", "EMPTY");
    table[5] = channel(FieldValue::number(5), "04625625", "", "FRS \"1\"");
    table[6] = channel(FieldValue::number(6), "04625750");
    // The slots are given in reverse, yet the copy comes out in channel order. Slot 4 has a zero
    // frequency and is left out without an entry in skipped, and slot 6 is not selected, so two
    // channels remain.
    const ChannelsCopy copied = copyChannels(table, {5, 4, 3});
    EXPECT_EQ(copied.channels, 2);
    EXPECT_EQ(copied.skipped, QStringList());
    EXPECT_EQ(copied.csv,
              QString::fromUtf8(Header) +
                  "3,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,\"County dispatch, "
                  "east\",,,,,1,TF,DF\r\n"
                  "5,,462.562500,,0.000000,,88.5,88.5,023,NN,FM,6.25,,\"FRS \"\"1\"\"\",,,,,1,TF,DF\r\n");
    // Fields are quoted for the separator in use: the comma in the comment needs no quotes between
    // tabs, while the double quotes in the other comment are still doubled. Replacing the commas
    // of Header is enough for the first line because no heading contains one.
    EXPECT_EQ(copied.tabbed,
              QString::fromUtf8(Header).replace(u',', u'\t') +
                  "3\tKNFX612\t155.475000\t\t0.000000\t\t88.5\t88.5\t023\tNN\tFM\t5.00\t\tCounty "
                  "dispatch, east\t\t\t\t\t1\tTF\tDF\r\n"
                  "5\t\t462.562500\t\t0.000000\t\t88.5\t88.5\t023\tNN\tFM\t6.25\t\t\"FRS "
                  "\"\"1\"\"\"\t\t\t\t\t1\tTF\tDF\r\n");
    for (const QString& text : {copied.csv, copied.tabbed}) {
        // The two rows land on 20 and 21 in place of their own 3 and 5. Bank, trunk and delay come
        // along because the copied text has those columns.
        const CsvChannels pasted = readPastedChannels(text, 20);
        EXPECT_EQ(pasted.error, QString());
        EXPECT_EQ(pasted.problems, QStringList());
        EXPECT_EQ(pasted.changes, QStringList({"Line 3: The comment \"FRS \"1\"\" became \"FRS '1'\"."}));
        EXPECT_EQ(pasted.rows,
                  QList<CsvChannel>({{2, 20, "01554750", "KNFX612", "County dispatch, east", 1, "TF", "DF"},
                                     {3, 21, "04625625", "", "FRS '1'", 1, "TF", "DF"}}));
    }
}

// One clipboard text with what reading it must give. The source is words for the failure trace,
// and an empty error means the text was accepted as a list, even if some of its rows are refused.
struct PasteCase {
    const char* source;
    QString text;
    int at; // the channel of the row pasted at
    QList<CsvChannel> rows;
    QStringList problems;
    QString error;
};

// What other programs put on the clipboard: with a header in any column order, or without one in the
// export's columns, comma- or tab-separated; rows that cannot be used are listed by their line.
TEST(ChannelPaste, TakesTheClipboardOfSpreadsheetsAndOtherProgrammers) {
    const std::vector<PasteCase> cases = {
        {"a spreadsheet's cells with their headings",
         "Comment\tFrequency\tName\r\nCounty\t155.475\tKNFX612\r\n\"Two\ttabs\"\t462.5625\tFRS\r\n",
         7,
         {{2, 7, "01554750", "KNFX612", "County"}, {3, 8, "04625625", "FRS", "Two tabs"}},
         {},
         {}},
        {"a spreadsheet's cells without headings, in the export's columns",
         "1\tKNFX612\t155.475\r\n2\tWX\t162.55\t\t\t\t\t\t\t\t\t\t\tWeather\r\n",
         7,
         {{1, 7, "01554750", "KNFX612", ""}, {2, 8, "01625500", "WX", "Weather"}},
         {},
         {}},
        {"the other programmer's rows without their header",
         "0,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County,,,,\n"
         "1,,,,0.000000,,88.5,88.5,023,NN,FM,5.00,,,,,,\n"
         "2,WX,162.550000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,Weather,,,,\n",
         7,
         {{1, 7, "01554750", "KNFX612", "County"}, {3, 9, "01625500", "WX", "Weather"}},
         {"Line 2: No frequency."},
         {}},
        {"rows that cannot be used, and rows past channel 1000",
         "Location,Frequency,Name\n1,abc,G\n2,1400,HI\n3,462.5625,A\n4,462.575,B\n",
         998,
         {withoutComment({4, 1000, "04625625", "A", ""})},
         {"Line 2: \"abc\" is not a frequency in MHz.",
          "Line 3: 1400.000000 MHz is outside what the radio receives (25 to 1300 MHz).",
          "Line 5: There is no channel 1001 for this row."},
         {}},
        {"nothing but a header",
         "Location,Name,Frequency\r\n",
         1,
         {},
         {},
         "The clipboard holds no channels, only the names of columns."},
        {"nothing", "\r\n\r\n", 1, {}, {}, "The clipboard holds no channels."},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.source);
        // The rows go in text order from c.at, so a Location of 0, as the other programmer writes
        // it, does no harm here.
        const CsvChannels pasted = readPastedChannels(c.text, c.at);
        EXPECT_EQ(pasted.error, c.error);
        EXPECT_EQ(pasted.problems, c.problems);
        EXPECT_EQ(pasted.rows, c.rows);
    }
}

} // namespace
} // namespace scanwright
