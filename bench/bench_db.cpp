// Load and save of a full channel file of 1000 records, as start-up and Save File do them.
#include "db/data_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace scanwright;

// A table as it stands after a download and some editing: every field filled.
ChannelTable fullTable() {
    ChannelTable table;
    // Slots count from 1, and the slot number drives each field, so every run saves and loads the
    // same records.
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        ChannelRecord& r = table[slot];
        r.channel = FieldValue::number(slot);
        // Fifty slots to a bank: slot 50 gives 49 / 50 + 1 = 1, slot 51 gives 2, slot 1000 gives
        // 20.
        r.bank = FieldValue::number((slot - 1) / 50 + 1);
        // Padded with zeros to eight digits: slot 1 gives 1516375, stored as "01516375".
        r.frequency =
            FieldValue::text(QStringLiteral("%1").arg(1516250 + slot * 125, 8, 10, QLatin1Char('0')));
        r.callSign = FieldValue::text(QStringLiteral("KA%1").arg(slot));
        r.trunk = FieldValue::text(slot % 3 == 0 ? QStringLiteral("TN") : QStringLiteral("TF"));
        r.delay = FieldValue::text(slot % 2 == 0 ? QStringLiteral("DN") : QStringLiteral("DF"));
        r.description = FieldValue::text(QStringLiteral("County fire dispatch, zone %1").arg(slot));
        r.extra1 = r.extra2 = r.extra3 = FieldValue::number(0);
    }
    return table;
}

void loadChannels(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pro2052.scb"));
    // Written once before the loop, so the timing covers loading alone.
    if (!saveChannelFile(path, fullTable()).ok) {
        state.SkipWithError("could not write the channel file");
        return;
    }
    for (auto _ : state) {
        // A new table and grid each pass keep one load's data from the next; building and freeing
        // them is part of the measured time.
        ChannelTable table;
        GridModel grid;
        // One row more than there are slots, so that a slot's number can be its row, with row 0
        // left over.
        grid.setSize(ChannelTable::Slots + 1, 8);
        benchmark::DoNotOptimize(loadChannelFile(path, table, grid));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(loadChannels)->Unit(benchmark::kMicrosecond);

void saveChannels(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pro2052.scb"));
    // Built outside the loop to keep its string formatting out of the save time.
    const ChannelTable table = fullTable();
    for (auto _ : state) {
        if (!saveChannelFile(path, table).ok) {
            state.SkipWithError("could not save the channel file");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(saveChannels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
