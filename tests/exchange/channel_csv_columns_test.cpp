/*
 * Checks the exchange of channels as CSV in both directions, mostly through readChannelsCsv or
 * readPastedChannels, whose rows importChannels then puts into a Database. Reading keeps its
 * findings apart: problems for rows that could not be used, changes for values that were not taken
 * over as given. Values a row leaves unset pass through the import without touching what the slot
 * holds. The export is read back by the program's own reader and by a small one here that knows
 * only the columns in PeerColumns.
 */
#include "exchange/channel_csv.h"

#include "db/data_files.h"
#include "exchange/csv_text.h"
#include "support/printers.h"

#include <QHash>

#include <algorithm>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// SCANWRIGHT_FIXTURES has to be a string literal, as it is joined with the rest of the path when
// compiling.
const QString Samples = QStringLiteral(SCANWRIGHT_FIXTURES "/../../samples");

// The columns the other radio programming tools know, which their reader keeps by name.
const QStringList PeerColumns =
    QStringLiteral(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
        "TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE")
        .split(u',');

// A reader as theirs works: it finds the columns it knows by their names in the header and takes each
// row's values from those, passing over any other column.
QList<QHash<QString, QString>> readKnownColumns(const QByteArray& bytes) {
    const QList<CsvRecord> records = parseCsv(QString::fromUtf8(bytes));
    QList<QHash<QString, QString>> rows;
    if (records.isEmpty())
        return rows;
    // Columns are looked up by name, so their order does not matter, and Bank, Trunk and Delay
    // never get a key.
    QHash<QString, qsizetype> columnOf;
    for (qsizetype column = 0; column < records[0].fields.size(); ++column)
        if (PeerColumns.contains(records[0].fields[column]))
            columnOf.insert(records[0].fields[column], column);
    for (qsizetype at = 1; at < records.size(); ++at) {
        QHash<QString, QString> row;
        // QList::value gives an empty string past the end, so a row shorter than the header still
        // gets a key for each known column.
        for (auto known = columnOf.cbegin(); known != columnOf.cend(); ++known)
            row.insert(known.key(), records[at].fields.value(known.value()));
        rows << row;
    }
    return rows;
}

// The sample channel list, loaded into table and grid. Tests assert loaded before they use the
// channels, since a constructor cannot report a failed load.
struct SampleList : Database {
    SampleList()
        : Database(Samples) {
        layoutChannelGrid();
        // The scope is needed: Database has a member named loadChannelFile, which would hide the
        // free function that takes a path.
        loaded = scanwright::loadChannelFile(Samples + QStringLiteral("/Pro2052.scb"), channels, channelGrid);
    }
    LoadResult loaded;
};

// A database as a new file starts out: its channels have bank 1, trunk TF and delay DF until an
// import says otherwise.
struct NewFile : Database {
    NewFile() {
        layoutChannelGrid();
        resetChannelTable();
    }
};

// Export, then import into a new file: every sample channel comes back as the channel file held it,
// bank, trunk and delay flags included.
TEST(ChannelCsvColumns, TheSampleChannelsComeBackWholeIntoANewFile) {
    const SampleList sample;
    ASSERT_TRUE(sample.loaded);
    const CsvExport exported = exportChannelsCsv(sample.channels);
    EXPECT_EQ(exported.channels, 85);
    const CsvChannels read = readChannelsCsv(exported.bytes);
    EXPECT_EQ(read.problems, QStringList());
    EXPECT_EQ(read.changes, QStringList());
    NewFile imported;
    importChannels(read.rows, imported);
    int whole = 0;
    int withFlags = 0;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& original = sample.channels[slot];
        // Slots with an empty or all-zero frequency are not compared, as they hold no channel to
        // export.
        if (original.frequency.toText().isEmpty() || original.frequency.toText() == "00000000")
            continue;
        EXPECT_EQ(imported.channels[slot], original) << "slot " << slot;
        whole += imported.channels[slot] == original;
        withFlags += original.trunk.toText() == "TN" || original.delay.toText() == "DN";
    }
    // Without these totals the test would pass even if the loop had skipped each slot. 85 matches
    // the number of channels exported, and 17 shows that records with TN or DN were really among
    // them.
    EXPECT_EQ(whole, 85);
    EXPECT_EQ(withFlags, 17);
}

