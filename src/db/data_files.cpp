/*
 * Moves the channel, bank and trunk ID tables between memory, their files and the grids that show
 * them. A load reads the whole file, splits it into records of a fixed field count, stores them by
 * slot, and reports the lines it could take only in part or not at all. A save encodes every slot
 * in order and replaces the file in one call. Each successful load or save returns a stamp made
 * from the very bytes read or written. The order of fields in a record is the same on the reading
 * and the writing side and must stay so.
 */
#include "db/data_files.h"

#include "db/channel_number.h"
#include "db/comma_record_format.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace scanwright {

namespace {

// The bytes count only when the result's state is Read; in the other cases they are empty.
struct FileBytes {
    LoadResult result;
    QByteArray bytes;
};

LoadResult loadResult(LoadResult::State state, const FileStamp& stamp, const QString& problem = {}) {
    LoadResult result;
    result.state = state;
    result.stamp = stamp;
    result.problem = problem;
    return result;
}

FileBytes readWholeFile(const QString& path) {
    FileContents contents = readRegularFile(path, LargestDataFile);
    switch (contents.state) {
    // A missing file gives a default result with no message, unlike a file that exists but is
    // refused.
    case FileContents::State::Missing:
        return {};
    case FileContents::State::Refused:
        return {loadResult(LoadResult::State::Unreadable, stampOf(path, {}),
                           QStringLiteral("%1 could not be read: %2.")
                               .arg(QDir::toNativeSeparators(path), contents.reason)),
                {}};
    case FileContents::State::Read:
        break;
    }
    // Taken before the return moves the bytes out of contents; a stamp made afterwards would
    // describe emptied data.
    const FileStamp stamp = stampOf(path, contents.bytes);
    return {loadResult(LoadResult::State::Read, stamp), std::move(contents.bytes)};
}

// The order of the pointers is the order of the fields on the line, so each caller's list defines
// its file's layout.
void writeRecord(CommaRecordFormat::Writer& writer, std::initializer_list<const FieldValue*> fields) {
    for (const FieldValue* field : fields)
        writer.write(*field);
    writer.endRecord();
}

SaveResult saveFailure(const QString& path, const QString& reason) {
    return {false,
            QStringLiteral("Could not save the file %1: %2.").arg(QDir::toNativeSeparators(path), reason),
            {}};
}

SaveResult writeWholeFile(const QString& path, const QByteArray& bytes) {
    // replaceFile reports success by an empty reason.
    const QString reason = replaceFile(path, bytes);
    if (!reason.isEmpty())
        return saveFailure(path, reason);
    return {true, {}, stampOf(path, bytes)};
}

} // namespace

void showChannelRow(GridModel& grid, int row, const ChannelRecord& record,
                    const std::optional<QString>& recordColumn, const std::optional<QString>& channelColumn) {
    // A caller may give its own text for either of the first two columns. A given text wins even
    // when it is empty; only an absent one falls back to the record's channel.
    const QString number = record.channel.toText();
    grid.setCell(row, static_cast<int>(ChannelColumn::Record), recordColumn.value_or(number));
    grid.setCell(row, static_cast<int>(ChannelColumn::Channel), channelColumn.value_or(number));
    // The remaining columns are filled by counting up from Bank, so ChannelColumn must keep bank,
    // frequency, call sign, trunk, delay and description next to each other in this order.
    int column = static_cast<int>(ChannelColumn::Bank);
    for (const FieldValue* field : {&record.bank, &record.frequency, &record.callSign, &record.trunk,
                                    &record.delay, &record.description})
        grid.setCell(row, column++, field->toText());
}

void showTrunkIdRow(GridModel& grid, int row, const TrunkIdRecord& record,
                    const std::optional<QString>& recordColumn) {
    // The record holds no number of its own, so the row number stands in the first column unless
    // the caller gives another text.
    grid.setCell(row, 0, recordColumn.value_or(QString::number(row)));
    grid.setCell(row, 1, record.service.toText());
    grid.setCell(row, 2, record.id.toText());
}

void showBankRow(GridModel& grid, int row, const BankRecord& record) {
    grid.setCell(row, 0, QString::number(row));
    grid.setCell(row, 1, record.name.toText());
    grid.setCell(row, 2, record.type.toText());
}

namespace {

constexpr int ListedLines = 20;

// The records of a file, line by line, each with exactly the fields of one record: a field its line
// does not supply is empty. Lines that hold another number of fields are noted in `partlyRead`.
class RecordLines {
public:
    RecordLines(QByteArray bytes, int fields)
        : reader(std::move(bytes))
        , fields(fields) {}

    struct Record {
        int line = 0;
        std::vector<FieldValue> fields;
    };

