/*
 * Exercises storing one channel from the editor's text fields at two levels: updateChannelEntry
 * called directly on a Database in a temporary folder, and the same entry made through the main
 * window's fields and Update button. The direct tests compare the returned ChannelEntryResult
 * first and then what the database holds. Refusals in the table-driven tests are checked against a
 * snapshot of all records taken before the call. The window tests read the outcome from the status
 * bar, the editor's fields and the controller's database.
 */
#include "app/caption_button.h"
#include "app/channel_entry.h"
#include "app/clock_status_bar.h"
#include "app/list_editing.h"
#include "app/main_window.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace scanwright;

namespace {

// The row is the grid's own number, in which slot 7 is row 7. The Qt index of the same row is one
// less, which is why the window tests below subtract one.
QStringList listRow(const GridModel& grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid.columns(); ++column)
        cells << grid.cell(row, column);
    return cells;
}

// Slot 0 is copied along with slots 1 to Slots, so the snapshot has Slots + 1 records and a stray
// write to slot 0 shows up as a difference too.
std::vector<ChannelRecord> allChannels(const Database& db) {
    std::vector<ChannelRecord> records;
    for (int slot = 0; slot <= ChannelTable::Slots; ++slot)
        records.push_back(db.channels[slot]);
    return records;
}

// Whether stored is nullptr decides which half of a case is read: rounding counts only for an
// accepted text, refusal only for a refused one.
struct FrequencyEntryCase {
    const char* typed;
    const char* stored;   // slot 7's frequency afterwards; nullptr when refused
    const char* rounding; // what the status bar is told after an Update that went through
    const char* refusal;
};

const QString EmptyChan = QStringLiteral(
    "Chan: is empty. Type the channel's number (1 to 1000), or click the row of an empty channel, then "
    "press Update.");

// Starts with the full stop because it is appended to the refusals in the table, which end without
// one.
const QString tryAgain =
    QStringLiteral(". Type megahertz like 462.5625 or the radio's eight digits like 04625625.");

// The eight digits are megahertz times 10000, padded with zeros on the left: 46.61 gives 466100
// and so 00466100. 155.12345 gives 1551234.5, which is rounded up to 01551235 and reported. Eight
// digits typed directly are read the same way backwards, so 00100000 means 10 MHz and is refused
// as out of range.
const FrequencyEntryCase entryCases[] = {
    {"155.1234", "01551234", "", ""},
    {"462.5625", "04625625", "", ""},
    {" 46.61 ", "00466100", "", ""},
    {"01551234", "01551234", "", ""},
    {"", "", "", ""},
    {"155.12345", "01551235",
     "155.12345 MHz was rounded to 155.1235 MHz, the radio's nearest step of 100 Hz.", ""},
    {"hello", nullptr, "", "Frequency: \"hello\" is not a frequency in MHz"},
    {"155,1234", nullptr, "", "Frequency: \"155,1234\" is not a frequency in MHz"},
    {"24.9", nullptr, "", "Frequency: 24.900000 MHz is outside what the radio receives (25 to 1300 MHz)"},
    {"1500", nullptr, "", "Frequency: 1500.000000 MHz is outside what the radio receives (25 to 1300 MHz)"},
    {"00100000", nullptr, "", "Frequency: 10.000000 MHz is outside what the radio receives (25 to 1300 MHz)"},
};

