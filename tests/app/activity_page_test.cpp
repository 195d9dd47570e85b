// The Activity page over a log written before the program started, and as transmissions end.
#include "activity/activity_counter.h"
#include "activity/activity_store.h"
#include "app/activity_alerts.h"
#include "app/activity_charts.h"
#include "app/activity_page.h"
#include "app/activity_table_model.h"
#include "program_fixture.h"
#include "support/printers.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

using namespace scanwright;

namespace {

// Runs the Activity page, its table model, its heat map and the alerts against a log on disk and a
// faked scanner line. ActivityProgram writes six transmissions into the program's folder and makes
// the page read them; the tests then change a filter or feed the recorder and compare what the
// table, the summary and the heat map hold. The answers come from another thread, so a test waits
// for them before it compares. The table model and the heat map also have tests of their own that
// need no window.
constexpr qint64 MinuteMs = 60'000;

// The frequency follows from the channel: 12 gives 154,000,000 + 120,000 Hz, shown as 154.1200,
// and 130 gives 155.3000. The bank's name comes back in the name column's tool tip.
Transmission onChannel(qint64 startMs, int channel, const QString& description, int bank) {
    Transmission t;
    t.startMs = startMs;
    // All of them last 12 seconds, so three on one channel add up to 0:36 in the summary.
    t.endMs = startMs + 12'000;
    t.heard = {.kind = TransmissionKind::Channel,
               .channel = channel,
               .bank = bank,
               .frequencyHz = 154'000'000 + channel * 10'000,
               .description = description,
               .bankName = QStringLiteral("Bank %1").arg(bank)};
    return t;
}

struct ActivityProgram : ProgramOnFakeLine {
    // Taken once, before the constructor's body runs, so that the whole log is placed relative to
    // one moment.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();

    // The page reads the log as a monitor left it, written after the program started.
    ActivityProgram() {
        // The rows must be in the log before refresh() asks for them: they go in through a store
        // of their own, not through the program's recorder.
        writeLog();
        page().refresh();
        // An EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(counted());
    }

