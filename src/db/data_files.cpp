#include "db/data_files.h"

#include "db/comma_record_format.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <initializer_list>
#include <optional>

namespace scanwright {

namespace {

std::optional<QByteArray> readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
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
            QStringLiteral("Could not save the file %1: %2.").arg(QDir::toNativeSeparators(path), reason)};
}

SaveResult writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailure(path, file.errorString());
    // QSaveFile::commit() only sees errors of writes it was told of: a short write, or one that
    // fails while the buffer is flushed, would otherwise put a cut-off file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return saveFailure(path, reason.isEmpty() ? QStringLiteral("the disk did not take the whole file")
                                                  : reason);
    }
    if (!file.commit())
        return saveFailure(path, file.errorString());
    return {true, {}};
}

void showChannelRow(GridModel& grid, int row, const ChannelRecord& record) {
    const QString number = record.channel.toText();
    grid.setCell(row, 0, number);
    grid.setCell(row, 1, number);
    int column = 2;
    for (const FieldValue* field : {&record.bank, &record.frequency, &record.callSign, &record.trunk,
                                    &record.delay, &record.description})
        grid.setCell(row, column++, field->toText());
}

} // namespace

bool loadChannelFile(const QString& path, ChannelTable& table, GridModel& grid1) {
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return false;
    CommaRecordFormat::Reader reader(*bytes);
    int slot = 1;
    while (!reader.atEnd() && slot <= ChannelTable::Slots) {
        ChannelRecord& record = table[slot];
        readFields(reader,
                   {&record.channel, &record.bank, &record.frequency, &record.callSign, &record.trunk,
                    &record.delay, &record.description, &record.extra1, &record.extra2, &record.extra3});
        record.channel = FieldValue::number(record.channel.toNumber());
        // Only a whole channel number of the radio names a row; anything else (0 from a slot that
        // was never filled, 99999, -3, 2.5) stays stored in its slot without being shown.
        const auto channel = record.channel.toWholeNumber();
        if (channel && *channel >= 1 && *channel <= ChannelTable::Slots) {
            showChannelRow(grid1, *channel, record);
            slot = *channel + 1;
        } else {
            ++slot;
        }
    }
    return true;
}

bool loadBankFile(const QString& path, BankTable& table, GridModel& grid3) {
    const auto bytes = readWholeFile(path);
    if (bytes) {
        CommaRecordFormat::Reader reader(*bytes);
        for (int bank = 1; bank <= BankTable::Slots; ++bank)
            readFields(reader, {&table[bank].name, &table[bank].type});
    }
    for (int bank = 1; bank <= BankTable::Slots; ++bank) {
        grid3.setCell(bank, 0, QString::number(bank));
        grid3.setCell(bank, 1, table[bank].name.toText());
        grid3.setCell(bank, 2, table[bank].type.toText());
    }
    return bytes.has_value();
}

bool loadTrunkIdFile(const QString& path, TrunkIdTable& table, GridModel& grid2) {
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return false;
    CommaRecordFormat::Reader reader(*bytes);
    for (int slot = 1; !reader.atEnd() && slot <= TrunkIdTable::Slots; ++slot) {
        TrunkIdRecord& record = table[slot];
        readFields(reader, {&record.service, &record.id});
        grid2.setCell(slot, 0, QString::number(slot));
        grid2.setCell(slot, 1, record.service.toText());
        grid2.setCell(slot, 2, record.id.toText());
    }
    return true;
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
