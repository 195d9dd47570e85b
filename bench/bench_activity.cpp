// The activity log with a busy year in it: 1,000,000 transmissions on 240 channels and 60 talkgroups,
// more by day than by night. Measures what a user waits for: the Activity page's first rows (goal
// under 300 ms), a filter (under 100 ms), the heat map over the year (under 200 ms), a day of the log
// read as `scanwright activity --since` reads it (under 200 ms), what the page counts again as each
// transmission ends over its first range (the busiest and the heat map of the last 24 hours), and
// writing one more transmission into the full log, which the program does on its event loop (under
// 5 ms). The database's size is printed (goal under 200 MB).
//
//   bench_activity                         the figures
//   bench_activity --pictures DIR          also saves the page, the heat map and the timeline as PNG
//   bench_activity --keep DIR              builds the log in DIR (Activity.sqlite) and keeps it
#include "activity/activity_counter.h"
#include "activity/activity_query.h"
#include "activity/activity_store.h"
#include "app/activity_charts.h"
#include "app/activity_table_model.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

using namespace scanwright;

constexpr int Rows = 1'000'000;
constexpr qint64 DayMs = 24LL * 3600 * 1000;
QString folder;
qint64 endMs = 0;

// Transmissions spread over the year up to `endMs`, busier by day; a few channels much busier than
// the rest, as a fire dispatch is beside a marina.
void fillYear(const QString& directory) {
    ActivityStore store(directory);
    if (!store.open())
        qFatal("cannot open the log: %s", qPrintable(store.errorText()));
    std::mt19937 random(2052);
    std::discrete_distribution<int> hourOfDay(
        {1, 1, 1, 1, 1, 2, 4, 7, 9, 9, 8, 8, 9, 9, 8, 8, 9, 10, 9, 7, 5, 4, 3, 2});
    std::geometric_distribution<int> channelRank(0.03);
    std::uniform_int_distribution<int> seconds(0, 3599);
    std::uniform_int_distribution<int> dayOf(0, 364);
    std::lognormal_distribution<double> length(8.5, 0.8);
    const QStringList descriptions{"Fire dispatch", "County sheriff", "Marina ops",   "Airport tower",
                                   "EMS north",     "Public works",   "School buses", "Rail yard",
                                   "Weather",       "Ham repeater"};
    QList<Transmission> batch;
    for (int i = 0; i < Rows; ++i) {
        Transmission t;
        const qint64 day = endMs - (dayOf(random) + 1) * DayMs;
        const qint64 dayStart = day - day % DayMs;
        t.startMs = dayStart + hourOfDay(random) * 3600000LL + seconds(random) * 1000LL;
        t.endMs = t.startMs + std::min<qint64>(static_cast<qint64>(length(random)), 300000);
        const int rank = std::min(channelRank(random), 299);
        if (rank % 5 == 4) {
            t.heard.kind = TransmissionKind::Talkgroup;
            t.heard.talkgroup = QStringLiteral("%1").arg(400 + rank, 6, 10, QLatin1Char('0'));
            t.heard.service = descriptions[rank % descriptions.size()] + QStringLiteral(" TG");
        } else {
            t.heard.channel = 1 + rank * 4;
            t.heard.bank = (t.heard.channel - 1) / 50 + 1;
            t.heard.frequencyHz = 150'000'000 + t.heard.channel * 12'500;
            t.heard.description = descriptions[rank % descriptions.size()];
            t.heard.bankName = QStringLiteral("Bank %1").arg(t.heard.bank);
        }
        batch << t;
        if (batch.size() == 20000) {
            store.addAll(batch);
            batch.clear();
        }
    }
    store.addAll(batch);
}

// The first rows of the list, as the counter's thread reads them for the page.
void PageFirstRows(benchmark::State& state) {
    ActivityReader reader(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.newestFirst({}, std::nullopt, ActivityTableModel::PageRows));
}

// Filters as the user types them: a channel, a talkgroup, a text, a bank over a week; a text nothing
// matches and a bank never heard, which read the whole year to find no row.
void Filter(benchmark::State& state) {
    ActivityReader reader(folder);
    const ActivityFilter filters[] = {{.channel = 41},
                                      {.talkgroup = "000404"},
                                      {.text = "marina"},
                                      {.sinceMs = endMs - 7 * DayMs, .bank = 3},
                                      {.text = "nothing like it"},
                                      {.sinceMs = endMs - 365 * DayMs, .bank = 20}};
    const ActivityFilter& filter = filters[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.newestFirst(filter, std::nullopt, ActivityTableModel::PageRows));
}

void HeatMapYear(benchmark::State& state) {
    ActivityReader reader(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.heatMap({.sinceMs = endMs - 365 * DayMs}, state.range(0) == 1, 12));
}

