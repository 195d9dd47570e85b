// Paste of 1000 channels over a full channel list, and the undo of that paste: the largest step of
// editing a user makes from the clipboard.
#include "db/channel_number.h"
#include "db/data_store.h"
#include "exchange/channel_csv.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace scanwright;

// Every slot filled as a download leaves it, frequencies from `base` on in 12.5 kHz steps.
void fillList(Database& db, int base) {
    db.layoutChannelGrid();
    db.setChannelGridHeadings();
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        ChannelRecord record;
        record.channel = FieldValue::text(channelText(slot));
        record.bank = FieldValue::number((slot - 1) / 50 + 1);
        record.frequency =
            FieldValue::text(QStringLiteral("%1").arg(base + slot * 125, 8, 10, QLatin1Char('0')));
        record.callSign = FieldValue::text(QStringLiteral("KA%1").arg(slot));
        record.trunk = FieldValue::text(QStringLiteral("TF"));
        record.delay = FieldValue::text(QStringLiteral("DF"));
        record.description = FieldValue::text(QStringLiteral("County fire dispatch, zone %1").arg(slot));
        db.setChannel(slot, record);
    }
}

// What a spreadsheet puts on the clipboard for 1000 other channels.
QString thousandOtherChannels() {
    QTemporaryDir folder;
    Database other(folder.path());
    fillList(other, 4600000);
    QList<int> all;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot)
        all << slot;
    return copyChannels(other.channels, all).tabbed;
}

struct PastedList {
    QTemporaryDir folder;
    Database db{folder.path()};
    EditStep pasted;
    const QString text = thousandOtherChannels();

    PastedList() {
        fillList(db, 1516250);
        db.setStepListener([this](EditStep step) { pasted = std::move(step); });
    }
    void paste() {
        const ChangeStep step(db, QStringLiteral("Paste of 1000 channels"));
        importChannels(readPastedChannels(text, 1).rows, db);
    }
};

void pasteThousandChannels(benchmark::State& state) {
    PastedList list;
    for (auto _ : state) {
        list.paste();
        state.PauseTiming();
        list.db.undo(list.pasted);
        state.ResumeTiming();
    }
}
BENCHMARK(pasteThousandChannels)->Unit(benchmark::kMillisecond);

void undoPasteOfThousandChannels(benchmark::State& state) {
    PastedList list;
    list.paste();
    for (auto _ : state) {
        list.db.undo(list.pasted);
        state.PauseTiming();
        list.db.redo(list.pasted);
        state.ResumeTiming();
    }
}
BENCHMARK(undoPasteOfThousandChannels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
