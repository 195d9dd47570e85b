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

struct FileBytes {
    LoadResult result;
    QByteArray bytes;
};

FileBytes readWholeFile(const QString& path) {
    FileContents contents = readRegularFile(path);
    switch (contents.state) {
    case FileContents::State::Missing:
        return {};
    case FileContents::State::Refused:
        return {
            {LoadResult::State::Unreadable,
             QStringLiteral("%1 could not be read: %2.").arg(QDir::toNativeSeparators(path), contents.reason),
             {},
             stampOf(path, {})},
            {}};
    case FileContents::State::Read:
        break;
    }
    const FileStamp stamp = stampOf(path, contents.bytes);
    return {{LoadResult::State::Read, {}, {}, stamp}, std::move(contents.bytes)};
}

void readFields(CommaRecordFormat::Reader& reader, std::initializer_list<FieldValue*> fields) {
    for (FieldValue* field : fields)
        reader.readInto(*field);
}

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
    const QString reason = replaceFile(path, bytes);
    if (!reason.isEmpty())
        return saveFailure(path, reason);
    return {true, {}, stampOf(path, bytes)};
}

} // namespace

void showChannelRow(GridModel& grid, int row, const ChannelRecord& record,
                    const std::optional<QString>& recordColumn, const std::optional<QString>& channelColumn) {
    const QString number = record.channel.toText();
    grid.setCell(row, static_cast<int>(ChannelColumn::Record), recordColumn.value_or(number));
    grid.setCell(row, static_cast<int>(ChannelColumn::Channel), channelColumn.value_or(number));
    int column = static_cast<int>(ChannelColumn::Bank);
    for (const FieldValue* field : {&record.bank, &record.frequency, &record.callSign, &record.trunk,
                                    &record.delay, &record.description})
        grid.setCell(row, column++, field->toText());
}

void showTrunkIdRow(GridModel& grid, int row, const TrunkIdRecord& record,
                    const std::optional<QString>& recordColumn) {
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

// The channel number a record keeps in the table: the number its text spells from the left, the
// radio's "000" being channel 1000; an empty field stays empty so that the line saves back as it was.
FieldValue loadedChannel(const FieldValue& field) {
    if (field.isEmpty())
        return field;
    if (field.isText() && field.toText().trimmed() == RadioNameOfChannel1000)
        return FieldValue::number(ChannelTable::Slots);
    return FieldValue::number(field.toNumber());
}

// A line that holds nothing but perhaps a channel field that names no channel: losing it loses
// nothing (a never-filled slot, nine commas).
bool holdsNoData(const std::array<std::optional<FieldValue>, 10>& fields) {
    return std::all_of(fields.begin() + 1, fields.end(),
                       [](const std::optional<FieldValue>& field) { return !field || field->isEmpty(); });
}

QString notKeptMessage(const QString& path, const QList<int>& lines) {
    constexpr int listed = 20;
    QStringList numbers;
    for (int i = 0; i < lines.size() && i < listed; ++i)
        numbers << QString::number(lines[i]);
    QString list = numbers.join(QStringLiteral(", "));
    if (lines.size() > listed)
        list += QStringLiteral(" and %1 more").arg(lines.size() - listed);
    return QStringLiteral("Some lines of %1 were not loaded, because a later line names the same channel "
                          "or no free slot was left for them: line%2 %3. Each channel shows the later line; "
                          "Save File writes the channel list without the lines that were not loaded.")
        .arg(QDir::toNativeSeparators(path), lines.size() == 1 ? QString() : QStringLiteral("s"), list);
}

} // namespace

