// Channel, bank and trunk ID files from the fuzzer, loaded as the program loads them. Beyond not
// crashing: every line the load names is a line of the input, and saving what was loaded and loading
// that again gives the same tables, lists and notes of nothing left out (the save writes a double
// quote inside a bare text as an apostrophe, as it writes every text).
#include "db/data_files.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace scanwright;

void check(bool holds) {
    if (!holds)
        std::abort();
}

// A field as the save writes it and the load gives it back.
FieldValue saved(const FieldValue& field) {
    if (!field.isText())
        return field;
    QString text = field.toText();
    text.replace(u'"', u'\'');
    return FieldValue::text(text);
}

ChannelRecord saved(ChannelRecord r) {
    for (FieldValue* field : {&r.channel, &r.bank, &r.frequency, &r.callSign, &r.trunk, &r.delay,
                              &r.description, &r.extra1, &r.extra2, &r.extra3})
        *field = saved(*field);
    return r;
}
BankRecord saved(const BankRecord& r) {
    return {saved(r.name), saved(r.type)};
}
TrunkIdRecord saved(const TrunkIdRecord& r) {
    return {saved(r.service), saved(r.id)};
}

void checkLines(const LoadResult& load, const QByteArray& input) {
    const int lines = int(input.count('\n') + input.count('\r') + 1);
    for (int line : load.notKept)
        check(line >= 1 && line <= lines);
    for (const PartlyReadLine& line : load.partlyRead)
        check(line.line >= 1 && line.line <= lines);
    check(load.leftLinesOut() == !load.problem.isEmpty());
}

template <typename Table> void checkSame(const Table& first, const Table& second) {
    for (int slot = 0; slot <= Table::Slots; ++slot)
        check(saved(first[slot]) == second[slot]);
}

// The rows the first load showed show the same after the second. The channel list shows no other
// rows either; the trunk ID list shows every slot the saved file fills, and it fills them all.
void checkSameRows(const GridModel& first, const GridModel& second, bool onlyThose) {
    check(first.rows() == second.rows() && first.columns() == second.columns());
    for (int row = 0; row < first.rows(); ++row) {
        if (!onlyThose && first.cell(row, 0).isEmpty())
            continue;
        for (int column = 0; column < first.columns(); ++column)
            check(first.cell(row, column).replace(u'"', u'\'') == second.cell(row, column));
    }
}

const QString ChannelPath = QStringLiteral("/nonexistent/Pro2052.scb");
const QString BankPath = QStringLiteral("/nonexistent/Bank.dat");
const QString TrunkIdPath = QStringLiteral("/nonexistent/Pro2052.tkb");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        ChannelTable first, second;
        GridModel firstRows, secondRows;
        for (GridModel* grid : {&firstRows, &secondRows})
            grid->setSize(ChannelTable::Slots + 1, 8);
        const LoadResult load = readChannelRecords(ChannelPath, input, first, firstRows);
        checkLines(load, input);
        const QByteArray bytes = channelFileBytes(first);
        const LoadResult again = readChannelRecords(ChannelPath, bytes, second, secondRows);
        check(!again.leftLinesOut());
        checkSame(first, second);
        checkSameRows(firstRows, secondRows, true);
        check(channelFileBytes(second) == bytes);
    }
    {
        BankTable first, second;
        const LoadResult load = readBankRecords(BankPath, input, first);
        checkLines(load, input);
        const QByteArray bytes = bankFileBytes(first);
        check(!readBankRecords(BankPath, bytes, second).leftLinesOut());
        checkSame(first, second);
        check(bankFileBytes(second) == bytes);
    }
    {
        TrunkIdTable first, second;
        GridModel firstRows, secondRows;
        for (GridModel* grid : {&firstRows, &secondRows})
            grid->setSize(TrunkIdTable::Slots + 1, 3);
        const LoadResult load = readTrunkIdRecords(TrunkIdPath, input, first, firstRows);
        checkLines(load, input);
        const QByteArray bytes = trunkIdFileBytes(first);
        check(!readTrunkIdRecords(TrunkIdPath, bytes, second, secondRows).leftLinesOut());
        checkSame(first, second);
        checkSameRows(firstRows, secondRows, false);
        check(trunkIdFileBytes(second) == bytes);
    }
    return 0;
}