TEST(ChannelEntry, TheFrequencyFieldTakesMegahertzOrTheRadiosDigits) {
    for (const FrequencyEntryCase& c : entryCases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir folder;
        // The folder is declared before the database, so it is removed only after the database has
        // been destroyed.
        Database db(folder.path());
        db.layoutChannelGrid();
        const std::vector<ChannelRecord> before = allChannels(db);
        const QStringList rowBefore = listRow(db.channelGrid, 7);

        // The fields are number, bank, frequency, call sign, type and description. No shown slot
        // is passed, so the typed 7 alone picks the slot.
        const ChannelEntryResult result =
            updateChannelEntry(db, {"7", "1", QString::fromLatin1(c.typed), "KAB123", "TF", "Fire"});

        // This tests the pointer and not the text, so a case that is accepted with an empty text
        // still belongs in this branch.
        if (c.stored) {
            EXPECT_EQ(result, (ChannelEntryResult{{true, {}}, QString::fromLatin1(c.rounding)}));
            EXPECT_EQ(db.channels[7].frequency, FieldValue::text(QString::fromLatin1(c.stored)));
            // The columns are record, channel, bank, frequency, call sign, type, delay and
            // description. The editor's fields carry no delay, so the seventh column has no typed
            // value to show.
            EXPECT_EQ(listRow(db.channelGrid, 7), (QStringList{"7", "7", "1", QString::fromLatin1(c.stored),
                                                               "KAB123", "TF", "", "Fire"}));
        } else {
            EXPECT_EQ(result, (ChannelEntryResult{{false, QString::fromLatin1(c.refusal) + tryAgain}, {}}));
            // All slots are compared and not just slot 7, so a refused entry cannot have landed in
            // another slot unnoticed.
            EXPECT_EQ(allChannels(db), before);
            EXPECT_EQ(listRow(db.channelGrid, 7), rowBefore);
            EXPECT_FALSE(db.channelsModified());
        }
    }
}

TEST(ChannelEntry, AChannelFieldThatNamesNoChannelIsToldBeforeTheFrequency) {
    QTemporaryDir folder;
    Database db(folder.path());
    // Both the number and the frequency are wrong here, so the single message that comes back
    // shows which of them is checked first.
    EXPECT_EQ(
        updateChannelEntry(db, {"1001", "", "hello", "", "TN", ""}),
        (ChannelEntryResult{{false, "There is no channel 1001. Type a whole number from 1 to 1000."}, {}}));
    EXPECT_EQ(updateChannelEntry(db, {"", "", "hello", "", "TN", ""}),
              (ChannelEntryResult{{false, EmptyChan}, {}}));
    EXPECT_FALSE(db.channelsModified());
}