LoadResult loadChannelFile(const QString& path, ChannelTable& table, GridModel& channelGrid) {
    FileBytes file = readWholeFile(path);
    if (file.result.state != LoadResult::State::Read)
        return file.result;
    CommaRecordFormat::Reader reader(std::move(file.bytes));
    // The line each slot was filled from in this load, and whether that line named its channel.
    struct Taken {
        int line = 0;
        bool named = false;
        bool noData = true;
    };
    std::vector<std::optional<Taken>> taken(ChannelTable::Slots + 1);
    QList<int> notKept;
    int nextSlot = 1; // where a record that names no channel goes
    while (!reader.atEnd()) {
        const int line = reader.line();
        std::array<std::optional<FieldValue>, 10> fields;
        for (std::optional<FieldValue>& field : fields)
            field = reader.next();
        fields[0] = loadedChannel(fields[0].value_or(FieldValue()));
        const std::optional<int> channel = radioChannelOf(*fields[0]);
        const Taken incoming{line, channel.has_value(), holdsNoData(fields)};

        const int slot = channel.value_or(nextSlot);
        nextSlot = slot + 1;
        if (slot > ChannelTable::Slots || (!incoming.named && taken[slot])) {
            if (!incoming.noData)
                notKept << line;
            continue;
        }
        if (const std::optional<Taken>& earlier = taken[slot]; earlier && !earlier->noData)
            notKept << earlier->line;
        taken[slot] = incoming;

        ChannelRecord& record = table[slot];
        FieldValue* const targets[] = {&record.channel, &record.bank,  &record.frequency,   &record.callSign,
                                       &record.trunk,   &record.delay, &record.description, &record.extra1,
                                       &record.extra2,  &record.extra3};
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i])
                *targets[i] = *fields[i];
        if (channel)
            showChannelRow(channelGrid, slot, record);
    }
    std::sort(notKept.begin(), notKept.end());
    if (!notKept.isEmpty())
        file.result.problem = notKeptMessage(path, notKept);
    file.result.notKept = notKept;
    return file.result;
}

LoadResult loadBankFile(const QString& path, BankTable& table, GridModel& bankGrid) {
    FileBytes file = readWholeFile(path);
    if (file.result.state == LoadResult::State::Read) {
        CommaRecordFormat::Reader reader(std::move(file.bytes));
        for (int bank = 1; bank <= BankTable::Slots; ++bank)
            readFields(reader, {&table[bank].name, &table[bank].type});
    }
    for (int bank = 1; bank <= BankTable::Slots; ++bank)
        showBankRow(bankGrid, bank, std::as_const(table)[bank]);
    return file.result;
}

LoadResult loadTrunkIdFile(const QString& path, TrunkIdTable& table, GridModel& trunkIdGrid) {
    FileBytes file = readWholeFile(path);
    if (file.result.state != LoadResult::State::Read)
        return file.result;
    CommaRecordFormat::Reader reader(std::move(file.bytes));
    for (int slot = 1; !reader.atEnd() && slot <= TrunkIdTable::Slots; ++slot) {
        TrunkIdRecord& record = table[slot];
        readFields(reader, {&record.service, &record.id});
        showTrunkIdRow(trunkIdGrid, slot, record);
    }
    return file.result;
}

SaveResult saveChannelFile(const QString& path, const ChannelTable& table) {
    CommaRecordFormat::Writer writer;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& r = table[slot];
        writeRecord(writer, {&r.channel, &r.bank, &r.frequency, &r.callSign, &r.trunk, &r.delay,
                             &r.description, &r.extra1, &r.extra2, &r.extra3});
    }
    return writeWholeFile(path, writer.bytes());
}

SaveResult saveBankFile(const QString& path, const BankTable& table) {
    CommaRecordFormat::Writer writer;
    for (int bank = 1; bank <= BankTable::Slots; ++bank)
        writeRecord(writer, {&table[bank].name, &table[bank].type});
    return writeWholeFile(path, writer.bytes());
}

SaveResult saveTrunkIdFile(const QString& path, const TrunkIdTable& table) {
    CommaRecordFormat::Writer writer;
    for (int slot = 1; slot <= TrunkIdTable::Slots; ++slot)
        writeRecord(writer, {&table[slot].service, &table[slot].id});
    return writeWholeFile(path, writer.bytes());
}

} // namespace scanwright