    // Five transmissions in the last hour, one two days ago.
    void writeLog() {
        // Local to this function, so this store is gone before the page is asked to read.
        ActivityStore store(folder.path());
        EXPECT_TRUE(store.open());
        Transmission talk;
        // 20 minutes ago and 30 seconds long. It has no channel, frequency or bank, which leaves
        // those cells empty and its row without a tool tip.
        talk.startMs = now - 20 * MinuteMs;
        talk.endMs = talk.startMs + 30'000;
        talk.heard = {.kind = TransmissionKind::Talkgroup, .talkgroup = "000416", .service = "City PD"};
        // Added oldest first, while the page lists newest first: 5, 10, 20, 40 and 50 minutes ago
        // become rows 0 to 4. The first entry is outside the 24 hours the page starts with.
        EXPECT_TRUE(store.addAll({onChannel(now - 2 * 24 * 60 * MinuteMs, 7, "Old news", 1),
                                  onChannel(now - 50 * MinuteMs, 12, "County dispatch", 1),
                                  onChannel(now - 40 * MinuteMs, 12, "County dispatch", 1), talk,
                                  onChannel(now - 10 * MinuteMs, 130, "Marina", 3),
                                  onChannel(now - 5 * MinuteMs, 12, "County dispatch", 1)}));
    }
    ActivityPage& page() { return window().activity(); }
    // Holds just the rows the model has read so far, as the texts a view would display.
    QStringList column(int column) {
        QStringList cells;
        ActivityTableModel& model = *page().model;
        for (int row = 0; row < model.rowCount(); ++row)
            cells << model.data(model.index(row, column)).toString();
        return cells;
    }
    // What the typing delay would do a moment later, once the rows are read.
    void settle() {
        // Reading at once spares the tests from depending on how long the typing delay is.
        page().refresh();
        EXPECT_TRUE(counted());
    }
    // The list, the summary and the heat map once the counter's thread has answered.
    bool counted() {
        // qWaitFor keeps the event loop running, without which the other thread's answer would not
        // reach the page. It gives up after its time limit and returns false, so callers check the
        // result.
        return QTest::qWaitFor([this] { return !page().isReading(); });
    }
    // One text per row, such as "Ch. 012|County dispatch|3|0:36": who was heard, the name, how
    // many transmissions and their total length.
    QStringList busiest() {
        QStringList rows;
        QTableWidget& table = *page().busiestTable;
        for (int row = 0; row < table.rowCount(); ++row)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(table.item(row, 0)->text(), table.item(row, 1)->text(),
                             table.item(row, 2)->text(), table.item(row, 3)->text());
        return rows;
    }
    // The page counts as visible only when the window is shown and its tab is the current one, so
    // both are needed.
    void showPage() {
        window().show();
        window().findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentWidget(&page());
    }
};

// One filter is tried at a time and put back before the next, since a filter left set would narrow
// the following result too.
TEST(ActivityPage, ShowsTheLogNewestFirstAndFiltersIt) {
    ActivityProgram program;
    ActivityPage& page = program.page();
    EXPECT_EQ(program.column(ActivityTableModel::Channel), (QStringList{"012", "130", "", "012", "012"}))
        << "the last 24 hours, newest first";
    EXPECT_EQ(program.column(ActivityTableModel::Name),
              (QStringList{"County dispatch", "Marina", "City PD", "County dispatch", "County dispatch"}));
    EXPECT_EQ(program.column(ActivityTableModel::Length),
              (QStringList{"0:12", "0:12", "0:30", "0:12", "0:12"}));
    EXPECT_EQ(program.column(ActivityTableModel::Frequency).first(), "154.1200");
    ActivityTableModel& model = *page.model;
    EXPECT_EQ(model.data(model.index(1, ActivityTableModel::Name), Qt::ToolTipRole), "Bank: Bank 3");
    EXPECT_EQ(model.data(model.index(2, ActivityTableModel::Name), Qt::ToolTipRole), QVariant())
        << "a talkgroup is in no bank";

    // Part of a name in lower case is enough to find "Marina".
    page.textField->setText(QStringLiteral("mari"));
    program.settle();
    EXPECT_EQ(program.column(ActivityTableModel::Channel), QStringList{"130"});
    page.textField->clear();
    // The number is matched as a channel, not as part of a text: 12 finds the rows shown as 012.
    // The old channel 7 row stays out because of the range.
    page.channelField->setText(QStringLiteral("12"));
    program.settle();
    EXPECT_EQ(program.column(ActivityTableModel::Channel), (QStringList{"012", "012", "012"}));
    page.channelField->clear();
    // A choice from a list takes effect without the typing delay, so waiting is enough here and no
    // refresh is asked for.
    page.bankChoice->setCurrentIndex(3);
    ASSERT_TRUE(program.counted());
    EXPECT_EQ(program.column(ActivityTableModel::Channel), QStringList{"130"});
    page.bankChoice->setCurrentIndex(0);
    page.talkgroupField->setText(QStringLiteral("000416"));
    program.settle();
    EXPECT_EQ(program.column(ActivityTableModel::Kind), QStringList{"talkgroup"});
    page.talkgroupField->clear();
    // The last entry of the list is the range without a limit, which brings in the row from two
    // days ago.
    page.rangeChoice->setCurrentIndex(page.rangeChoice->count() - 1);
    ASSERT_TRUE(program.counted());
    EXPECT_EQ(program.column(ActivityTableModel::Name).last(), "Old news") << "everything";

    // Sorted by count, then by total length: the talkgroup's 30 seconds put it before the two
    // channels with 12. Channels 7 and 130 are equal in both, and the lower number comes first.
    EXPECT_EQ(program.busiest(), (QStringList{"Ch. 012|County dispatch|3|0:36", "TG 000416|City PD|1|0:30",
                                              "Ch. 007|Old news|1|0:12", "Ch. 130|Marina|1|0:12"}));
    // Four entries in the summary but three rows here: the heat map is of channels, so the
    // talkgroup has none.
    ASSERT_EQ(page.heatMap->rows().size(), 3);
    EXPECT_EQ(page.heatMap->rows().first().label, "012 County dispatch");
    EXPECT_EQ(page.heatMap->rows().first().total, 3);
}

TEST(ActivityPage, ShowsWhatIsOnTheAirAndAddsItOnceItHasEnded) {
    ActivityProgram program;
    ActivityPage& page = program.page();
    ActivityRecorder& recorder = program.controller->activityLog();
    recorder.searchHit(QStringLiteral("462.5925"), QStringLiteral("FRS"));
    // Just the end of the label is compared; the words before the frequency are left open.
    EXPECT_TRUE(page.nowLabel->text().endsWith(": 462.5925")) << page.nowLabel->text().toStdString();
    // What is still on the air is in the label alone. The sixth row comes after endInProgress().
    EXPECT_EQ(page.model->rowCount(), 5);
    recorder.endInProgress();
    EXPECT_EQ(page.nowLabel->text(), "Nothing on the air.");
    ASSERT_TRUE(program.counted());
    EXPECT_EQ(program.column(ActivityTableModel::Frequency).first(), "462.5925");
    EXPECT_EQ(page.model->rowCount(), 6);
}

// While the page is hidden a transmission that ends joins the list at once; the summary and the heat map,
// which count the whole range again, catch up once the page is shown.
TEST(ActivityPage, AHiddenPageCountsWhatEndedOnceItIsShown) {
    ActivityProgram program;
    ActivityPage& page = program.page();
    // Leaves out the total length, which would depend on the real time between the start and the
    // end of the new transmission, as no clock is set here.
    const auto busiestFirst = [&page] {
        return page.busiestTable->item(0, 0)->text() + u'|' + page.busiestTable->item(0, 2)->text();
    };
    // The fixture's refresh() has the summary counted although the page has not been shown, so
    // there are figures to go stale.
    ASSERT_TRUE(program.counted());
    ASSERT_EQ(busiestFirst(), "Ch. 012|3");
    ActivityRecorder& recorder = program.controller->activityLog();
    // The channel follows the C, and the eight digits are the frequency in units of 100 Hz:
    // 01541200 is 154.1200 MHz.
    recorder.statusRead({"C012  01541200 TF DFDF 0000000000\r+\r"});
    recorder.endInProgress();
    ActivityCounter& counter = *page.findChild<ActivityCounter*>();
    // Waits for the list alone, so that the next check can still catch a count that was wrongly
    // started with it.
    ASSERT_TRUE(QTest::qWaitFor([&counter] { return !counter.isListing(); }));
    EXPECT_EQ(page.model->rowCount(), 6);
    EXPECT_FALSE(counter.isCounting()) << "not counted while hidden";
    EXPECT_EQ(busiestFirst(), "Ch. 012|3");
    // Nothing but showing the page asks for the count here; the three in the log and the new one
    // make 4.
    program.showPage();
    ASSERT_TRUE(page.isVisible());
    ASSERT_TRUE(program.counted());
    EXPECT_EQ(busiestFirst(), "Ch. 012|4");
    ASSERT_FALSE(page.heatMap->rows().isEmpty());
    EXPECT_EQ(page.heatMap->rows().first().total, 4);
}

// Transmissions that end one after another are counted once, and the summary then holds every one of
// them; until the count is done the figures before stay.
TEST(ActivityPage, CountsTransmissionsThatEndTogetherOnce) {
    ActivityProgram program;
    ActivityPage& page = program.page();
    program.showPage();
    ASSERT_TRUE(program.counted());
    const QStringList before = program.busiest();
    ASSERT_EQ(before.last(), "Ch. 130|Marina|1|0:12");
    ActivityRecorder& recorder = program.controller->activityLog();
    // Starts after the newest transmission in the log, 5 minutes ago. Three rounds of 30 seconds
    // end 90 seconds before now, so no time lies in the future.
    qint64 clock = program.now - 3 * MinuteMs;
    // Captured by reference: adding to the variable below moves the recorder's time without any
    // waiting.
    recorder.setClock([&clock] { return clock; });
    ActivityCounter& counter = *page.findChild<ActivityCounter*>();
    std::atomic<int> counts = 0; // made on the counting thread
    // A direct connection runs the lambda on the thread that emits, hence the atomic. It tallies
    // each answer as it is made, even one the page would not show.
    QObject::connect(
        &counter, &ActivityCounter::answered, &counter, [&counts] { ++counts; }, Qt::DirectConnection);
    // Each round is 20 seconds on the air and 10 seconds of silence, with no wait in between, so
    // all three end before the page can take in an answer.
    for (int i = 0; i < 3; ++i) {
        recorder.statusRead({"C130  01541200 TF DFDF 0000000000\r+\r"});
        clock += 20'000;
        recorder.endInProgress();
        clock += 10'000;
    }
    EXPECT_EQ(program.busiest(), before) << "the figures before, until the count is done";
    ASSERT_TRUE(program.counted());
    EXPECT_EQ(page.model->rowCount(), 8);
    EXPECT_EQ(counts, 1);
    // From the third field on: one transmission in the log and three new ones make 4, and 12 + 3 *
    // 20 = 72 seconds make 1:12. With 4 against 3, channel 130 passes channel 12.
    EXPECT_EQ(program.busiest().first().section(u'|', 2), "4|1:12")
        << program.busiest().first().toStdString();
    EXPECT_TRUE(program.busiest().first().startsWith("Ch. 130|"));
}

// A range chosen after another before the count of the first is done: the figures of the last are the
// ones shown, and the heat map is titled by it.
TEST(ActivityPage, ShowsTheCountOfTheRangeChosenLast) {
    ActivityProgram program;
    ActivityPage& page = program.page();
    ASSERT_TRUE(program.counted());
    // Set up after the fixture's own count is done, so that it records only what the two choices
    // below bring about.
    QSignalSpy counted(page.findChild<ActivityCounter*>(), &ActivityCounter::counted);
    // No event loop runs between the two choices, so the first cannot have been answered when the
    // second is made.
    page.rangeChoice->setCurrentIndex(0);
    page.rangeChoice->setCurrentIndex(page.rangeChoice->count() - 1);
    ASSERT_TRUE(program.counted());
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(program.busiest(), (QStringList{"Ch. 012|County dispatch|3|0:36", "TG 000416|City PD|1|0:30",
                                              "Ch. 007|Old news|1|0:12", "Ch. 130|Marina|1|0:12"}))
        << "everything";
    // Channel 7 was heard only two days ago; a third row shows that the heat map has the wide
    // range as well.
    EXPECT_EQ(page.heatMap->rows().size(), 3);
}

// The window closes while the page's counting thread counts: the count is let finish, nothing is shown.
TEST(ActivityPage, ClosesWhileItCounts) {
    ActivityProgram program;
    ActivityPage& page = program.page();
    page.rangeChoice->setCurrentIndex(page.rangeChoice->count() - 1);
    // Makes sure that the window really closes during a read. The rest of the test is that closing
    // and the fixture's teardown come to an end.
    EXPECT_TRUE(page.isReading());
    program.window().close();
}

// A double click on a row sends the radio there: a channel's row to that channel (Goto), a search hit's
// row, which has no channel, to its frequency (MANUAL, then Tune); a talkgroup's row nowhere.
TEST(ActivityPage, ADoubleClickedRowSendsTheRadioToItsChannelOrItsFrequency) {
    ActivityProgram program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(program.finishOperations());
    // A status poll would add its own commands to what the port records, and the exact comparison
    // below would fail.
    program.controller->scanner().polls().status.stop();
    ActivityRecorder& recorder = program.controller->activityLog();
    // Becomes row 0 and moves the fixture's rows down by one, which puts the talkgroup in row 3.
    recorder.searchHit(QStringLiteral("462.5925"), QStringLiteral("FRS"));
    recorder.endInProgress();
    ActivityPage& page = program.page();
    ASSERT_TRUE(program.counted());
    program.window().show();
    program.window().findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentWidget(&page);
    QStatusBar& statusBar = *program.window().findChild<QStatusBar*>();
    QTableView& table = *page.activityTable;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    ASSERT_EQ(program.column(ActivityTableModel::Frequency),
              (QStringList{"462.5925", "154.1200", "155.3000", "", "154.1200", "154.1200"}));
    const struct {
        int row;
        // All that the double click may put on the line. 462.5925 MHz goes out as the eight digits
        // 04625925, channel 12 as the three digits 012.
        QByteArray sent;
        QString said;
    } cases[] = {
        {0, "KEY01\rRF04625925\r", ""},
        {1, "MA012\r", ""},
        {2, "MA130\r", ""},
        {3, "", "A talkgroup has no channel or frequency to go to."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The bytes and the message of the row before must go first, or the talkgroup's row, which
        // sends nothing, would be compared with them.
        program.port->clearWritten();
        statusBar.clearMessage();
        const QModelIndex index = page.model->index(c.row, ActivityTableModel::Name);
        // The clicks go to a point in the viewport, so the row has to be scrolled into it before
        // its rectangle is taken.
        table.scrollTo(index);
        const QRect cell = table.visualRect(index);
        ASSERT_TRUE(table.viewport()->rect().contains(cell.center()))
            << table.viewport()->height() << " " << cell.center().y();
        // A double click as the window system delivers it: QTest's double click on a widget is the second
        // press alone, which an item view takes for a row it was not pressed on.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        // Commands go out as operations of their own; the bytes are complete only when these have
        // finished.
        ASSERT_TRUE(program.finishOperations());
        EXPECT_EQ(program.port->written(), c.sent);
        EXPECT_EQ(statusBar.currentMessage(), c.said);
    }
}

// The table reads the log a page at a time as the view asks for more, and keeps what it had while the
// next page is read.
TEST(ActivityTableModel, ReadsMoreRowsAsTheViewScrolls) {
    QTemporaryDir folder;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    {
        ActivityStore store(folder.path());
        ASSERT_TRUE(store.open());
        QList<Transmission> many;
        // The whole division gives neighbours the same time: 0 and 1 both start 600 seconds ago,
        // 598 and 599 both 301 seconds ago. Among equals, the one added later must come first.
        for (int i = 0; i < 600; ++i)
            many << onChannel(now - (600 - i / 2) * 1000LL, 1 + i, "x", 1);
        ASSERT_TRUE(store.addAll(many));
    }
    ActivityCounter counter(folder.path());
    ActivityTableModel model;
    EXPECT_EQ(model.columnCount(), 0) << "nothing to show yet";
    model.show(counter, {});
    ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isReading(); }));
    // Pages of 256 rows, the last with the 88 that remain. The last row read holds channel 601 -
    // rows: 345, then 89, then 1.
    for (const int rows : {256, 512, 600}) {
        SCOPED_TRACE(rows);
        EXPECT_EQ(model.rowCount(), rows);
        EXPECT_EQ(model.heardAt(rows - 1).channel, 601 - rows) << "newest first";
        // True only after the third page. If the model stopped too early, the loop would end here
        // and the row count below it would fail.
        if (!model.canFetchMore({}))
            break;
        model.fetchMore({});
        EXPECT_FALSE(model.canFetchMore({})) << "one page at a time";
        EXPECT_EQ(model.rowCount(), rows) << "the rows before stay while the next are read";
        ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isReading(); }));
    }
    EXPECT_EQ(model.rowCount(), 600);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.data(model.index(0, ActivityTableModel::Channel)), "600");
}

