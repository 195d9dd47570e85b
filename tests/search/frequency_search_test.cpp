/*
 * Drives the frequency search in its two halves, the start and the poll. A start checks its limits
 * or band name first and returns a message if they are unusable; otherwise it sends LL, LU and the
 * search key as an operation, ends auto mode, and reports a refusal by the radio through
 * searchRefused. A poll tick reads what the radio has sent, lists and shows a new frequency, logs
 * the hearing and answers "WI". The tables of cases build a new SearchFixture per case, so no
 * list, display or poll carries over.
 */
#include "search_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

struct PollCase {
    const char* name;
    QStringList listBefore;
    QList<QByteArray> reads;
    QStringList list;       // the hit list after the tick
    QString frequencyField; // the frequency field after the tick; it shows "old" before
    QString workingText;    // characters 7 to 14 of the last read, in display form
    QByteArray lastRead;    // the whole last read
    QByteArray written;
    // Counts attempts to read, including one that finds nothing: a tick with no input waiting
    // makes 1, and a dropped report followed by an empty read makes 2.
    int readCount;
};

// A report carries the frequency in units of 100 Hz as eight digits from character 7: "SRCH
// 04625925" is shown as 462.5925, and 00466100 becomes 46.6100. From 1000 MHz up the digits stay
// as they are, so 12400000 gets no point. "WI" answers a read that ends with the ready marker,
// unless its frequency is already listed; a marker in the middle, as in the case with two reports,
// gets no answer.
const PollCase pollCases[] = {
    {"a new frequency is listed and shown, and the ready marker answered",
     {},
     {"SRCH  04625925\r+\r"},
     {"462.5925"},
     "462.5925",
     "462.5925",
     "SRCH  04625925\r+\r",
     "WI\r",
     1},
    {"below 100 MHz", {}, {"SRCH  00466100\r"}, {"46.6100"}, "46.6100", "46.6100", "SRCH  00466100\r", "", 1},
    {"1000 MHz or more is listed unchanged",
     {"46.6100"},
     {"SRCH  12400000\r+\r"},
     {"46.6100", "12400000"},
     "12400000",
     "12400000",
     "SRCH  12400000\r+\r",
     "WI\r",
     1},
    {"a listed frequency is shown, not listed again, and not answered",
     {"156.8000", "462.5925"},
     {"SRCH  04625925\r+\r"},
     {"156.8000", "462.5925"},
     "462.5925",
     "462.5925",
     "SRCH  04625925\r+\r",
     "",
     1},
    {"a report starting \"-\" is dropped and the input read again, finding nothing",
     {},
     {"SRCH  -4625925\r+\r"},
     {},
     "old",
     "",
     "",
     "",
     2},
    {"reads starting \"F\" or a blank are read past",
     {},
     {"SRCH  F1563000\r", "SRCH   1563000\r", "SRCH  01563000\r+\r"},
     {"156.3000"},
     "156.3000",
     "156.3000",
     "SRCH  01563000\r+\r",
     "WI\r",
     3},
    {"the ready marker alone lists nothing and is answered", {}, {"+\r"}, {}, "old", "", "+\r", "WI\r", 1},
    {"two reports in one read count as one text",
     {},
     {"SRCH  04625925\r+\rSRCH  04677125\r"},
     {"462.5925"},
     "462.5925",
     "462.5925",
     "SRCH  04625925\r+\rSRCH  04677125\r",
     "",
     1},
    {"a carriage return as fifth character empties the working text",
     {},
     {"SRCH  1234\r+\r"},
     {},
     "old",
     "",
     "SRCH  1234\r+\r",
     "WI\r",
     1},
    {"a short read", {}, {"NG\r"}, {}, "old", "", "NG\r", "", 1},
    {"nothing waiting", {"462.5925"}, {}, {"462.5925"}, "old", "", "", "", 1},
};

