// Find in a full channel list of 1000 rows: the worst case, a text no row holds, looks at every row.
#include "app/channel_find.h"
#include "db/grid_model.h"

#include <benchmark/benchmark.h>

namespace {

using namespace scanwright;

// A list as a download and some editing leave it: every row filled.
void fillList(GridModel& list) {
    list.setSize(1001, 8);
    for (int row = 1; row <= 1000; ++row) {
        list.setCell(row, 0, QString::number(row));
        list.setCell(row, 1, QString::number(row));
        list.setCell(row, 2, QString::number((row - 1) / 50 + 1));
        list.setCell(row, 3, QStringLiteral("%1").arg(1516250 + row * 125, 8, 10, QLatin1Char('0')));
        list.setCell(row, 4, QStringLiteral("KA%1").arg(row));
        list.setCell(row, 5, QStringLiteral("TF"));
        list.setCell(row, 6, QStringLiteral("DF"));
        list.setCell(row, 7, QStringLiteral("County fire dispatch, zone %1").arg(row));
    }
}

void findNoMatch(benchmark::State& state, const QString& typed) {
    GridModel list;
    fillList(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(findChannel(list, typed, 0));
}
BENCHMARK_CAPTURE(findNoMatch, text, QStringLiteral("Police"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findNoMatch, frequency, QStringLiteral("462.5625"))->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