TEST(ChannelCsvColumns, AReaderThatKeepsTheColumnsItKnowsReadsTheExportAsBefore) {
    const SampleList sample;
    ASSERT_TRUE(sample.loaded);
    const QByteArray exported = exportChannelsCsv(sample.channels).bytes;
    // Bank, Trunk and Delay come after the columns the other tools know, so these keep their usual
    // places at the front.
    ASSERT_TRUE(
        exported.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                            "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Bank,"
                            "Trunk,Delay\r\n"));
    // The channel file writes 154.28 MHz as 01542800, megahertz with four decimals and no point.
    // The CSV has the point and six decimals.
    ASSERT_TRUE(exported.contains("\r\n51,KNEC790,154.280000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,Fire "
                                  "dispatch,,,,,2,TF,DN\r\n"));
    const QList<QHash<QString, QString>> rows = readKnownColumns(exported);
    ASSERT_EQ(rows.size(), 85);
    const QHash<QString, QString> expected = {{"Location", "51"},
                                              {"Name", "KNEC790"},
                                              {"Frequency", "154.280000"},
                                              {"Duplex", ""},
                                              {"Offset", "0.000000"},
                                              {"Tone", ""},
                                              {"rToneFreq", "88.5"},
                                              {"cToneFreq", "88.5"},
                                              {"DtcsCode", "023"},
                                              {"DtcsPolarity", "NN"},
                                              {"Mode", "FM"},
                                              {"TStep", "5.00"},
                                              {"Skip", ""},
                                              {"Comment", "Fire dispatch"},
                                              {"URCALL", ""},
                                              {"RPT1CALL", ""},
                                              {"RPT2CALL", ""},
                                              {"DVCODE", ""}};
    const auto fire =
        std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row["Location"] == "51"; });
    // Stops the test here if channel 51 is not found, since the next line reads through the
    // iterator.
    ASSERT_NE(fire, rows.end());
    EXPECT_EQ(*fire, expected);
    for (const auto& row : rows) {
        // A row has one key for each known column of the header, so a full count means that none
        // of the 18 is missing there.
        EXPECT_EQ(row.size(), PeerColumns.size());
        EXPECT_TRUE(row.value("Mode") == "FM" || row.value("Mode") == "AM")
            << row.value("Location").toStdString();
    }
}

// Each kind of setting the radio does not keep is listed once, with the rows that set it.
TEST(ChannelCsvColumns, WhatTheRadioDoesNotKeepIsListedOnceForEachKind) {
    const QByteArray list = "Location,Name,Frequency,Duplex,Offset,Tone,Mode,Skip\n"
                            "1,A,462.5625,,0.000000,,NFM,\n"
                            "2,B,121.5,,0,,AM,\n"
                            "3,C,121.6,,0,,FM,\n"
                            "4,D,146.94,-,0.600000,Tone,FM,\n"
                            "5,E,147.27,+,0.600000,TSQL,FM,S\n"
                            "6,F,446.0,split,441.0,DTCS,fm,\n"
                            "7,G,162.55,,0,,WFM,P\n"
                            "8,H,155.475,off,0,,FM,\n";
    const CsvChannels read = readChannelsCsv(list);
    EXPECT_EQ(read.problems, QStringList());
    EXPECT_EQ(read.rows.size(), 8);
    // The rows are gathered under one entry for each kind. Neighbouring lines are drawn together
    // as 5-7, while separate ones are listed singly, as in 6, 8.
    EXPECT_EQ(
        read.changes,
        QStringList({"Mode (lines 2, 4, 8): the radio receives AM from 108 to 137 MHz and FM elsewhere, "
                     "whatever the list's Mode says.",
                     "Duplex and Offset (lines 5-7): the radio only receives: the receive frequency is "
                     "kept, the Duplex and Offset are not.",
                     "Tone and DTCS (lines 5-7): the radio has no tone or DTCS squelch: the channels open "
                     "to any signal.",
                     "Skip (lines 6, 8): the channel file keeps no Skip: lock such channels out on the "
                     "radio."}));
    // The 146.94 stays as given. Applying the offset of -0.6 would have led to 01463400.
    EXPECT_EQ(read.rows[3].frequency, QStringLiteral("01469400")) << "the receive frequency";
}