TEST(SearchPoll, ReadsListsShowsAndAnswers) {
    for (const PollCase& c : pollCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        FrequencySearch& search = f.searches.frequency();
        for (const QString& entry : c.listBefore)
            search.hits().append(entry);
        f.show([](DisplayState& s) { s.frequency = QStringLiteral("old"); });
        f.setPolls({false, true, false, false});
        f.port->script(c.reads);
        search.pollSearch();
        EXPECT_EQ(search.hits().entries(), c.list);
        EXPECT_EQ(f.display().frequency, c.frequencyField);
        EXPECT_EQ(search.workingText(), c.workingText);
        EXPECT_EQ(search.lastRead(), c.lastRead);
        EXPECT_EQ(f.port->written(), c.written);
        EXPECT_EQ(f.port->readCount(), c.readCount);
        EXPECT_EQ(f.polls(), (PollsOn{false, true, false, false})) << "the poll switches no timer";
    }
}

TEST(SearchPoll, ARadioThatKeepsSendingDoesNotHoldTheProgram) {
    SearchFixture f;
    // Reads starting "F" are passed over without ending the tick, so the tick would go through all
    // 200 but for the limit. The number must stay above MaxReadsPerTick, or the input would run
    // dry before the limit is met.
    for (int i = 0; i < 200; ++i)
        f.port->addRead("SRCH  F0000000\r+\r");
    f.searches.frequency().pollSearch();
    EXPECT_EQ(f.port->readCount(), FrequencySearch::MaxReadsPerTick);
    EXPECT_TRUE(f.searches.frequency().hits().entries().isEmpty());
    EXPECT_EQ(f.port->written(), "");
}

TEST(SearchPoll, ClearListDuringASearchListsAFrequencyAgain) {
    SearchFixture f;
    FrequencySearch& search = f.searches.frequency();
    f.port->script({"SRCH  04625925\r+\r"});
    search.pollSearch();
    // Without this the second report would find 462.5925 already listed and get no "WI", leaving
    // one answer instead of two.
    search.hits().clear();
    f.port->script({"SRCH  04625925\r+\r"});
    search.pollSearch();
    EXPECT_EQ(search.hits().entries(), QStringList{"462.5925"});
    EXPECT_EQ(f.port->written(), "WI\rWI\r");
}

TEST(SearchPoll, EachHearingGoesToTheHitLogWithWhatIsKnownOfIt) {
    SearchFixture f;
    // The channel record holds eight digits while the log shows 462.5925, so the lookup has to
    // match the two forms. 156.8000 is in no record and falls back to the name of the service
    // search in progress.
    f.database.channels[7].frequency = FieldValue::text(QStringLiteral("04625925"));
    f.database.channels[7].description = FieldValue::text(QStringLiteral("GMRS repeater"));
    EXPECT_EQ(f.searches.frequency().startServiceSearch(QStringLiteral("Maritime")), "");
    ASSERT_TRUE(f.finishOperations());
    f.port->script({"SRCH  04625925\r+\r", "SRCH  01568000\r+\r", "SRCH  04625925\r+\r"});
    for (int tick = 0; tick < 3; ++tick)
        f.searches.frequency().pollSearch();
    const QList<HitLog::Entry>& log = f.searches.log().entries();
    // Three hearings make two entries: the third repeats 462.5925 and raises its count to 2,
    // although the hit list already holds that frequency.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].heard, "462.5925");
    EXPECT_EQ(log[0].hits, 2);
    EXPECT_EQ(log[0].service, "GMRS repeater");
    EXPECT_EQ(log[1].heard, "156.8000");
    EXPECT_EQ(log[1].service, "Maritime");
}

struct StartCase {
    const char* name;
    std::function<QString(FrequencySearch&)> start;
    QByteArray written;
    QString description;
    QString bankName;
};

// The lambda keeps the two pointers, not the text, so the arguments must outlive the table; string
// literals do.
std::function<QString(FrequencySearch&)> manual(const char* lower, const char* upper) {
    return [lower, upper](FrequencySearch& s) {
        return s.startManualSearch(QString::fromLatin1(lower), QString::fromLatin1(upper));
    };
}

