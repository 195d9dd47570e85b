/*
 * Holds the tables and their list grids in step, and turns each channel or trunk ID write into an
 * undoable change. A write opens or joins a step, copies the slot's record and row before and
 * after, and adds the pair to that step; the outermost end hands the step to the listener, which
 * can later pass it to undo or redo. Step numbers double as table states, so a table is modified
 * when its current number differs from the one noted at its last load or save. Load and save
 * results also update records kept by path, which answer whether a file may be replaced without
 * asking.
 */
#include "db/data_store.h"

#include <QStringList>

#include <array>
#include <utility>

namespace scanwright {

namespace {

template <std::size_t N> void setWidths(GridModel& grid, const std::array<int, N>& widths) {
    for (std::size_t column = 0; column < N; ++column)
        grid.setColumnWidthTwips(static_cast<int>(column), widths[column]);
}

// Titles go into row 0, which is why the grids have one row more than their table has slots and
// slot n can sit in row n.
void setHeadings(GridModel& grid, const QStringList& headings) {
    for (int column = 0; column < headings.size(); ++column)
        grid.setCell(0, column, headings[column]);
}

QStringList rowOf(const GridModel& grid, int row) {
    QStringList cells;
    cells.reserve(grid.columns());
    for (int column = 0; column < grid.columns(); ++column)
        cells << grid.cell(row, column);
    return cells;
}

// Writes the record into its slot and shows it with `show`, returning the change.
template <typename Record, int Slots, typename Show>
SlotChange<Record> changeSlot(SlotTable<Record, Slots>& table, GridModel& grid, int slot,
                              const Record& record, Show show) {
    // The old record and row must be copied before the two writes below, or undo would have
    // nothing to go back to.
    SlotChange<Record> change{slot, {std::as_const(table)[slot], rowOf(grid, slot)}, {}};
    table[slot] = record;
    show();
    change.after = {record, rowOf(grid, slot)};
    return change;
}

// The row comes back from its saved texts, not from the record: it may show a text given by the
// caller, such as "000" for channel 1000, that the record alone would not reproduce.
template <typename Record, int Slots>
void restoreSlot(SlotTable<Record, Slots>& table, GridModel& grid, int slot, const SlotState<Record>& state) {
    table[slot] = state.record;
    for (int column = 0; column < state.row.size(); ++column)
        grid.setCell(slot, column, state.row[column]);
}

// The first change of a table within a step moves the table to that step.
template <typename Change>
void noteTable(const std::vector<Change>& changes, quint64 step, quint64& before, quint64& at) {
    // An empty list marks the first change, so this has to run before the change is added. With
    // the table at 7 and step 9 open, the first write sets before to 7 and at to 9; later writes
    // of the step leave both alone, so before keeps 7.
    if (!changes.empty())
        return;
    before = at;
    at = step;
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

// A missing file still gets a stamp, one of no file, so that changedOnDisk can tell when a file
// appears there later. An unreadable file has no known content to compare with, so its stamp is
// dropped and unreadFiles carries the warning instead.
LoadResult Database::loaded(const QString& path, LoadResult result) {
    if (result.leftLinesOut())
        filesLoadedInPart.insert(path, result.problem);
    else
        filesLoadedInPart.remove(path);
    if (result.state == LoadResult::State::Unreadable) {
        unreadFiles.insert(path);
        stamps.remove(path);
    } else {
        unreadFiles.remove(path);
        stamps.insert(path, result.stamp);
    }
    return result;
}

// A failed save changes none of the three records, so the warnings about the file stay in force.
SaveResult Database::saved(const QString& path, SaveResult result) {
    if (result.ok) {
        unreadFiles.remove(path);
        filesLoadedInPart.remove(path);
        stamps.insert(path, result.stamp);
    }
    return result;
}

bool Database::setChannel(int slot, const ChannelRecord& record, const std::optional<QString>& recordColumn,
                          const std::optional<QString>& channelColumn) {
    if (slot < 1 || !ChannelTable::contains(slot))
        return false;
    // This guarantees that openStep holds a value for the lines below. If no outer step is open,
    // its destructor ends the step on return, after the change has been added.
    const ChangeStep own(*this, QStringLiteral("Change of channel %1").arg(slot));
    noteTable(openStep->channels, openStep->number, openStep->channelsBefore, channelsAt);
    openStep->channels.push_back(changeSlot(channels, channelGrid, slot, record, [&] {
        showChannelRow(channelGrid, slot, record, recordColumn, channelColumn);
    }));
    return true;
}

bool Database::setTrunkId(int slot, const TrunkIdRecord& record, const std::optional<QString>& recordColumn) {
    if (slot < 1 || !TrunkIdTable::contains(slot))
        return false;
    const ChangeStep own(*this, QStringLiteral("Change of trunk ID %1").arg(slot));
    noteTable(openStep->trunkIds, openStep->number, openStep->trunkIdsBefore, trunkIdsAt);
    openStep->trunkIds.push_back(changeSlot(trunkIds, trunkIdGrid, slot, record, [&] {
        showTrunkIdRow(trunkIdGrid, slot, record, recordColumn);
    }));
    return true;
}

void Database::beginStep(const QString& name) {
    // Inner calls only raise the depth; their name is dropped and the outer step goes on
    // collecting.
    if (stepDepth++ > 0)
        return;
    openStep = EditStep{};
    openStep->name = name;
    // Numbers are never reused, even after an undo. Saved at 5, undone to 4 and then edited anew,
    // the table stands at 6 and not at 5, so it rightly counts as modified.
    openStep->number = ++lastStepNumber;
}

void Database::endStep() {
    if (stepDepth == 0 || --stepDepth > 0)
        return;
    // The step is moved out and openStep cleared before the listener runs, so the listener finds
    // no step open.
    EditStep step = std::move(*openStep);
    openStep.reset();
    if (!step.isEmpty() && stepListener)
        stepListener(std::move(step));
}

void Database::renameStep(const QString& name) {
    if (openStep)
        openStep->name = name;
}

void Database::setStepListener(StepListener listener) {
    stepListener = std::move(listener);
}

void Database::undo(const EditStep& step) {
    Q_ASSERT(!isStepOpen());
    // Backwards, because a slot may be written more than once in a step. For A to B to C the
    // changes hold before values A and B; undoing the last one first ends at A, while forward
    // order would end at B.
    for (auto change = step.channels.rbegin(); change != step.channels.rend(); ++change)
        restoreSlot(channels, channelGrid, change->slot, change->before);
    for (auto change = step.trunkIds.rbegin(); change != step.trunkIds.rend(); ++change)
        restoreSlot(trunkIds, trunkIdGrid, change->slot, change->before);
    // Only a table that the step touched moves back; for the other one the step's before number
    // was never set and is still 0.
    if (!step.channels.empty())
        channelsAt = step.channelsBefore;
    if (!step.trunkIds.empty())
        trunkIdsAt = step.trunkIdsBefore;
}

void Database::redo(const EditStep& step) {
    Q_ASSERT(!isStepOpen());
    // Forwards, so that the last write to a slot wins, as it did when the step was made.
    for (const SlotChange<ChannelRecord>& change : step.channels)
        restoreSlot(channels, channelGrid, change.slot, change.after);
    for (const SlotChange<TrunkIdRecord>& change : step.trunkIds)
        restoreSlot(trunkIds, trunkIdGrid, change.slot, change.after);
    if (!step.channels.empty())
        channelsAt = step.number;
    if (!step.trunkIds.empty())
        trunkIdsAt = step.number;
}

// Whether a step is already open has to be asked before beginStep, which would make the answer
// always yes.
ChangeStep::ChangeStep(Database& database, const QString& name)
    : database(database)
    , outermost(!database.isStepOpen()) {
    database.beginStep(name);
}

ChangeStep::~ChangeStep() {
    database.endStep();
}

void ChangeStep::rename(const QString& name) {
    if (outermost)
        database.renameStep(name);
}

bool Database::setBank(int bank, const BankRecord& record) {
    // Bank 0 is refused before the lookup, as slot 0 is in the other setters. No step is opened,
    // so a bank change reaches neither the listener nor a modified mark.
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
    // The load fills the table without a step, so channelsAt stays put and the saved mark moves to
    // it. After an unreadable file the table is untouched, and edits not yet saved must go on
    // counting as such.
    if (result.state == LoadResult::State::Read)
        channelsSavedAt = channelsAt;
    return loaded(channelFilePath(), result);
}
LoadResult Database::loadTrunkIdFile() {
    const LoadResult result = scanwright::loadTrunkIdFile(trunkIdFilePath(), trunkIds, trunkIdGrid);
    if (result.state == LoadResult::State::Read)
        trunkIdsSavedAt = trunkIdsAt;
    return loaded(trunkIdFilePath(), result);
}

SaveResult Database::saveChannelFile() {
    const SaveResult result =
        saved(channelFilePath(), scanwright::saveChannelFile(channelFilePath(), channels));
    // A failed save leaves the mark where it was, so the table stays modified.
    if (result.ok)
        channelsSavedAt = channelsAt;
    return result;
}
SaveResult Database::saveTrunkIdFile() {
    const SaveResult result =
        saved(trunkIdFilePath(), scanwright::saveTrunkIdFile(trunkIdFilePath(), trunkIds));
    if (result.ok)
        trunkIdsSavedAt = trunkIdsAt;
    return result;
}
SaveResult Database::saveBankFile() {
    return saved(bankFilePath(), scanwright::saveBankFile(bankFilePath(), banks));
}

bool Database::couldNotRead(const QString& path) const {
    return unreadFiles.contains(path);
}

QString Database::loadedInPart(const QString& path) const {
    return filesLoadedInPart.value(path);
}

QString Database::changedOnDisk(const QString& path) const {
    const auto known = stamps.constFind(path);
    // No stamp means the file was not loaded or saved yet, or its last load could not read it;
    // there is nothing to compare with.
    if (known == stamps.cend())
        return {};
    // A file that is gone holds nothing a save could lose.
    const FileStamp now = stampOf(path);
    if (!now.exists || now.sameContent(*known))
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    const QString when = now.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The stamp of no file comes from a load that found the file missing.
    if (!known->exists)
        return QStringLiteral("%1 was made by another program (at %2) after this one started without it.")
            .arg(shown, when);
    return QStringLiteral("%1 was changed on the disk at %2, after this program read it: another program "
                          "may have saved it.")
        .arg(shown, when);
}

void Database::resetChannelTable() {
    channelGrid.setSize(ChannelTable::Slots + 1, 8);
    setWidths(channelGrid, std::array{800, 500, 500, 1000, 1500, 800, 600, 2100});
    // One step around all the writes makes New File a single undo; without it each of the 1000
    // slots would be a step of its own. The size and widths set above are no part of it.
    const ChangeStep step(*this, QStringLiteral("New File"));
    ChannelRecord record;
    for (FieldValue* field : {&record.bank, &record.frequency, &record.callSign, &record.trunk, &record.delay,
                              &record.description})
        *field = FieldValue::text({});
    for (FieldValue* field : {&record.extra1, &record.extra2, &record.extra3})
        *field = FieldValue::number(0);
    // Each row shows the bare number in the Record and Channel columns and nothing else.
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        record.channel = FieldValue::number(slot);
        setChannel(slot, record);
    }
}

// Sets no titles, unlike the trunk ID and bank layouts below; setChannelGridHeadings does that
// separately.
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