TEST(HeatMapChart, SaysTheCountOfTheHourUnderThePointer) {
    HeatMapChart chart;
    // The cells are laid out from the widget's size, so it needs one although it is never shown.
    chart.resize(900, 420);
    ActivityReader::HeatRow dispatch{.label = QStringLiteral("012 Dispatch")};
    // The index is the hour the count begins in, 0 to 23. The second row sets no counts and must
    // read as zeros.
    dispatch.counts[7] = 2194;
    dispatch.counts[23] = 1;
    dispatch.total = 2195;
    chart.setRows({dispatch, {.label = QStringLiteral("130 Marina")}},
                  QStringLiteral("Channels by hour of day"));
    const auto at = [&chart](int row, int hour) { return chart.cellRect(row, hour).center().toPoint(); };
    EXPECT_EQ(chart.toolTipAt(at(0, 7)), "012 Dispatch, 07:00 to 08:00: 2194 transmissions");
    // The last hour ends at 00:00, not 24:00, and a count of one takes the singular.
    EXPECT_EQ(chart.toolTipAt(at(0, 23)), "012 Dispatch, 23:00 to 00:00: 1 transmission");
    EXPECT_EQ(chart.toolTipAt(at(1, 0)), "130 Marina, 00:00 to 01:00: 0 transmissions");
    EXPECT_EQ(chart.toolTipAt(at(2, 7)), "") << "below the last row";
    EXPECT_EQ(chart.toolTipAt({2, 2}), "") << "the title";
}

