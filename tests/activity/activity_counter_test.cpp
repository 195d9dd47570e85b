// The Activity page's counts on a thread of their own: exact figures, only the newest request answered,
// and a counter that goes while it counts.
#include "activity/activity_counter.h"
#include "activity/activity_schema.h"
#include "activity/activity_store.h"
#include "support/printers.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <array>

using namespace scanwright;

namespace {

Transmission heard(qint64 startMs, qint64 lengthMs, int channel, const QString& talkgroup,
                   const QString& name) {
    Transmission t;
    t.startMs = startMs;
    t.endMs = startMs + lengthMs;
    if (talkgroup.isEmpty()) {
        t.heard = {.kind = TransmissionKind::Channel, .channel = channel, .bank = 1, .description = name};
    } else {
        t.heard = {.kind = TransmissionKind::Talkgroup, .talkgroup = talkgroup, .service = name};
    }
    return t;
}

const qint64 Noon = 1'767'268'800'000; // 2026-01-01 12:00 UTC

// Two transmissions on channel 12, one on talkgroup 000416, one on channel 3.
void writeLog(const QString& folder) {
    ActivityStore store(folder);
    ASSERT_TRUE(store.open());
    ASSERT_TRUE(store.addAll(
        {heard(Noon, 4000, 12, "", "Dispatch"), heard(Noon + 3'600'000, 1500, 12, "", "Dispatch"),
         heard(Noon + 60'000, 10'000, 0, "000416", "Police"), heard(Noon + 120'000, 500, 3, "", "Tac")}));
}

ActivityCounts answerTo(ActivityCounter& counter, const ActivityCountRequest& request) {
    QSignalSpy counted(&counter, &ActivityCounter::counted);
    counter.count(request);
    EXPECT_TRUE(counter.isCounting());
    EXPECT_TRUE(counted.wait());
    EXPECT_FALSE(counter.isCounting());
    return counted.isEmpty() ? ActivityCounts{} : counted.first().first().value<ActivityCounts>();
}

TEST(ActivityCounter, AnswersWithTheExactFiguresOnTheThreadItBelongsTo) {
    QTemporaryDir folder;
    ActivityCounter counter(folder.path());
    EXPECT_TRUE(answerTo(counter, {.busiestRows = 10, .heatRows = 10}).busiest.isEmpty())
        << "no log yet: nothing heard";

    writeLog(folder.path());
    const QThread* deliveredOn = nullptr;
    QObject::connect(&counter, &ActivityCounter::counted, &counter,
                     [&deliveredOn] { deliveredOn = QThread::currentThread(); });
    const ActivityCounts counts =
        answerTo(counter, {.heatByTalkgroup = false, .busiestRows = 10, .heatRows = 10});
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    using B = ActivityReader::Busiest;
    EXPECT_EQ(counts.busiest, (QList<B>{{TransmissionKind::Channel, 12, "", "Dispatch", 2, 5500},
                                        {TransmissionKind::Talkgroup, 0, "000416", "Police", 1, 10'000},
                                        {TransmissionKind::Channel, 3, "", "Tac", 1, 500}}));
    ASSERT_EQ(counts.heat.size(), 2);
    std::array<int, 24> twelve{};
    ++twelve[static_cast<std::size_t>(activity_schema::localHourOf(Noon))];
    ++twelve[static_cast<std::size_t>(activity_schema::localHourOf(Noon + 3'600'000))];
    EXPECT_EQ(counts.heat[0].label, "012 Dispatch");
    EXPECT_EQ(counts.heat[0].counts, twelve);
    EXPECT_EQ(counts.heat[0].total, 2);
    EXPECT_EQ(counts.heat[1].label, "003 Tac");

    const ActivityCounts talkgroups = answerTo(
        counter,
        {.filter = {.sinceMs = Noon + 1}, .heatByTalkgroup = true, .busiestRows = 1, .heatRows = 10});
    EXPECT_EQ(talkgroups.busiest,
              (QList<B>{{TransmissionKind::Talkgroup, 0, "000416", "Police", 1, 10'000}}));
    ASSERT_EQ(talkgroups.heat.size(), 1);
    EXPECT_EQ(talkgroups.heat[0].label, "000416 Police");
    EXPECT_TRUE(talkgroups.request.heatByTalkgroup);
}

// Requests made one after another before the first is answered: only the last is answered, whether the
// thread had counted the first already or took the last straight away.
TEST(ActivityCounter, AnswersOnlyTheNewestRequest) {
    QTemporaryDir folder;
    writeLog(folder.path());
    ActivityCounter counter(folder.path());
    QSemaphore answered;
    QObject::connect(
        &counter, &ActivityCounter::answered, &counter, [&answered] { answered.release(); },
        Qt::DirectConnection);
    for (const bool firstCounted : {true, false}) {
        SCOPED_TRACE(firstCounted);
        QSignalSpy counted(&counter, &ActivityCounter::counted);
        counter.count({.filter = {.channel = 12}, .busiestRows = 10});
        // The answer to the first is on its way before the next requests are made.
        if (firstCounted) {
            ASSERT_TRUE(answered.tryAcquire(1, 5000));
        }
        counter.count({.filter = {.talkgroup = "000416"}, .busiestRows = 10});
        counter.count({.filter = {.channel = 3}, .busiestRows = 10});
        ASSERT_TRUE(QTest::qWaitFor([&counter] { return !counter.isCounting(); }));
        ASSERT_EQ(counted.size(), 1);
        const ActivityCounts counts = counted.first().first().value<ActivityCounts>();
        ASSERT_EQ(counts.busiest.size(), 1);
        EXPECT_EQ(counts.busiest[0].channel, 3);
        EXPECT_EQ(counts.busiest[0].count, 1);
        answered.acquire(answered.available());
    }
}

// The list newest first, a page at a time: each page goes on after the last row of the one before, also
// between transmissions that started in the same millisecond (newest written first).
TEST(ActivityCounter, ReadsTheListAPageAtATime) {
    QTemporaryDir folder;
    {
        ActivityStore store(folder.path());
        ASSERT_TRUE(store.open());
        QList<Transmission> many;
        for (int channel = 1; channel <= 25; ++channel)
            many << heard(Noon + (channel / 2) * 1000LL, 500, channel, "", "x");
        ASSERT_TRUE(store.addAll(many));
    }
    ActivityCounter counter(folder.path());
    QList<int> channels;
    QSignalSpy listed(&counter, &ActivityCounter::listed);
    std::optional<ActivityReader::ListKey> after;
    for (const int expected : {10, 10, 5, 0}) {
        SCOPED_TRACE(expected);
        counter.list({.filter = {.sinceMs = Noon}, .after = after, .rows = 10});
        ASSERT_TRUE(listed.wait());
        const ActivityRows page = listed.takeFirst().first().value<ActivityRows>();
        ASSERT_EQ(page.rows.size(), expected);
        for (const ActivityReader::Listed& row : page.rows)
            channels << row.transmission.heard.channel;
        if (!page.rows.isEmpty())
            after = page.rows.last().key;
    }
    QList<int> newestFirst;
    for (int channel = 25; channel >= 1; --channel)
        newestFirst << channel;
    EXPECT_EQ(channels, newestFirst);
}

// A counter that goes while its thread counts lets the count finish and closes the thread's connection
// on that thread: nothing is delivered afterwards, and no connection is left.
TEST(ActivityCounter, GoesWhileItCounts) {
    QTemporaryDir folder;
    {
        ActivityStore store(folder.path());
        ASSERT_TRUE(store.open());
        QList<Transmission> many;
        for (int i = 0; i < 3000; ++i)
            many << heard(Noon + i * 1000LL, 500, 1 + i % 200,
                          i % 7 == 0 ? QStringLiteral("%1").arg(i % 40) : "", "x");
        ASSERT_TRUE(store.addAll(many));
    }
    for (int round = 0; round < 5; ++round) {
        ActivityCounter counter(folder.path());
        counter.count({.busiestRows = 15, .heatRows = 12});
        if (round % 2 == 1)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{});
}

} // namespace