// Chan: left empty on an empty slot: the slot takes its own number, its bank, "TF" and "DF", as a paste
// gives them. Without a slot shown, or on a slot that holds a channel, Update says what to do.
TEST(ChannelEntry, AnEmptyChanOnAnEmptySlotTakesTheSlotsNumberAndBank) {
    // Goes into slot 60. It has a number of its own, so an empty Chan: on that slot must be
    // refused and not overwrite it.
    const ChannelRecord held{FieldValue::number(60),
                             FieldValue::number(2),
                             FieldValue::text("04625625"),
                             {},
                             FieldValue::text("TF"),
                             FieldValue::text("DF"),
                             FieldValue::text("held"),
                             {},
                             {},
                             {}};
    // Goes into slot 7 with a frequency and flags but no number. Such a slot still accepts an
    // empty Chan:, and its DN has to survive where a wholly empty slot would get DF.
    const ChannelRecord numberless{{},
                                   FieldValue::number(7),
                                   FieldValue::text("04625625"),
                                   {},
                                   FieldValue::text("TN"),
                                   FieldValue::text("DN"),
                                   {},
                                   {},
                                   {},
                                   {}};
    const struct {
        const char* name;
        std::optional<int> shown;
        ChannelEditorFields fields;
        // The third member is the number the slot took, such as 120 in the first case. Refused
        // cases leave it at its default.
        ChannelEntryResult result;
        // The banks worked out from the slot fit fifty channels to a bank: (120 - 1) / 50 + 1 is
        // 3, and (1000 - 1) / 50 + 1 is 20.
        std::optional<QStringList> row; // the list's row of the shown slot afterwards; nothing when refused
        // A bank typed in the editor is saved as quoted text, as for slot 7, while one worked out
        // from the slot is saved as a bare number, as for slots 120 and 1000.
        QByteArray line;                // the channel file's line for it
    } cases[] = {
        {"an empty slot",
         120,
         {"", "", "462.5625", "KAB123", "", "Fire"},
         {{true, {}}, {}, 120},
         QStringList{"120", "120", "3", "04625625", "KAB123", "TF", "DF", "Fire"},
         "\"120\",3,\"04625625\",\"KAB123\",\"TF\",\"DF\",\"Fire\",,,"},
        {"an empty slot with a type chosen and a rounding",
         1000,
         {" ", "", "155.12345", "", "TN", ""},
         {{true, {}}, "155.12345 MHz was rounded to 155.1235 MHz, the radio's nearest step of 100 Hz.", 1000},
         QStringList{"1000", "1000", "20", "01551235", "", "TN", "DF", ""},
         "\"1000\",20,\"01551235\",\"\",\"TN\",\"DF\",\"\",,,"},
        {"a slot with a frequency but no number keeps its flags",
         7,
         {"", "7", "462.5625", "", "TN", ""},
         {{true, {}}, {}, 7},
         QStringList{"7", "7", "7", "04625625", "", "TN", "DN", ""},
         "\"7\",\"7\",\"04625625\",\"\",\"TN\",\"DN\",\"\",,,"},
        {"no slot shown", std::nullopt, {"", "", "462.5625", "", "", ""}, {{false, EmptyChan}, {}}, {}, {}},
        {"a slot that holds a channel",
         60,
         {"", "2", "462.5625", "", "TF", ""},
         {{false, EmptyChan}, {}},
         {},
         {}},
        {"slot 0", 0, {"", "", "462.5625", "", "", ""}, {{false, EmptyChan}, {}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        Database db(folder.path());
        db.layoutChannelGrid();
        db.setChannelGridHeadings();
        db.setChannel(60, held, QStringLiteral("60"));
        db.setChannel(7, numberless, QString());
        // Taken after both slots are set, so a refused case must leave channel 60 and the
        // numberless slot 7 just as they were put in.
        const std::vector<ChannelRecord> before = allChannels(db);

        EXPECT_EQ(updateChannelEntry(db, c.fields, c.shown), c.result);
        // Refused cases stop here. One of them has no shown slot, so *c.shown below must not be
        // reached for it.
        if (!c.row) {
            EXPECT_EQ(allChannels(db), before);
            continue;
        }
        EXPECT_EQ(listRow(db.channelGrid, *c.shown), *c.row);
        ASSERT_TRUE(db.saveChannelFile().ok);
        // The line ends on both sides make this match a whole line and not part of a longer one.
        // The file's first line has none before it and could not be matched this way.
        EXPECT_TRUE(readBytes(folder.filePath("Pro2052.scb")).contains("\r\n" + c.line + "\r\n"))
            << readBytes(folder.filePath("Pro2052.scb")).toStdString();
    }
}

// In the window: a click on an empty row, a frequency typed and Update; the editor then shows the channel.
TEST(ChannelEntry, UpdateOnAnEmptyRowWithChanEmptyStoresTheChannelAndSaysSo) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    w.show();
    const Database& db = program.controller->database();
    // Slot 51 is the first of bank 2, and column 3 is the frequency.
    const QModelIndex row = db.channelGrid.index(51 - 1, 3);
    // The click goes to a position in the viewport, so the row has to be scrolled into view before
    // visualRect is asked for its place.
    channelGrid(w)->scrollTo(row);
    QTest::mouseClick(channelGrid(w)->viewport(), Qt::LeftButton, {},
                      channelGrid(w)->visualRect(row).center());
    EXPECT_EQ(channelNumberField(w)->text(), "");
    channelFrequencyField(w)->setText("462.5625");
    updateChannelButton(w)->click();
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), "Chan: was empty: stored as channel 51 in bank 2.");
    EXPECT_EQ(channelNumberField(w)->text(), "51");
    EXPECT_EQ(channelBankField(w)->text(), "2");
    EXPECT_EQ(db.channels[51].frequency, FieldValue::text("04625625"));
    EXPECT_EQ(program.controller->listEditing().undoAction->text(), "&Undo Update of channel 51");

    // The first Update has filled slot 51, so the same empty Chan: on the same row is now refused.
    channelNumberField(w)->clear();
    updateChannelButton(w)->click();
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), EmptyChan);
}