    // Adds to partlyRead as it goes, so that list is complete only once this has returned nothing.
    std::optional<Record> next() {
        std::optional<CommaRecordFormat::Reader::Line> line = reader.nextLine();
        if (!line)
            return std::nullopt;
        // Counted before the resize, which would hide the difference. With 10 fields to a record,
        // a line of 8 gains two empty fields and a line of 12 loses its last two; both are noted
        // with the count they really had.
        const int held = static_cast<int>(line->fields.size());
        if (held != fields || line->quoteLeftOpen)
            partlyRead.append({line->number, held, line->quoteLeftOpen});
        line->fields.resize(static_cast<std::size_t>(fields));
        return Record{line->number, std::move(line->fields)};
    }

    QList<PartlyReadLine> partlyRead;

private:
    CommaRecordFormat::Reader reader;
    int fields;
};

// A start of 1 leaves the first field out, so that a channel number alone does not count as data.
bool holdsData(const std::vector<FieldValue>& fields, std::size_t from = 0) {
    return std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(from), fields.end(),
                       [](const FieldValue& field) { return !field.isEmpty(); });
}

// The channel number a record keeps in the table: the number its text spells from the left, the
// radio's "000" being channel 1000; an empty field stays empty so that the line saves back as it was.
FieldValue loadedChannel(const FieldValue& field) {
    if (field.isEmpty())
        return field;
    // Has to come before the conversion to a number, which would turn "000" into 0, and 0 names no
    // channel.
    if (field.isText() && field.toText().trimmed() == RadioNameOfChannel1000)
        return FieldValue::number(ChannelTable::Slots);
    return FieldValue::number(field.toNumber());
}

QString notKeptMessage(const QString& path, const QList<int>& lines, const QString& why,
                       const QString& after) {
    // All four texts go into one arg call, so a path that itself contains something like "%2" is
    // not taken for a placeholder.
    return QStringLiteral("Some lines of %1 were not loaded, because %2: %3.%4")
        .arg(QDir::toNativeSeparators(path), why, numberedLines(lines), after);
}

QString partlyReadMessage(const QString& path, const QList<PartlyReadLine>& lines, int recordFields) {
    return QStringLiteral(
               "Some lines of %1 were loaded as far as they go: %2. Saving the file writes them as "
               "they were loaded.")
        .arg(QDir::toNativeSeparators(path), partlyReadText(lines, recordFields));
}

// The result's lists and its problem, the lines read only in part first.
void noteLines(LoadResult& result, const QString& path, const QList<PartlyReadLine>& partlyRead,
               QList<int> notKept, int recordFields, const QString& why, const QString& after = {}) {
    std::sort(notKept.begin(), notKept.end());
    result.partlyRead = partlyRead;
    result.notKept = notKept;
    result.recordFields = recordFields;
    QStringList problems;
    if (!partlyRead.isEmpty())
        problems << partlyReadMessage(path, partlyRead, recordFields);
    if (!notKept.isEmpty())
        problems << notKeptMessage(path, notKept, why, after);
    result.problem = problems.join(u' ');
}

// Gives the records to slots 1..last in file order; the lines with data after the last slot are
// returned, not kept.
template <typename Store> QList<int> readInOrder(RecordLines& lines, int last, Store store) {
    // The slot follows from the position in the file alone, so a record of empty fields uses up a
    // slot too. A file with fewer records than slots leaves the remaining slots as they were. The
    // store callback may move the fields out, since nothing reads them after it.
    QList<int> notKept;
    int slot = 1;
    while (std::optional<RecordLines::Record> record = lines.next()) {
        if (slot <= last)
            store(slot++, record->fields);
        else if (holdsData(record->fields))
            notKept << record->line;
    }
    return notKept;
}

// The stamp here knows only the path; the load functions put the one made from the file's bytes in
// its place.
LoadResult readResult(const QString& path) {
    return loadResult(LoadResult::State::Read, stampOf(path, {}));
}

} // namespace