TEST(ActivityAlerts, AnnouncesAMarkedChannelAndKeepsTheMarkInTheSettings) {
    ActivityProgram program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    ActivityRecorder& recorder = program.controller->activityLog();
    ActivityAlerts& alerts = program.controller->activityAlerts();
    QStringList shown;
    // Collects the announcements in a list in place of showing them.
    alerts.setNotify([&shown](const QString& title, const QString& body) { shown << title + " / " + body; });
    // The mark carries no frequency, but the transmission below does: kind and channel are enough
    // for a match.
    Heard twelve{.kind = TransmissionKind::Channel, .channel = 12};
    alerts.setAlert(twelve, true);
    alerts.setAlert({.kind = TransmissionKind::Talkgroup, .talkgroup = "000416"}, true);
    // Only the first and the last line may announce anything: the second is channel 12 again
    // without the plus sign, the third a channel without a mark.
    recorder.statusRead({"C012  01554750 TF DFDF 0000000000\r+\r"});
    recorder.statusRead({"C012  01554750 TF DFDF 0000000000\r"});
    recorder.statusRead({"C013  01554750 TF DFDF 0000000000\r+\r"});
    recorder.statusRead({"ID S 000416\r+\r"});
    EXPECT_EQ(shown,
              (QStringList{"Channel 012 is on the air / 155.4750 MHz", "Talkgroup 000416 is on the air / "}));
    // Read while the program still runs: setting a mark writes the settings at once, not at the
    // end.
    EXPECT_TRUE(readBytes(program.path("Scanwright.ini"))
                    .startsWith("[Activity]\nAlertChannels=12\nAlertTalkgroups=000416\n\n"))
        << readBytes(program.path("Scanwright.ini")).toStdString();
    // Taking away the last channel removes the whole key and leaves the talkgroup's as it was.
    alerts.setAlert(twelve, false);
    EXPECT_TRUE(
        readBytes(program.path("Scanwright.ini")).startsWith("[Activity]\nAlertTalkgroups=000416\n\n"));
}

} // namespace
