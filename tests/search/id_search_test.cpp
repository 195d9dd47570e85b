/*
 * Checks the ID search through its poll, its list and its buttons. A poll tick cuts a
 * six-character ID out of a read, shows it and, if it is new, looks it up in the trunk ID table
 * and adds it to the hit list; the tick also moves polling to the ID search. clearList() begins a
 * list with a timed header, which save() leaves out of the file. The button cases compare the
 * bytes sent, the polls and the whole display.
 */
#include "radio/front_panel_keys.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

struct IdPollCase {
    const char* name;
    QStringList listBefore;
    QByteArray read;
    QStringList list;       // the ID hit list after the tick
    QString frequencyField; // shows "old" before
    QString description;    // shows "before" before
};

// Records 3 and 9 hold 000416, record 1000 holds 000048.
const IdPollCase idPollCases[] = {
    {"a new ID no record holds is logged", {}, "ID S 001234\r+\r", {"001234"}, "001234", "before"},
    {"an ID two records hold is logged with Found twice and the later service",
     {},
     "ID S 000416\r+\r",
     {"000416  Found  Found"},
     "000416",
     "Fire south"},
    {"the last record of the table counts",
     {},
     "ID S 000048\r+\r",
     {"000048  Found"},
     "000048",
     "Tow trucks"},
    {"a repeat is shown, not logged",
     {"000416  Found  Found"},
     "ID S 000416\r+\r",
     {"000416  Found  Found"},
     "000416",
     "before"},
    {"an ID not beginning with 0 is shown, not logged", {}, "ID S 100416\r+\r", {}, "100416", "before"},
    {"a read without the ready marker changes nothing", {}, "ID S 000416\r", {}, "old", "before"},
    {"the ready marker alone empties the frequency field", {}, "+\r", {}, "", "before"},
    {"an ID cut short by the end of the read is not logged", {}, "ID S 0004+\r", {}, "0004+\r", "before"},
    {"the header never blocks an ID",
     {"ID Search:  14:05:09"},
     "ID S 001234\r+\r",
     {"ID Search:  14:05:09", "001234"},
     "001234",
     "before"},
};

TEST(IdSearchPoll, LogsNewIdsNamedFromTheTrunkIdTable) {
    // The ID is the six characters after "ID S ". In the read cut short these are "0004+" and the
    // carriage return, which begin with 0 and are shown, yet are not listed. A matching record
    // adds "  Found" to the entry and puts its description on the display, so with records 3 and 9
    // both holding 000416 the word appears twice and the later description, "Fire south", remains.
    for (const IdPollCase& c : idPollCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        f.database.trunkIds[3] = {FieldValue::text("Fire north"), FieldValue::text("000416")};
        f.database.trunkIds[9] = {FieldValue::text("Fire south"), FieldValue::text("000416")};
        f.database.trunkIds[1000] = {FieldValue::text("Tow trucks"), FieldValue::text("000048")};
        IdSearch& search = f.searches.ids();
        for (const QString& entry : c.listBefore)
            search.hits().append(entry);
        f.show([](DisplayState& s) {
            s.frequency = QStringLiteral("old");
            s.description = QStringLiteral("before");
        });
        // The status and frequency search polls start on and the ID search poll off: the tick has
        // to swap them itself, while auto mode, the fourth flag, stays as it was.
        f.setPolls({true, true, false, true});
        f.port->script({c.read});
        search.pollIdSearch();
        EXPECT_EQ(search.hits().entries(), c.list);
        EXPECT_EQ(f.display().frequency, c.frequencyField);
        EXPECT_EQ(f.display().description, c.description);
        EXPECT_EQ(f.port->written(), "") << "the poll sends nothing";
        EXPECT_EQ(f.polls(), (PollsOn{false, false, true, true}));
    }
}