std::function<QString(FrequencySearch&)> service(const char* name) {
    return [name](FrequencySearch& s) { return s.startServiceSearch(QString::fromLatin1(name)); };
}

// Limits go out in the same 100 Hz units as the reports: 151.955 MHz is 1519550 units, padded to
// LU01519550. The key press follows both limits, so the radio has its range before the search
// begins. The case " 25 " shows that surrounding blanks are accepted.
const StartCase startCases[] = {
    {"manual limits in MHz", manual("46.6100", "156.3000"), "LL00466100\rLU01563000\rKEY09\r", "",
     "Manual Search"},
    {"1000 MHz or more goes out as eight digits", manual("1240.0000", "1300.0000"),
     "LL12400000\rLU13000000\rKEY09\r", "", "Manual Search"},
    {"a limit without a point is whole megahertz", manual("150", "151.955"),
     "LL01500000\rLU01519550\rKEY09\r", "", "Manual Search"},
    {"the range ends and equal limits", manual(" 25 ", "25.0000"), "LL00250000\rLU00250000\rKEY09\r", "",
     "Manual Search"},
    {"Maritime", service("Maritime"), "LL01563000\rLU01619750\rKEY09\r", "Maritime", "Service Search"},
    {"Business ends at 151.9550 MHz, eight digits", service("Business"), "LL01516250\rLU01519550\rKEY09\r",
     "Business", "Service Search"},
    {"the selector's first band", service("Cordless Ph. Lo"), "LL00466100\rLU00469700\rKEY09\r",
     "Cordless Ph. Lo", "Service Search"},
};

// Sets the reverse of what a search start leaves: the status poll, ID search poll and auto mode
// run and the frequency search poll does not. A start that forgets to switch one of them, or a
// refusal that touches one, therefore shows up in the flags.
void showScanning(SearchFixture& f) {
    f.setPolls({true, false, true, true});
    f.show([](DisplayState& s) {
        s.channel = QStringLiteral("012");
        s.description = QStringLiteral("County dispatch");
        s.bankName = QStringLiteral("Police");
        s.frequency = QStringLiteral("154.4300");
        s.mode = QStringLiteral("SCANNING");
        s.autoIndicator = AutoIndicator::On;
    });
}

TEST(SearchStart, SendsTheLimitsThenSearchAndSwitchesToTheSearchPoll) {
    for (const StartCase& c : startCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        showScanning(f);
        QSignalSpy refused(&f.searches.frequency(), &FrequencySearch::searchRefused);
        EXPECT_EQ(c.start(f.searches.frequency()), "");
        // An empty return means the limits were accepted for sending; the commands themselves go
        // out as an operation, so events have to run before the bytes can be compared.
        ASSERT_TRUE(f.finishOperations());
        EXPECT_EQ(f.port->written(), c.written);
        EXPECT_EQ(refused.size(), 0);
        EXPECT_EQ(f.polls(), (PollsOn{false, true, false, false}));
        EXPECT_EQ(f.display().channel, "");
        EXPECT_EQ(f.display().frequency, "154.4300");
        EXPECT_EQ(f.display().description, c.description);
        EXPECT_EQ(f.display().bankName, c.bankName);
        EXPECT_EQ(f.display().mode, "Search Mode");
        EXPECT_EQ(f.display().autoIndicator, AutoIndicator::Off);
    }
}

struct RefusedCase {
    const char* name;
    std::function<QString(FrequencySearch&)> start;
    QString message;
};

// These two must stand above refusedCases: globals of one file are initialised from top to bottom,
// and the table copies the strings.
const QString NoLower = QStringLiteral("Type a frequency from 25 to 1300 MHz into \"Lower Limit:\".");
const QString NoUpper = QStringLiteral("Type a frequency from 25 to 1300 MHz into \"Upper Limit:\".");

