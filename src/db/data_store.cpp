#include "db/data_store.h"

#include <QStringList>

#include <array>

namespace scanwright {

namespace {

template <std::size_t N> void setWidths(GridModel& grid, const std::array<int, N>& widths) {
    for (std::size_t column = 0; column < N; ++column)
        grid.setColumnWidthTwips(static_cast<int>(column), widths[column]);
}

void setHeadings(GridModel& grid, const QStringList& headings) {
    for (int column = 0; column < headings.size(); ++column)
        grid.setCell(0, column, headings[column]);
}

} // namespace

Database::Database(QString directory)
    : dataDirectory(std::move(directory)) {}

QString Database::channelFilePath() const {
    return QDir(dataDirectory).filePath(QStringLiteral("Pro2052.scb"));
}
QString Database::bankFilePath() const {
    return QDir(dataDirectory).filePath(QStringLiteral("Bank.dat"));
}
QString Database::trunkIdFilePath() const {
    return QDir(dataDirectory).filePath(QStringLiteral("Pro2052.tkb"));
}

LoadResult Database::loaded(const QString& path, LoadResult result) {
    if (result.state == LoadResult::State::Unreadable) {
        unreadFiles.insert(path);
        stamps.remove(path);
    } else {
        unreadFiles.remove(path);
        stamps.insert(path, result.stamp);
    }
    return result;
}

SaveResult Database::saved(const QString& path, SaveResult result) {
    if (result.ok) {
        unreadFiles.remove(path);
        stamps.insert(path, result.stamp);
    }
    return result;
}

bool Database::setChannel(int slot, const ChannelRecord& record, const std::optional<QString>& recordColumn,
                          const std::optional<QString>& channelColumn) {
    ChannelRecord* held = slot >= 1 ? channels.find(slot) : nullptr;
    if (!held)
        return false;
    *held = record;
    showChannelRow(channelGrid, slot, record, recordColumn, channelColumn);
    channelsChanged = true;
    return true;
}

bool Database::setTrunkId(int slot, const TrunkIdRecord& record, const std::optional<QString>& recordColumn) {
    TrunkIdRecord* held = slot >= 1 ? trunkIds.find(slot) : nullptr;
    if (!held)
        return false;
    *held = record;
    showTrunkIdRow(trunkIdGrid, slot, record, recordColumn);
    trunkIdsChanged = true;
    return true;
}

bool Database::setBank(int bank, const BankRecord& record) {
    BankRecord* held = bank >= 1 ? banks.find(bank) : nullptr;
    if (!held)
        return false;
    *held = record;
    showBankRow(bankGrid, bank, record);
    return true;
}

LoadResult Database::loadBankFile() {
    return loaded(bankFilePath(), scanwright::loadBankFile(bankFilePath(), banks, bankGrid));
}
LoadResult Database::loadChannelFile() {
    const LoadResult result = scanwright::loadChannelFile(channelFilePath(), channels, channelGrid);
    if (result.state == LoadResult::State::Read)
        channelsChanged = false;
    return loaded(channelFilePath(), result);
}
LoadResult Database::loadTrunkIdFile() {
    const LoadResult result = scanwright::loadTrunkIdFile(trunkIdFilePath(), trunkIds, trunkIdGrid);
    if (result.state == LoadResult::State::Read)
        trunkIdsChanged = false;
    return loaded(trunkIdFilePath(), result);
}

SaveResult Database::saveChannelFile() {
    const SaveResult result =
        saved(channelFilePath(), scanwright::saveChannelFile(channelFilePath(), channels));
    if (result.ok)
        channelsChanged = false;
    return result;
}
SaveResult Database::saveTrunkIdFile() {
    const SaveResult result =
        saved(trunkIdFilePath(), scanwright::saveTrunkIdFile(trunkIdFilePath(), trunkIds));
    if (result.ok)
        trunkIdsChanged = false;
    return result;
}
SaveResult Database::saveBankFile() {
    return saved(bankFilePath(), scanwright::saveBankFile(bankFilePath(), banks));
}

bool Database::couldNotRead(const QString& path) const {
    return unreadFiles.contains(path);
}

QString Database::changedOnDisk(const QString& path) const {
    const auto known = stamps.constFind(path);
    if (known == stamps.cend())
        return {};
    // A file that is gone holds nothing a save could lose.
    const FileStamp now = stampOf(path);
    if (!now.exists || now.sameContent(*known))
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    const QString when = now.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!known->exists)
        return QStringLiteral("%1 was made by another program (at %2) after this one started without it.")
            .arg(shown, when);
    return QStringLiteral("%1 was changed on the disk at %2, after this program read it: another program "
                          "may have saved it.")
        .arg(shown, when);
}

void Database::resetChannelTable() {
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        ChannelRecord& record = channels[slot];
        record.channel = FieldValue::number(slot);
        for (FieldValue* field : {&record.bank, &record.frequency, &record.callSign, &record.trunk,
                                  &record.delay, &record.description})
            *field = FieldValue::text({});
        for (FieldValue* field : {&record.extra1, &record.extra2, &record.extra3})
            *field = FieldValue::number(0);
    }
    channelGrid.setSize(ChannelTable::Slots + 1, 8);
    setWidths(channelGrid, std::array{800, 500, 500, 1000, 1500, 800, 600, 2100});
    for (int row = 1; row <= ChannelTable::Slots; ++row) {
        const QString number = QString::number(row);
        channelGrid.setCell(row, 0, number);
        channelGrid.setCell(row, 1, number);
        for (int column = 2; column < 8; ++column)
            channelGrid.setCell(row, column, {});
    }
    channelsChanged = true;
}

void Database::layoutChannelGrid() {
    channelGrid.setSize(ChannelTable::Slots + 1, 8);
    setWidths(channelGrid, std::array{800, 500, 500, 1000, 800, 400, 400, 2600});
}

void Database::setChannelGridHeadings() {
    setHeadings(channelGrid, {QStringLiteral("Record"), QStringLiteral("Channel"), QStringLiteral("Bank"),
                              QStringLiteral("Frequency"), QStringLiteral("Call Sign"),
                              QStringLiteral("Type"), QStringLiteral("DEL"), QStringLiteral("Description")});
}

void Database::layoutTrunkIdGrid() {
    trunkIdGrid.setSize(TrunkIdTable::Slots + 1, 3);
    setWidths(trunkIdGrid, std::array{-1, 2000, 700});
    setHeadings(trunkIdGrid, {QStringLiteral("Rec:"), QStringLiteral("Service:"), QStringLiteral("ID:")});
}

void Database::layoutBankGrid() {
    bankGrid.setSize(BankTable::Slots + 1, 3);
    setWidths(bankGrid, std::array{400, 2000, 500});
    setHeadings(bankGrid, {QStringLiteral("Bank"), QStringLiteral("Bank Name"), QStringLiteral("Type")});
}

} // namespace scanwright