QString numberedLines(const QList<int>& lines) {
    QStringList numbers;
    // Long lists are cut to keep the message readable: 23 lines print as the first 20 numbers and
    // "and 3 more".
    for (int i = 0; i < lines.size() && i < ListedLines; ++i)
        numbers << QString::number(lines[i]);
    QString list = numbers.join(QStringLiteral(", "));
    if (lines.size() > ListedLines)
        list += QStringLiteral(" and %1 more").arg(lines.size() - ListedLines);
    return (lines.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ")) + list;
}

QString partlyReadText(const QList<PartlyReadLine>& lines, int recordFields) {
    // A line lands in one group at most, so no number appears twice in the message.
    QList<int> few, many, open;
    // A text left open took the rest of its line: how many fields that left says nothing more.
    for (const PartlyReadLine& line : lines) {
        if (line.quoteLeftOpen)
            open << line.line;
        else if (line.fields < recordFields)
            few << line.line;
        else if (line.fields > recordFields)
            many << line.line;
    }
    const auto holds = [](const QList<int>& list) {
        return list.size() == 1 ? QStringLiteral("holds") : QStringLiteral("hold");
    };
    const auto has = [](const QList<int>& list) {
        return list.size() == 1 ? QStringLiteral("has") : QStringLiteral("have");
    };
    QStringList parts;
    if (!few.isEmpty())
        parts << QStringLiteral("%1 %2 fewer than the %3 fields of a record, the missing ones left empty")
                     .arg(numberedLines(few), holds(few))
                     .arg(recordFields);
    if (!many.isEmpty())
        parts << QStringLiteral("%1 %2 more than %3 fields, those after the %3th left out")
                     .arg(numberedLines(many), holds(many))
                     .arg(recordFields);
    if (!open.isEmpty())
        parts << QStringLiteral("%1 %2 a text without its closing quote, read to the line's end")
                     .arg(numberedLines(open), has(open));
    return parts.join(QStringLiteral("; "));
}

// When the file is missing or unreadable this returns before the table or the grid is touched, so
// both keep what they held.
LoadResult loadChannelFile(const QString& path, ChannelTable& table, GridModel& channelGrid) {
    FileBytes file = readWholeFile(path);
    if (file.result.state != LoadResult::State::Read)
        return file.result;
    LoadResult result = readChannelRecords(path, file.bytes, table, channelGrid);
    result.stamp = file.result.stamp;
    return result;
}

LoadResult readChannelRecords(const QString& path, const QByteArray& bytes, ChannelTable& table,
                              GridModel& channelGrid) {
    RecordLines lines(bytes, 10);
    // The line each slot was filled from in this load, and whether that line named its channel.
    struct Taken {
        int line = 0;
        bool named = false;
        bool noData = true;
    };
    // One entry more than there are slots, so that a slot number is its own index; entry 0 stays
    // unused.
    std::vector<std::optional<Taken>> taken(ChannelTable::Slots + 1);
    QList<int> notKept;
    int nextSlot = 1; // where a record that names no channel goes
    while (std::optional<RecordLines::Record> record = lines.next()) {
        std::vector<FieldValue>& fields = record->fields;
        // The channel is normalised before it is asked for, so the stored value and the slot
        // chosen come from the same number.
        fields[0] = loadedChannel(fields[0]);
        const std::optional<int> channel = radioChannelOf(fields[0]);
        // A line that holds nothing but perhaps a channel field that names no channel: losing it
        // loses nothing (a never-filled slot, nine commas).
        const Taken incoming{record->line, channel.has_value(), !holdsData(fields, 1)};

        const int slot = channel.value_or(nextSlot);
        // A line without a channel follows the line before it: after a line for channel 5 it goes
        // to slot 6. The count moves on even when the line is then skipped.
        nextSlot = slot + 1;
        // After channel 1000 nextSlot is 1001, so the range test must stand before the lookup in
        // taken. A line that names its channel may replace an earlier one; a line that merely
        // falls on a filled slot may not, and is reported if it holds data.
        if (slot > ChannelTable::Slots || (!incoming.named && taken[slot])) {
            if (!incoming.noData)
                notKept << record->line;
            continue;
        }
        // Must run before the entry is overwritten, for earlier refers to that same entry. The
        // replaced line is reported only if it held data, even when the line replacing it holds
        // none.
        if (const std::optional<Taken>& earlier = taken[slot]; earlier && !earlier->noData)
            notKept << earlier->line;
        taken[slot] = incoming;

        ChannelRecord& target = table[slot];
        // Listed in the file's field order, the one channelFileBytes writes. RecordLines gives
        // exactly 10 fields, so the loop below stays within this array.
        FieldValue* const targets[] = {&target.channel, &target.bank,  &target.frequency,   &target.callSign,
                                       &target.trunk,   &target.delay, &target.description, &target.extra1,
                                       &target.extra2,  &target.extra3};
        for (std::size_t i = 0; i < fields.size(); ++i)
            *targets[i] = std::move(fields[i]);
        // A record that names no channel is stored, but its grid row is left as it is.
        if (channel)
            showChannelRow(channelGrid, slot, target);
    }
    LoadResult result = readResult(path);
    noteLines(
        result, path, lines.partlyRead, notKept, 10,
        QStringLiteral("a later line names the same channel or no free slot was left for them"),
        QStringLiteral(" Each channel shows the later line; Save File writes the channel list without the "
                       "lines that were not loaded."));
    return result;
}

LoadResult loadBankFile(const QString& path, BankTable& table, GridModel& bankGrid) {
    FileBytes file = readWholeFile(path);
    if (file.result.state == LoadResult::State::Read) {
        // Kept aside because the next assignment replaces the whole result, stamp included.
        const FileStamp stamp = file.result.stamp;
        file.result = readBankRecords(path, file.bytes, table);
        file.result.stamp = stamp;
    }
    // Runs whatever became of the file, so after a missing or unreadable one the grid still shows
    // the banks the table holds.
    for (int bank = 1; bank <= BankTable::Slots; ++bank)
        showBankRow(bankGrid, bank, std::as_const(table)[bank]);
    return file.result;
}

// Fills the table only; unlike the channel and trunk ID readers it leaves the grid to its caller.
LoadResult readBankRecords(const QString& path, const QByteArray& bytes, BankTable& table) {
    RecordLines lines(bytes, 2);
    const QList<int> notKept =
        readInOrder(lines, BankTable::Slots, [&table](int bank, std::vector<FieldValue>& fields) {
            table[bank].name = std::move(fields[0]);
            table[bank].type = std::move(fields[1]);
        });
    LoadResult result = readResult(path);
    noteLines(result, path, lines.partlyRead, notKept, 2,
              QStringLiteral("the radio has %1 banks").arg(BankTable::Slots));
    return result;
}

LoadResult loadTrunkIdFile(const QString& path, TrunkIdTable& table, GridModel& trunkIdGrid) {
    FileBytes file = readWholeFile(path);
    if (file.result.state != LoadResult::State::Read)
        return file.result;
    LoadResult result = readTrunkIdRecords(path, file.bytes, table, trunkIdGrid);
    result.stamp = file.result.stamp;
    return result;
}

LoadResult readTrunkIdRecords(const QString& path, const QByteArray& bytes, TrunkIdTable& table,
                              GridModel& trunkIdGrid) {
    RecordLines lines(bytes, 2);
    const QList<int> notKept = readInOrder(lines, TrunkIdTable::Slots,
                                           [&table, &trunkIdGrid](int slot, std::vector<FieldValue>& fields) {
                                               TrunkIdRecord& record = table[slot];
                                               record.service = std::move(fields[0]);
                                               record.id = std::move(fields[1]);
                                               // Shown after both fields are stored, since the row
                                               // is written from the record and not from the line's
                                               // fields, which have been moved out.
                                               showTrunkIdRow(trunkIdGrid, slot, record);
                                           });
    LoadResult result = readResult(path);
    noteLines(result, path, lines.partlyRead, notKept, 2,
              QStringLiteral("the list holds %1 trunk IDs").arg(TrunkIdTable::Slots));
    return result;
}

QByteArray channelFileBytes(const ChannelTable& table) {
    CommaRecordFormat::Writer writer;
    // Empty slots are written as well: a line that names no channel is placed by its position when
    // read back, so leaving one out would shift such lines after it.
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& r = table[slot];
        writeRecord(writer, {&r.channel, &r.bank, &r.frequency, &r.callSign, &r.trunk, &r.delay,
                             &r.description, &r.extra1, &r.extra2, &r.extra3});
    }
    return writer.bytes();
}