// What the Activity page counts again when a transmission ends, over its first range, the last 24 hours.
void SummaryDay(benchmark::State& state) {
    ActivityReader reader(folder);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.busiest({.sinceMs = endMs - DayMs}, 15));
        benchmark::DoNotOptimize(reader.heatMap({.sinceMs = endMs - DayMs}, false, 12));
    }
}

void BusiestYear(benchmark::State& state) {
    ActivityReader reader(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.busiest({.sinceMs = endMs - 365 * DayMs}, 15));
}

// What the event loop does when a transmission ends with the Activity page on the last 365 days: the
// list and the summary and heat map asked of the counter's thread, and the last hour read for the
// timeline. answer_ms is the time until the thread has answered both. Before the thread the page read
// and counted them itself, on the event loop: some 120 ms.
void EndedOnYear(benchmark::State& state) {
    ActivityReader reader(folder);
    ActivityCounter counter(folder);
    const ActivityFilter year{.sinceMs = endMs - 365 * DayMs};
    ActivityTableModel model;
    model.show(counter, year);
    const auto answered = [&counter] { return !counter.isCounting() && !counter.isListing(); };
    QElapsedTimer answer;
    qint64 answerNs = 0;
    for (auto _ : state) {
        answer.start();
        model.refresh();
        counter.count({.filter = year, .busiestRows = 15, .heatRows = 12});
        benchmark::DoNotOptimize(reader.list({.sinceMs = endMs - TimelineChart::SpanMs}));
        state.PauseTiming();
        while (!answered())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        answerNs += answer.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["answer_ms"] =
        static_cast<double>(answerNs) / 1e6 / static_cast<double>(state.iterations());
}

void SinceOneDay(benchmark::State& state) {
    for (auto _ : state) {
        ActivityReader reader(folder);
        benchmark::DoNotOptimize(reader.list({.sinceMs = endMs - DayMs}));
    }
}

// One transmission written as the program writes it when one ends: its own transaction. The slowest
// write is the stall the event loop sees.
void WriteOne(benchmark::State& state) {
    ActivityStore store(folder);
    store.open();
    qint64 slowestNs = 0;
    Transmission t;
    t.heard.channel = 7;
    t.heard.description = QStringLiteral("Fire dispatch");
    for (auto _ : state) {
        t.startMs = ++endMs;
        t.endMs = endMs + 5000;
        QElapsedTimer timer;
        timer.start();
        store.add(t);
        slowestNs = std::max(slowestNs, timer.nsecsElapsed());
    }
    state.counters["slowest_ms"] = static_cast<double>(slowestNs) / 1e6;
}

BENCHMARK(PageFirstRows)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(HeatMapYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BusiestYear)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryDay)->Unit(benchmark::kMillisecond);
BENCHMARK(EndedOnYear)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(SinceOneDay)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteOne)->Iterations(500)->Unit(benchmark::kMillisecond);

// The page's table, the heat map and the timeline over the generated year, as PNG pictures.
void savePictures(const QString& directory) {
    ActivityReader reader(folder);
    ActivityCounter counter(folder);
    QTableView table;
    ActivityTableModel model;
    model.show(counter, {});
    while (model.isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    table.setModel(&model);
    table.resize(900, 420);
    table.grab().save(QDir(directory).filePath(QStringLiteral("activity-table.png")));
    HeatMapChart heat;
    heat.resize(900, 420);
    heat.setRows(reader.heatMap({.sinceMs = endMs - 365 * DayMs}, false, 12),
                 QStringLiteral("Channels by hour of day, last 365 days"));
    heat.grab().save(QDir(directory).filePath(QStringLiteral("activity-heat-map.png")));
    TimelineChart timeline;
    timeline.resize(900, 300);
    timeline.setTransmissions(reader.list({.sinceMs = endMs - TimelineChart::SpanMs}), std::nullopt, endMs);
    timeline.grab().save(QDir(directory).filePath(QStringLiteral("activity-timeline.png")));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QString pictures;
    QString keep;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--pictures") == 0)
            pictures = QFile::decodeName(argv[i + 1]);
        if (qstrcmp(argv[i], "--keep") == 0)
            keep = QFile::decodeName(argv[i + 1]);
    }
    QTemporaryDir temporary;
    folder = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(folder);
    endMs = QDateTime::currentMSecsSinceEpoch();
    const QString path = QDir(folder).filePath(QStringLiteral("Activity.sqlite"));
    if (!QFileInfo::exists(path)) {
        QElapsedTimer filling;
        filling.start();
        fillYear(folder);
        std::printf("Filled %d transmissions in %.1f s\n", Rows, filling.elapsed() / 1000.0);
    }
    std::printf("Activity.sqlite: %.1f MB\n", QFileInfo(path).size() / 1e6);
    if (!pictures.isEmpty())
        savePictures(pictures);
    int benchmarkArgc = 1;
    benchmark::Initialize(&benchmarkArgc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