TEST(ChannelCsvColumns, BankTrunkAndDelayAreTakenWhenTheRowFillsThemWithWhatTheFileKeeps) {
    const QByteArray list = "Location,Frequency,Bank,Trunk,Delay\n"
                            "1,462.5625,7,tn,DN\n"
                            "2,462.5875,,,\n"
                            "3,462.6125,21,yes,D\n";
    const CsvChannels read = readChannelsCsv(list);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[0].bank, 7);
    EXPECT_EQ(read.rows[0].trunk, QStringLiteral("TN"));
    EXPECT_EQ(read.rows[0].delay, QStringLiteral("DN"));
    for (const int row : {1, 2}) {
        EXPECT_EQ(read.rows[row].bank, std::nullopt);
        EXPECT_EQ(read.rows[row].trunk, QString());
        EXPECT_EQ(read.rows[row].delay, QString());
    }
    EXPECT_EQ(read.changes,
              QStringList({"Line 4: The bank \"21\" is not a bank from 1 to 20: the slot's own was kept; the "
                           "trunk flag \"yes\" is neither TN nor TF: the slot's own was kept; the delay flag "
                           "\"D\" is neither DN nor DF: the slot's own was kept."}));

    NewFile imported;
    importChannels(read.rows, imported);
    EXPECT_EQ(imported.channels[1].bank, FieldValue::number(7));
    EXPECT_EQ(imported.channels[1].trunk, FieldValue::text("TN"));
    EXPECT_EQ(imported.channels[1].delay, FieldValue::text("DN"));
    // Unset values leave the slot as it was, here with the bank and flags of a new file.
    for (const int slot : {2, 3}) {
        EXPECT_EQ(imported.channels[slot].bank, FieldValue::number(1));
        EXPECT_EQ(imported.channels[slot].trunk, FieldValue::text("TF"));
        EXPECT_EQ(imported.channels[slot].delay, FieldValue::text("DF"));
    }
}

TEST(ChannelCsvColumns, ASemicolonSeparatedListIsReadWithItsDecimalCommas) {
    // With semicolons between the fields, 155,475000 is a decimal comma and reads as 155.475 MHz,
    // while the comma in the comment stays text. The second row shows that a decimal point is
    // accepted as well and that a quoted semicolon does not split the name.
    const QByteArray list = "Location;Name;Frequency;Comment\r\n"
                            "1;KNFX612;155,475000;County dispatch, north\r\n"
                            "2;\"A;B\";462.5625;\r\n";
    const CsvChannels read = readChannelsCsv(list);
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(read.problems, QStringList());
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0].frequency, QStringLiteral("01554750"));
    EXPECT_EQ(read.rows[0].name, QStringLiteral("KNFX612"));
    EXPECT_EQ(read.rows[0].comment, QStringLiteral("County dispatch, north"));
    EXPECT_EQ(read.rows[1].name, QStringLiteral("A;B"));
    EXPECT_EQ(read.rows[1].frequency, QStringLiteral("04625625"));
    // A comma-separated list whose names hold a semicolon stays comma-separated.
    const CsvChannels commas = readChannelsCsv("Location,Name;Alias,Frequency\n1,X;Y,462.5625\n");
    ASSERT_EQ(commas.rows.size(), 1);
    EXPECT_EQ(commas.rows[0].frequency, QStringLiteral("04625625"));
}

TEST(ChannelCsvColumns, RowsAtLocationZeroAreCountedForTheWayOut) {
    const QByteArray list = "Location,Frequency\n0,462.5625\n1,462.5875\n00,462.6125\n-1,462.6375\n";
    // Both 0 and 00 count as location zero. The -1 is not counted but gives no row either, so
    // location 1 is the only one left.
    const CsvChannels read = readChannelsCsv(list);
    EXPECT_EQ(read.rowsAtLocationZero, 2);
    EXPECT_EQ(read.rows.size(), 1);
    // With 1 as the second argument the locations no longer rule a row out: all four are taken,
    // the one at -1 included, and none is counted as zero.
    const CsvChannels placed = readChannelsCsv(list, 1);
    EXPECT_EQ(placed.rowsAtLocationZero, 0);
    EXPECT_EQ(placed.rows.size(), 4);
}