QByteArray bankFileBytes(const BankTable& table) {
    CommaRecordFormat::Writer writer;
    // The slot number is not in the file, only implied by the line's position. An empty bank
    // becomes a line with a single comma, which the reader still counts as a record, whereas it
    // would skip a blank line.
    for (int bank = 1; bank <= BankTable::Slots; ++bank)
        writeRecord(writer, {&table[bank].name, &table[bank].type});
    return writer.bytes();
}

QByteArray trunkIdFileBytes(const TrunkIdTable& table) {
    CommaRecordFormat::Writer writer;
    // As with the banks, each slot gets its line, or the IDs after a gap would move up on the next
    // load.
    for (int slot = 1; slot <= TrunkIdTable::Slots; ++slot)
        writeRecord(writer, {&table[slot].service, &table[slot].id});
    return writer.bytes();
}

// The table is encoded completely in memory before the file is touched, and the stamp returned is
// made from those same bytes.
SaveResult saveChannelFile(const QString& path, const ChannelTable& table) {
    return writeWholeFile(path, channelFileBytes(table));
}

SaveResult saveBankFile(const QString& path, const BankTable& table) {
    return writeWholeFile(path, bankFileBytes(table));
}

SaveResult saveTrunkIdFile(const QString& path, const TrunkIdTable& table) {
    return writeWholeFile(path, trunkIdFileBytes(table));
}

} // namespace scanwright