// A file written by hand keeps what it holds; the list says which frequencies cannot go to the radio.
TEST(ChannelEntry, TheListMarksFrequenciesTheRadioCannotTake) {
    ProgramOnFakeLine program;
    // Has to be written before loadMainWindow, which reads it. The rows are one good frequency,
    // one in megahertz, one without a frequency and one out of range.
    writeBytes(program.path("Pro2052.scb"), "1,1,\"04625625\",\"\",\"TF\",\"DF\",\"good\",0,0,0\r\n"
                                            "2,1,\"155.1234\",\"\",\"TF\",\"DF\",\"typed\",0,0,0\r\n"
                                            "3,1,\"\",\"\",\"TF\",\"DF\",\"empty\",0,0,0\r\n"
                                            "4,1,\"00100000\",\"\",\"TF\",\"DF\",\"low\",0,0,0\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    const GridModel& list = program.controller->database().channelGrid;
    ASSERT_EQ(list.cell(2, 3), "155.1234");

    // Takes the list's row number counted from 1. A role without a mark comes back as an invalid
    // QVariant, which the checks below rely on.
    const auto marks = [&list](int row, int column, int role) {
        return list.index(row - 1, column).data(role);
    };
    EXPECT_EQ(marks(2, 3, Qt::DisplayRole).toString(), "155.1234");
    EXPECT_EQ(
        marks(2, 3, Qt::ToolTipRole).toString(),
        "Not a frequency the radio takes: \"155.1234\" is not the radio's eight digits of a frequency. The "
        "upload leaves this channel out until the channel editor gives it one.");
    EXPECT_EQ(marks(2, 3, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(marks(4, 3, Qt::ToolTipRole).toString(),
              "Not a frequency the radio takes: 10.000000 MHz is outside what the radio receives (25 to 1300 "
              "MHz). The upload leaves this channel out until the channel editor gives it one.");
    // Row 3 has no frequency at all, and that is not marked as a wrong one.
    for (const int row : {1, 3}) {
        EXPECT_FALSE(marks(row, 3, Qt::ToolTipRole).isValid()) << row;
        EXPECT_FALSE(marks(row, 3, Qt::ForegroundRole).isValid()) << row;
    }
    // Same row as a marked frequency, but the description column: the mark belongs to the one cell
    // and not to the row.
    EXPECT_FALSE(marks(2, 7, Qt::ToolTipRole).isValid());
}

TEST(ChannelEntry, UpdateInTheWindowStoresTheDigitsAndSaysHowItRounded) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    MainWindow& w = program.window();
    const Database& db = program.controller->database();
    channelNumberField(w)->setText("9");
    channelFrequencyField(w)->setText("155.12345");
    updateChannelButton(w)->click();
    EXPECT_EQ(db.channels[9].frequency, FieldValue::text("01551235"));
    EXPECT_EQ(clockStatusBar(w)->currentMessage(),
              "155.12345 MHz was rounded to 155.1235 MHz, the radio's nearest step of 100 Hz.");
    // Index row 8 is channel 9. The rounded digits are a valid frequency, so the list must not
    // mark them.
    EXPECT_FALSE(db.channelGrid.index(8, 3).data(Qt::ToolTipRole).isValid());

    // A refused text leaves the digits from the first Update in the slot, and its message replaces
    // the one about rounding.
    channelFrequencyField(w)->setText("hello");
    updateChannelButton(w)->click();
    EXPECT_EQ(db.channels[9].frequency, FieldValue::text("01551235"));
    EXPECT_EQ(clockStatusBar(w)->currentMessage(),
              "Frequency: \"hello\" is not a frequency in MHz" + tryAgain);
}

} // namespace