// What people copy from other lists: a lone column of frequencies changes the frequencies alone; rows
// that start with a frequency are Frequency, Name, Comment; rows too short for the export's columns say
// which columns were expected.
TEST(ChannelPasteForms, FrequenciesFirstOrAloneAndTheColumnsExpected) {
    // The second argument is the slot of the first pasted row, and the rows after it take the
    // following slots, here 7 and 8.
    const CsvChannels lone = readPastedChannels("462.5625\r\n155.475\r\n", 7);
    EXPECT_EQ(lone.problems, QStringList());
    ASSERT_EQ(lone.rows.size(), 2);
    EXPECT_EQ(lone.rows[0].location, 7);
    EXPECT_EQ(lone.rows[0].frequency, QStringLiteral("04625625"));
    EXPECT_EQ(lone.rows[1].location, 8);
    EXPECT_EQ(lone.rows[1].frequency, QStringLiteral("01554750"));
    // The flag tells importChannels that the row speaks for the frequency alone, so its empty name
    // and comment must not overwrite those of the channel.
    EXPECT_TRUE(lone.rows[0].onlyFrequency && lone.rows[1].onlyFrequency);

    // Commas and tabs must give the same rows. The second row ends after the name, which is
    // allowed, and onlyFrequency stays false because names came along.
    for (const QString& text : {QStringLiteral("462.5625,FRS 1,Family\n155.475,KNFX612\n"),
                                QStringLiteral("462.5625\tFRS 1\tFamily\r\n155.475\tKNFX612\r\n")}) {
        const CsvChannels rows = readPastedChannels(text, 3);
        EXPECT_EQ(rows.problems, QStringList());
        ASSERT_EQ(rows.rows.size(), 2);
        EXPECT_EQ(rows.rows[0].frequency, QStringLiteral("04625625"));
        EXPECT_EQ(rows.rows[0].name, QStringLiteral("FRS 1"));
        EXPECT_EQ(rows.rows[0].comment, QStringLiteral("Family"));
        EXPECT_EQ(rows.rows[1].location, 4);
        EXPECT_EQ(rows.rows[1].name, QStringLiteral("KNFX612"));
        EXPECT_FALSE(rows.rows[0].onlyFrequency);
    }

    // The first row starts with a text and has no third column, so it is read in the export's
    // order and found to lack a frequency. The reminder of the expected columns follows as an
    // entry of its own. The second row starts with a plain 12, fits the export's order and is
    // still delivered, with its frequency taken from the third column.
    const CsvChannels misread = readPastedChannels("KNFX612,155.475\n12,WX,162.55\n", 1);
    EXPECT_EQ(
        misread.problems,
        QStringList({"Line 1: No frequency.",
                     "Without a header the columns are Location, Name, Frequency, ..., as Export CSV writes "
                     "them, or Frequency, Name, Comment when a row starts with a frequency in MHz."}));
    ASSERT_EQ(misread.rows.size(), 1);
    EXPECT_EQ(misread.rows[0].frequency, QStringLiteral("01625500"));
}

TEST(ChannelPasteForms, ALoneColumnOfFrequenciesLeavesTheRestOfEachChannel) {
    NewFile list;
    // Starts from the new file's own record, so the fields not set below hold what a real channel
    // there would hold.
    ChannelRecord held = list.channels[7];
    held.frequency = FieldValue::text("01554750");
    held.callSign = FieldValue::text("KNFX612");
    held.description = FieldValue::text("County");
    held.bank = FieldValue::number(3);
    held.trunk = FieldValue::text("TN");
    held.delay = FieldValue::text("DN");
    list.setChannel(7, held);
    importChannels(readPastedChannels("462.5625\n462.5875\n", 7).rows, list);
    // Only the frequency may differ: call sign, description, bank and both flags have to survive
    // the import.
    ChannelRecord expected = held;
    expected.frequency = FieldValue::text("04625625");
    EXPECT_EQ(list.channels[7], expected);
    // The second pasted line lands in channel 8, which was never filled, and leaves its new-file
    // bank and trunk flag in place.
    EXPECT_EQ(list.channels[8].frequency, FieldValue::text("04625875"));
    EXPECT_EQ(list.channels[8].bank, FieldValue::number(1));
    EXPECT_EQ(list.channels[8].trunk, FieldValue::text("TF"));
}

} // namespace
} // namespace scanwright
