// CSV channel lists from the fuzzer, read as Import CSV reads a file and put into a channel table. Beyond
// not crashing, every row the reader gives must be one the radio can hold, at a location of the table,
// with text no longer than an import keeps; and the table must then export again.
#include "db/data_store.h"
#include "exchange/channel_csv.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scanwright;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CsvChannels read = readChannelsCsv(bytes, size % 2 == 0 ? std::nullopt : std::optional<int>(1));
    for (const CsvChannel& row : read.rows) {
        if (row.location < 1 || row.location > ChannelTable::Slots || row.frequency.size() != 8 ||
            row.name.size() > LongestImportedText || row.comment.size() > LongestImportedText)
            std::abort();
    }
    static Database database{QStringLiteral("/nonexistent")};
    static const bool laidOut = (database.layoutChannelGrid(), true);
    (void)laidOut;
    importChannels(read.rows, database);
    (void)exportChannelsCsv(database.channels);
    return 0;
}
