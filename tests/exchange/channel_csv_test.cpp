#include "exchange/channel_csv.h"

#include "db/printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scanwright {

inline void PrintTo(const CsvChannel& row, std::ostream* out) {
    *out << "{line " << row.line << ", location " << row.location << ", " << row.frequency.toStdString()
         << ", \"" << row.name.toStdString() << "\", \"" << row.comment.toStdString() << "\"}";
}

namespace {

const QByteArray Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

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
struct ChannelGrid : GridModel {
    ChannelGrid() { setSize(1001, 8); }
};

TEST(ChannelCsv, ExportWritesEveryChannelWithAFrequencyInChannelOrder) {
    ChannelTable table;
    table[1] = channel(FieldValue::number(1), "01554750", "KNFX612", "County dispatch");
    table[2] = channel(FieldValue::text("002"), "00000000", "EMPTY");
    table[3] = channel(FieldValue::text("003"), "", "EMPTY");
    table[5] = channel(FieldValue::text("005"), "01215000", "Tower, north", "Say \"again\"");
    table[6] = channel(FieldValue::text(""), "04625625", "NO CHANNEL");
    table[7] = channel(FieldValue::text("005"), "04625625", "TWICE");
    table[9] = channel(FieldValue::text("009"), "462.5625", "DISPLAY FORM");
    table[1000] = channel(FieldValue::text("000"), "12400000", "", "Top");
    table[4] = channel(FieldValue::text("004"), "04625625");

    const CsvExport csv = exportChannelsCsv(table);
    EXPECT_EQ(csv.bytes,
              Header + "1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,\r\n"
                       "4,,462.562500,,0.000000,,88.5,88.5,023,NN,FM,6.25,,,,,,\r\n"
                       "5,\"Tower, north\",121.500000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,"
                       "\"Say \"\"again\"\"\",,,,\r\n"
                       "1000,,1240.000000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,Top,,,,\r\n");
    EXPECT_EQ(csv.channels, 4);
    EXPECT_EQ(csv.skipped, QStringList({"Slot 6 (04625625) has no channel number.",
                                        "Slot 7 (04625625) names channel 5 as slot 5 does.",
                                        "Channel 9: \"462.5625\" is not a frequency in the radio's form."}));
}

TEST(ChannelCsv, ExportThenImportGivesTheSameChannels) {
    ChannelTable original;
    original[1] = channel(FieldValue::text("001"), "01554750", "KNFX612", "County dispatch");
    original[2] = channel(FieldValue::text("002"), "04625625", "GMRS, 1", "Comma, here; 'quoted' too");
    original[50] = channel(FieldValue::text("050"), "01215000", "", "Tower");
    original[999] = channel(FieldValue::text("999"), "08510125", "Trunk", "");
    original[1000] = channel(FieldValue::text("1000"), "13000000", "Top", "Edge");

    ChannelTable imported;
    ChannelGrid grid;
    const CsvChannels read = readChannelsCsv(exportChannelsCsv(original).bytes);
    EXPECT_EQ(read.problems, QStringList());
    EXPECT_EQ(read.error, QString());
    importChannels(read.rows, imported, grid);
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
                           "Short row,460.025\n";
    const CsvChannels read = readChannelsCsv(csv);
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(
        read.problems,
        QStringList({"Line 2: The name holds a double quote (\"), which the data files cannot store. Use an "
                     "apostrophe (') instead.",
                     "Line 3: No frequency.", "Line 4: Location \"1001\" is not a channel from 1 to 1000.",
                     "Line 5: Location \"0\" is not a channel from 1 to 1000.",
                     "Line 8: 1400.000000 MHz is outside what the radio receives (25 to 1300 MHz).",
                     "Line 9: 151.006250 MHz is finer than the radio can hold (steps of 100 Hz).",
                     "Line 10: \"abc\" is not a frequency in MHz.",
                     "Line 11: Location 13 is named again on line 12, which is used instead.",
                     "Line 13: The comment holds the character \"\xE2\x82\xAC\" (U+20AC), which the data "
                     "files cannot store. Remove it or use another character.",
                     "Line 14: Location \"\" is not a channel from 1 to 1000."}));
    EXPECT_EQ(read.rows, QList<CsvChannel>({{6, 9, "01625500", "WX", "Two\nlines, one row"},
                                            {12, 13, "04605000", "B", "Second"}}));
}

TEST(ChannelCsv, ImportKeepsWhatTheListDoesNotName) {
    ChannelTable table;
    table[7] = channel(FieldValue::number(7), "01000000", "OLD", "Old seven");
    table[7].extra1 = FieldValue::number(0);
    table[8] = channel(FieldValue::text("008"), "01000000", "KEEP", "Untouched");
    table[9] = channel(FieldValue::text("x"), "01000000", "BAD", "No channel number");
    ChannelGrid grid;
    importChannels({{2, 7, "01544300", "NEW", "New seven"}, {3, 9, "01625500", "WX", "Weather"}}, table,
                   grid);

    ChannelRecord seven = channel(FieldValue::number(7), "01544300", "NEW", "New seven");
    seven.extra1 = FieldValue::number(0);
    EXPECT_EQ(table[7], seven);
    EXPECT_EQ(table[8], channel(FieldValue::text("008"), "01000000", "KEEP", "Untouched"));
    EXPECT_EQ(table[9], channel(FieldValue::text("009"), "01625500", "WX", "Weather"));
    const QStringList row7{"7", "7", "1", "01544300", "NEW", "TF", "DF", "New seven"};
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(grid.cell(7, column), row7[column]) << column;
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

TEST(ChannelCsv, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("list.csv");
    ASSERT_TRUE(writeChannelsCsvFile(path, "first").ok);
    const SaveResult failed = writeChannelsCsvFile(folder.filePath("missing/list.csv"), "x");
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.startsWith(QStringLiteral("The channel list could not be written to %1: ")
                                            .arg(folder.filePath("missing/list.csv"))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("first"));
}

} // namespace
} // namespace scanwright
