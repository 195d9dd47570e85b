/*
 * Checks the printed channel report as lines of text grouped into pages. One group of tests looks
 * at which slots are listed and how they fall into pages of 50, reading the numbers back from the
 * first column; the others compare the header and the channel lines character by character. The
 * expected pages are built from plain number ranges, independently of the report code.
 */
#include "db/channel_report.h"

#include "db/data_store.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace scanwright {
namespace {

// The titles start at columns 0, 7, 14, 27, 35, 43 and 51, counted from zero, and the values in
// the channel lines start at the same places.
const QString titles = "Chan.  Bank   Freq.        Call.   Type    DEL     Desc.";
const QString rule(112, u'-');

QStringList header(const QString& firstLine) {
    return {firstLine, titles, rule};
}

// Slot n holds channel n; the listed in [first, last] are programmed, the others empty in the radio.
void program(ChannelTable& table, int first, int last) {
    // A first greater than last matches no slot, so (0, -1) and (2, 1) leave the whole table empty
    // in the radio.
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        table[slot].channel = FieldValue::number(slot);
        table[slot].frequency = FieldValue::text(slot >= first && slot <= last ? "04625925" : "00000000");
    }
}

// The listed listed on each page, read back from the channel column.
std::vector<std::vector<int>> listedSlots(const QList<QStringList>& pages) {
    std::vector<std::vector<int>> listed;
    for (const QStringList& page : pages) {
        listed.emplace_back();
        for (qsizetype line = 3; line < page.size(); ++line)
            listed.back().push_back(page[line].left(7).trimmed().toInt());
    }
    return listed;
}

std::vector<int> range(int first, int last) {
    std::vector<int> listed;
    for (int slot = first; slot <= last; ++slot)
        listed.push_back(slot);
    return listed;
}

// The last page takes what is left: 120 slots give 50, 50 and 20. An empty list gives no page
// here, whereas the report still prints one page with its header, so that case spells out its
// expected value.
std::vector<std::vector<int>> inPagesOf50(const std::vector<int>& listed) {
    std::vector<std::vector<int>> pages;
    for (std::size_t start = 0; start < listed.size(); start += 50)
        pages.emplace_back(listed.begin() + start, listed.begin() + std::min(start + 50, listed.size()));
    return pages;
}

std::vector<std::vector<int>> pagesOf50(int first, int last) {
    return inPagesOf50(range(first, last));
}

TEST(ChannelReportTest, PagesAndTheSlotsTheyList) {
    const struct {
        const char* name;
        std::function<void(Database&)> fill;
        std::vector<std::vector<int>> pages;
    } cases[] = {
        {"listed 1 to 120 programmed",
         [](Database& db) { program(db.channels, 1, 120); },
         {range(1, 50), range(51, 100), range(101, 120)}},
        {"exactly 1 to 50: one page", [](Database& db) { program(db.channels, 1, 50); }, {range(1, 50)}},
        {"after New File nothing is skipped", [](Database& db) { db.resetChannelTable(); },
         pagesOf50(1, 1000)},
        {"997 empty: 998 to 1000 listed all the same",
         [](Database& db) {
             program(db.channels, 1, 1000);
             // Eight zeros mark a slot as empty in the radio, and this one is left out without
             // ending the list. 999 slots remain, so the last of the 20 pages holds 49.
             db.channels[997].frequency = FieldValue::text("00000000");
         },
         [] {
             std::vector<int> listed = range(1, 1000);
             // Index 996 is slot 997, because the range starts at 1.
             listed.erase(listed.begin() + 996);
             return inPagesOf50(listed);
         }()},
        {"only 998 to 1000", [](Database& db) { program(db.channels, 998, 1000); }, {range(998, 1000)}},
        {"an empty first slot of page two is skipped",
         [](Database& db) {
             // Slot 101 is programmed so that page two can still be full: a skipped slot takes no
             // line, and 52 to 101 are exactly 50.
             program(db.channels, 1, 101);
             db.channels[51].frequency = FieldValue::text("00000000");
         },
         {range(1, 50), range(52, 101)}},
        {"an empty slot 1 is skipped; an empty text or the number 0 is not",
         [](Database& db) {
             program(db.channels, 2, 2);
             // A slot is skipped for the text of exactly eight zeros and nothing else: slot 7 has
             // seven zeros and is listed, as are the empty text, the number 0 and the unset value.
             // Slots 1, 4 and those from 8 on keep the eight zeros.
             db.channels[3].frequency = FieldValue::text("");
             db.channels[5].frequency = FieldValue::number(0);
             db.channels[6].frequency = FieldValue();
             db.channels[7].frequency = FieldValue::text("0000000");
         },
         {{2, 3, 5, 6, 7}}},
        {"nothing to list: the header alone", [](Database& db) { program(db.channels, 0, -1); }, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Database db;
        c.fill(db);
        const QList<QStringList> pages = channelReportLines(db.channels, "005", "3/14/25");
        EXPECT_EQ(listedSlots(pages), c.pages);
        // "Scanwright:005" is 14 characters, and 37 spaces bring the date text to column 51, above
        // the description.
        const QString firstLine = "Scanwright:005" + QString(37, u' ') + "Report Generated:3/14/25";
        for (const QStringList& page : pages)
            ASSERT_EQ(page.mid(0, 3), header(firstLine));
    }
}

TEST(ChannelReportTest, HeaderCarriesTheGotoChannelFieldAndTheDate) {
    // The date text starts at column 51 whatever the field's length: 11 characters and 40 spaces,
    // or 14 and 37. With 41 characters in the field the line is already 52 long, so the date can't
    // start there any more.
    const struct {
        QString gotoChannelField;
        QStringList header;
    } cases[] = {
        {"", header("Scanwright:" + QString(40, u' ') + "Report Generated:14.03.2025")},
        {"005", header("Scanwright:005" + QString(37, u' ') + "Report Generated:14.03.2025")},
        // A field that reaches the date's column pushes the date onto a line of its own.
        {QString(41, u'x'),
         {"Scanwright:" + QString(41, u'x'), QString(51, u' ') + "Report Generated:14.03.2025", titles,
          rule}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gotoChannelField.toStdString());
        ChannelTable table;
        program(table, 1, 1);
        const QList<QStringList> pages = channelReportLines(table, c.gotoChannelField, "14.03.2025");
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].mid(0, c.header.size()), c.header);
        // Slot 1 is the one programmed slot, so a single channel line follows the header, which
        // may have three or four lines.
        EXPECT_EQ(pages[0].size(), c.header.size() + 1);
    }
}