// Two values sit just past the edges: 24.9999 is below 25 and 1300.0001 above 1300. "462500" has
// no point, so it counts as whole megahertz and lies far out of range. A carriage return ends a
// command on the line, so a limit containing one is refused as no frequency. 462.5 and 156.3 are
// valid alone and fail by their order.
const RefusedCase refusedCases[] = {
    {"an empty lower limit", manual("", "156.3000"), NoLower},
    {"an empty upper limit", manual("46.6100", ""), NoUpper},
    {"both empty: the lower is named first", manual("", ""), NoLower},
    {"letters", manual("46.6100", "abc"), NoUpper},
    {"below 25 MHz", manual("24.9999", "156.3000"), NoLower},
    {"above 1300 MHz", manual("1240.0000", "1300.0001"), NoUpper},
    {"digits that are no frequency of the radio", manual("462500", "462.5000"), NoLower},
    {"a second command hidden in a limit", manual("46.6100", "156.3\rLOF"), NoUpper},
    {"the lower limit above the upper", manual("462.5", "156.3"),
     "\"Lower Limit:\" (462.5000 MHz) is above \"Upper Limit:\" (156.3000 MHz): type the lower frequency "
     "into \"Lower Limit:\"."},
    {"a name of no band: case counts", service("frs"),
     "Pick a service band from the list: \"frs\" is none of them."},
    {"an empty service name", service(""), "Pick a service band from the list: \"\" is none of them."},
};

TEST(SearchStart, RefusesLimitsTheRadioCannotTakeBeforeSendingAnything) {
    for (const RefusedCase& c : refusedCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        showScanning(f);
        const DisplayState before = f.display();
        EXPECT_EQ(c.start(f.searches.frequency()), c.message);
        // A refusal found at this stage is returned directly and starts no operation, so there is
        // nothing to wait for.
        EXPECT_FALSE(f.session.isBusy());
        EXPECT_EQ(f.port->written(), "");
        EXPECT_EQ(f.polls(), (PollsOn{true, false, true, true}));
        EXPECT_EQ(f.display(), before);
    }
}

struct AnswerCase {
    const char* name;
    QList<QByteArray> reads; // the first there as LU goes out, the others arriving after it
    bool refused;
};

// A refusal is "NG" as an answer of its own: after a channel report it still counts, but the
// letters within "SRCH  NG000000" do not. Silence and noise count as consent, so the search
// starts.
const AnswerCase answerCases[] = {
    {"silence", {}, false},
    {"\"NG\" to the upper limit", {"NG\r"}, true},
    {"\"NG\" to both limits", {"NG\rNG\r"}, true},
    {"\"NG\" after a report of what the radio did before",
     {"C012  01554750 TF DFDF PF A SCAN \r+\r", "NG\r"},
     true},
    {"a report of what the radio did before is passed over",
     {"C012  01554750 TF DFDF PF A SCAN \r+\r"},
     false},
    {"\"NG\" inside another answer is no refusal", {"SRCH  NG000000\r"}, false},
    {"line noise is no refusal", {"\xfe#\x7f~%?*\r"}, false},
};