TEST(IdSearchPoll, ClearListThenSaveWritesTheLoggedIdsOnly) {
    SearchFixture f;
    IdSearch& search = f.searches.ids();
    search.clearList(QTime(14, 5, 9));
    EXPECT_EQ(search.hits().entries(), QStringList{"ID Search:  14:05:09"});
    for (const QByteArray id : {"000416", "000048", "001234"}) {
        f.port->script({"ID S " + id + "\r+\r"});
        search.pollIdSearch();
        // An end report between two IDs must neither add an entry nor disturb the list.
        f.port->script({"ID E\r"});
        search.pollIdSearch();
    }
    ASSERT_EQ(search.hits().save(), "");
    // Four entries give three lines: the header is left out, and each ID ends with a carriage
    // return and line feed.
    EXPECT_EQ(readBytes(f.path("ID.txt")), "000416\r\n000048\r\n001234\r\n");
    ASSERT_EQ(f.searches.log().entries().size(), 3);
    EXPECT_EQ(f.searches.log().entries()[2].heard, "001234");
}

TEST(IdSearchPoll, SaveWithoutClearListKeepsTheFirstId) {
    SearchFixture f;
    IdSearch& search = f.searches.ids();
    // No clearList() comes first, so there is no header and the first entry is an ID; a save that
    // dropped the first line unseen would lose 000416.
    for (const QByteArray id : {"000416", "000048"}) {
        f.port->script({"ID S " + id + "\r+\r"});
        search.pollIdSearch();
    }
    ASSERT_EQ(search.hits().save(), "");
    EXPECT_EQ(readBytes(f.path("ID.txt")), "000416\r\n000048\r\n");
}

TEST(IdSearchPoll, ClearListStartsAFreshLogUnderANewHeader) {
    SearchFixture f;
    IdSearch& search = f.searches.ids();
    search.hits().append("000416");
    search.clearList(QTime(0, 0, 7));
    search.clearList(QTime(23, 59, 59));
    EXPECT_EQ(search.hits().entries(), QStringList{"ID Search:  23:59:59"});
}

struct IdButtonCase {
    const char* name;
    void (IdSearch::*press)();
    QByteArray written;
    PollsOn polls;
    std::function<void(DisplayState&)> expected;
};

// Of the four, Search alone changes the polls and ends auto mode. Upper and lower case are part of
// the check: Search shows "SEARCH MODE", Resume "Search Mode".
const IdButtonCase idButtonCases[] = {
    {"TRUNK",
     &IdSearch::trunk,
     "KEY13\r",
     {true, true, false, true},
     [](DisplayState& s) {
         s.bankNameHeading.clear();
         s.description.clear();
         s.channel.clear();
         s.bankName = QStringLiteral("Trunk Mode");
         s.mode = QStringLiteral("TRUNK MODE");
     }},
    {"Search",
     &IdSearch::startIdSearch,
     "KEY09\r",
     {false, false, true, false},
     [](DisplayState& s) {
         s.description.clear();
         s.channel.clear();
         s.bankName = QStringLiteral("Trunk Search");
         s.mode = QStringLiteral("SEARCH MODE");
         s.autoIndicator = AutoIndicator::Off;
     }},
    {"Resume",
     &IdSearch::resume,
     "KEY07\rKEY09\r",
     {true, true, false, true},
     [](DisplayState& s) { s.mode = QStringLiteral("Search Mode"); }},
    {"Hold",
     &IdSearch::hold,
     "KEY07\r",
     {true, true, false, true},
     [](DisplayState& s) { s.mode = QStringLiteral("HOLD"); }},
};

TEST(IdSearchButtons, PressTheRadiosKeys) {
    for (const IdButtonCase& c : idButtonCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        // Applied both to the display and to a fresh DisplayState, so that expected holds the same
        // starting fields and a case has to state only the changes its button makes.
        const auto before = [](DisplayState& s) {
            s.channel = QStringLiteral("012");
            s.frequency = QStringLiteral("154.4300");
            s.description = QStringLiteral("County dispatch");
            s.bankName = QStringLiteral("Police");
            s.mode = QStringLiteral("SCANNING");
            s.autoIndicator = AutoIndicator::On;
        };
        f.show(before);
        f.setPolls({true, true, false, true});
        (f.searches.ids().*c.press)();
        DisplayState expected;
        before(expected);
        c.expected(expected);
        EXPECT_EQ(f.port->written(), c.written);
        EXPECT_EQ(f.polls(), c.polls);
        EXPECT_TRUE(f.display() == expected);
        // The comparison above reports just true or false; this one prints the two mode texts when
        // they differ.
        EXPECT_EQ(f.display().mode, expected.mode);
    }
}

} // namespace