TEST(ChannelReportTest, ChannelLinesPlaceEachValueAtItsColumn) {
    using F = FieldValue;
    const F none;
    // A number prints with a space or a minus sign in front, so the 3 of bank 3 stands at column 8
    // while the text "3" stands at 7. A value that would start before the end of the previous one
    // goes to a new line at its own column: a call sign from column 27 may have 8 characters,
    // ending right where the type starts at 35, but a ninth moves the type down. Lines end at
    // their last visible character.
    const struct {
        const char* name;
        ChannelRecord record;
        QStringList lines;
    } cases[] = {
        {"loaded from the file: numbers have a space either side",
         {F::number(12), F::number(3), F::text("04625925"), F::text("KAB123"), F::text("TN"), F::text("DN"),
          F::text("Fire Dispatch"), F::number(0), F::number(0), F::number(0)},
         {" 12     3     04625925     KAB123  TN      DN      Fire Dispatch"}},
        {"after an Update: texts print bare",
         {F::text("12"), F::text("3"), F::text("04625925"), F::text("KAB123"), F::text("TN"), F::text("DN"),
          F::text("Fire Dispatch"), none, none, none},
         {"12     3      04625925     KAB123  TN      DN      Fire Dispatch"}},
        {"a negative number has its sign instead of the space",
         {F::number(-3), F::number(2.5), none, none, none, none, none, none, none, none},
         {"-3      2.5"}},
        {"after New File",
         {F::number(7), F::text(""), F::text(""), F::text(""), F::text(""), F::text(""), F::text(""),
          F::number(0), F::number(0), F::number(0)},
         {" 7"}},
        {"never filled", {}, {""}},
        {"a call sign of 8 characters just fits",
         {F::number(1), none, F::text("04625925"), F::text("ABCDEFGH"), F::text("TN"), F::text("DN"),
          F::text("Desc"), none, none, none},
         {" 1            04625925     ABCDEFGHTN      DN      Desc"}},
        {"a longer call sign pushes the rest of the channel down",
         {F::number(1), none, F::text("04625925"), F::text("ABCDEFGHI"), F::text("TN"), F::text("DN"),
          F::text("Desc"), none, none, none},
         {" 1            04625925     ABCDEFGHI", QString(35, u' ') + "TN      DN      Desc"}},
        {"a long bank text pushes from the frequency on",
         {F::number(1), F::text("Fire Department"), F::text("04625925"), F::text("K1"), F::text("TN"),
          F::text("DN"), F::text("Desc"), none, none, none},
         {" 1     Fire Department", QString(14, u' ') + "04625925     K1      TN      DN      Desc"}},
        {"a long description runs on",
         {F::number(1), none, none, none, none, none, F::text(QString(80, u'd')), none, none, none},
         {" 1" + QString(49, u' ') + QString(80, u'd')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelTable table;
        program(table, 2, 1); // every slot empty in the radio, so only slot 1 is listed
        // The record replaces the eight zeros of slot 1, which gets it listed even when all its
        // values are unset. The first column prints the record's channel value and not the slot,
        // so slot 1 can show 12 or -3.
        table[1] = c.record;
        const QList<QStringList> pages = channelReportLines(table, "", "1/1/25");
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].mid(3), c.lines);
    }
}

} // namespace
} // namespace scanwright