TEST(SearchStart, ARefusalOfTheLimitsStartsNoSearchAndIsSaid) {
    for (const AnswerCase& c : answerCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        showScanning(f);
        const DisplayState before = f.display();
        QSignalSpy refused(&f.searches.frequency(), &FrequencySearch::searchRefused);
        // The first read is waiting before the limits go out; later ones are added afterwards and
        // announced with readyRead. With an empty list both mid() calls give nothing, which is the
        // silent case.
        f.port->script(c.reads.mid(0, 1));
        EXPECT_EQ(f.searches.frequency().startManualSearch("151.625", "151.955"), "");
        for (const QByteArray& later : c.reads.mid(1)) {
            f.port->addRead(later);
            emit f.port->readyRead();
        }
        ASSERT_TRUE(f.finishOperations());
        EXPECT_TRUE(f.port->waitingReads().isEmpty()) << "every answer read";
        if (c.refused) {
            // Both limits go out even when the radio refuses; what a refusal holds back is KEY09.
            EXPECT_EQ(f.port->written(), "LL01516250\rLU01519550\r");
            ASSERT_EQ(refused.size(), 1);
            EXPECT_EQ(refused.first().first().toString(),
                      "The radio refused the search limits 151.6250 to 151.9550 MHz (it answered \"NG\"), so "
                      "the search was not started.");
            EXPECT_EQ(f.polls(), (PollsOn{true, false, true, false})) << "only auto mode ended";
            // The display changes of a search wait for the radio's consent, so after a refusal the
            // old channel, bank and mode remain. The indicator is the exception, because auto mode
            // ends even so.
            DisplayState expected = before;
            expected.autoIndicator = AutoIndicator::Off;
            EXPECT_EQ(f.display(), expected);
        } else {
            EXPECT_EQ(f.port->written(), "LL01516250\rLU01519550\rKEY09\r");
            EXPECT_EQ(refused.size(), 0);
            EXPECT_EQ(f.polls(), (PollsOn{false, true, false, false}));
            EXPECT_EQ(f.display().mode, "Search Mode");
            EXPECT_TRUE(f.searches.frequency().hits().entries().isEmpty());
        }
    }
}

TEST(SearchStart, TheRefusalOfAServiceBandNamesItsLimits) {
    SearchFixture f;
    QSignalSpy refused(&f.searches.frequency(), &FrequencySearch::searchRefused);
    f.port->script({"NG\r"});
    EXPECT_EQ(f.searches.frequency().startServiceSearch("Cordless Ph. 900 mhz"), "");
    ASSERT_TRUE(f.finishOperations());
    EXPECT_EQ(f.port->written(), "LL09021000\rLU09075000\r");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().toString(),
              "The radio refused the search limits 902.1000 to 907.5000 MHz (it answered \"NG\"), so the "
              "search was not started.");
}

struct ButtonCase {
    const char* name;
    void (FrequencySearch::*press)();
    QByteArray written;
    QString mode;
};

// The two steps are not mirror images: up presses 07 then 09, down presses 09 then 08, and the
// order is part of what is checked. Lock Out leaves the mode field alone, hence "before".
const ButtonCase buttonCases[] = {
    {"Hold", &FrequencySearch::hold, "KEY07\r", "HOLD"},
    {"Lock Out", &FrequencySearch::lockOut, "KEY06\r", "before"},
    {"step up", &FrequencySearch::stepUp, "KEY07\rKEY09\r", "Search Mode"},
    {"step down", &FrequencySearch::stepDown, "KEY09\rKEY08\r", "Search Mode"},
};

TEST(FrequencyHitListButtons, PressTheRadiosKeysAndLeaveTheSearchPollRunning) {
    for (const ButtonCase& c : buttonCases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        f.setPolls({false, true, false, true});
        f.show([](DisplayState& s) { s.mode = QStringLiteral("before"); });
        (f.searches.frequency().*c.press)();
        EXPECT_EQ(f.port->written(), c.written);
        EXPECT_EQ(f.display().mode, c.mode);
        EXPECT_EQ(f.polls(), (PollsOn{false, true, false, true}));
    }
}

TEST(FrequencyHitListButtons, HoldLeavesThePollReadingAndAListedFrequencyIsOnlyShown) {
    SearchFixture f;
    FrequencySearch& search = f.searches.frequency();
    f.setPolls({false, true, false, false});
    f.port->script({"SRCH  04625925\r+\r"});
    search.pollSearch();
    // The tick after the hold still reads, which the read count of 2 shows, but the frequency is
    // listed by then, so no second "WI" follows KEY07.
    search.hold();
    f.port->script({"SRCH  04625925\r+\r"});
    search.pollSearch();
    EXPECT_EQ(search.hits().entries(), QStringList{"462.5925"});
    EXPECT_EQ(f.port->written(), "WI\rKEY07\r");
    EXPECT_EQ(f.port->readCount(), 2);
}

} // namespace
