/*
 * Moves channels between a channel file and a CSV list, one function for each direction. Both make
 * their checks first and replace the target late, so a refused run leaves it as it was. Export
 * loads the table, checks both files and writes the CSV bytes. Import parses the CSV first, then
 * takes the folder lock, loads or creates the table, merges the rows and saves. LoadResult ties
 * the steps together: its state picks the path, and its stamp lets import notice a file that
 * changed in between.
 */
#include "cli/csv_commands.h"

#include "cli/unloaded_lines.h"

#include "db/channel_number.h"
#include "db/data_files.h"
#include "db/data_folder_lock.h"
#include "db/data_store.h"
#include "exchange/channel_csv.h"
#include "link/radio_frequency.h"

#include <QDir>
#include <QFileInfo>

namespace scanwright {

namespace {

const QCommandLineOption forceOption(QStringLiteral("force"),
                                     QStringLiteral("Replace OUT.csv even when it is no CSV file."));
const QCommandLineOption fromOption(QStringLiteral("from"),
                                    QStringLiteral("Place the rows in file order from channel N."),
                                    QStringLiteral("N"));

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

int failed(CommandIo& io, const QString& message) {
    io.err << "scanwright: " << message << Qt::endl;
    return ExitFailure;
}

// A list may run to a million lines: written in one go, not flushed line by line.
void listLines(QTextStream& err, const QStringList& lines) {
    for (const QString& line : lines)
        err << "  " << line << '\n';
    err.flush();
}

// A slot that holds a channel as the channel file keeps one: a channel number from 1 to 1000 and the
// radio's form of a frequency, or none. A CSV file read as a channel file gives none of these.
bool holdsChannelRecord(const ChannelRecord& record) {
    const QString frequency = record.frequency.toText();
    return radioChannelOf(record.channel) && (frequency.isEmpty() || radioFormToHz(frequency));
}

// One matching slot is enough, and it needs no frequency: a file whose only record is channel 5
// with an empty frequency still passes. Slots count from 1, so the loop includes Slots itself.
bool holdsChannelRecords(const ChannelTable& table) {
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot)
        if (holdsChannelRecord(table[slot]))
            return true;
    return false;
}

// Canonical paths see through links and relative spellings, so list.scb and ./list.scb match. Qt
// gives an empty path for a file that is not there; without the empty check two missing files
// would count as one.
bool sameFile(const QString& first, const QString& second) {
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

// The channel file for an import: read when it is there, a new channel list (every slot numbered and
// empty, as New File makes it) when it is not.
struct ImportTarget {
    ChannelTable table;
    // Needed after loading too: importCsvCommand reads its unloaded lines and compares its stamp
    // before saving.
    LoadResult load;
    bool created = false;
    QString problem;
};

// A missing file is no failure here, unlike in export. The Database only supplies the grid the
// loader is given and, for a new file, the fresh table; the caller gets the table, not the
// Database.
ImportTarget importTarget(const QString& path) {
    ImportTarget target;
    Database data(QFileInfo(path).absolutePath());
    data.layoutChannelGrid();
    target.load = loadChannelFile(path, target.table, data.channelGrid);
    switch (target.load.state) {
    case LoadResult::State::Missing:
        data.resetChannelTable();
        target.table = data.channels;
        target.created = true;
        break;
    case LoadResult::State::Unreadable:
        target.problem = target.load.problem;
        break;
    case LoadResult::State::Read:
        break;
    }
    return target;
}

} // namespace

QList<QCommandLineOption> exportCsvOptions() {
    return {forceOption, dropUnloadedOption()};
}

QList<QCommandLineOption> importCsvOptions() {
    return {dropUnloadedOption(), fromOption};
}

int exportCsvCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    const QString channelFile = arguments.at(0);
    const QString csvFile = arguments.at(1);
    // Checked first, because the CSV would otherwise be written over the very channels being
    // exported.
    if (sameFile(channelFile, csvFile))
        return failed(io, QStringLiteral("%1 is the channel file itself; give the CSV file another name.")
                              .arg(shown(csvFile)));
    ChannelTable table;
    GridModel channelGrid;
    const LoadResult load = loadChannelFile(channelFile, table, channelGrid);
    if (load.state == LoadResult::State::Missing)
        return failed(
            io, QStringLiteral("%1 could not be read: No such file or directory.").arg(shown(channelFile)));
    if (load.state == LoadResult::State::Unreadable)
        return failed(io, load.problem);
    // With the arguments swapped, csvFile would be the real channel file, so this must come before
    // the write; --force does not switch it off.
    if (!holdsChannelRecords(table))
        return failed(
            io, QStringLiteral("%1 holds no channel records: is it the CSV? The channel file comes first.")
                    .arg(shown(channelFile)));
    // The option only lets the run go on; the lines left out are still told after the save.
    if (const QString refusal = unloadedLinesRefusal(load, channelFile, QStringLiteral("export"));
        !refusal.isEmpty() && !parsed.isSet(dropUnloadedOption()))
        return failed(io, refusal);
    // Applies with --force too, which lifts only the check of the first line below.
    if (const QString refusal = replaceRefusal(csvFile); !refusal.isEmpty())
        return failed(
            io, QStringLiteral("%1 is not replaced: %2. Nothing was written.").arg(shown(csvFile), refusal));
    if (!parsed.isSet(forceOption) && holdsOtherThanCsv(csvFile))
        return failed(
            io, QStringLiteral("%1 is there and is not a CSV file (its first line is no CSV header), so "
                               "it is not replaced. Give another name, or add --force to replace it.")
                    .arg(shown(csvFile)));

    const CsvExport csv = exportChannelsCsv(table);
    if (const SaveResult save = writeChannelsCsvFile(csvFile, csv.bytes); !save.ok)
        return failed(io, save.error);
    tellUnloadedLines(io.err, load, channelFile);
    if (!csv.skipped.isEmpty()) {
        io.err << "Left out, with a frequency but no channel to put it on:" << Qt::endl;
        listLines(io.err, csv.skipped);
    }
    io.err << QStringLiteral("Wrote %1 to %2.").arg(channelsText(csv.channels), shown(csvFile)) << Qt::endl;
    return ExitSuccess;
}

int importCsvCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    const QString csvFile = arguments.at(0);
    const QString channelFile = arguments.at(1);
    std::optional<int> firstChannel;
    if (parsed.isSet(fromOption)) {
        // toInt gives 0 for text that is no number, and ok tells why. The limits themselves are
        // accepted; 0, -3 and abc all end with ExitUsage.
        bool ok = false;
        const int from = parsed.value(fromOption).toInt(&ok);
        if (!ok || from < 1 || from > ChannelTable::Slots) {
            return usageFailure(io, QStringLiteral("import-csv"),
                                QStringLiteral("--from takes a channel number from 1 to 1000"));
        }
        firstChannel = from;
    }
    // A channel file that does not exist yet cannot match, so a first import gets past this check.
    if (sameFile(csvFile, channelFile))
        return failed(io, QStringLiteral("%1 is the CSV file itself; name the channel file to import into.")
                              .arg(shown(channelFile)));
    if (const QString refusal = replaceRefusal(channelFile); !refusal.isEmpty())
        return failed(
            io,
            QStringLiteral("%1 is not replaced: %2. Nothing was written.").arg(shown(channelFile), refusal));

    const CsvChannels csv = readChannelsCsvFile(csvFile, firstChannel);
    if (!csv.error.isEmpty())
        return failed(io, csv.error);
    // Bad rows do not stop the import: they are listed and the usable ones go on. When no row is
    // left, the run ends before the lock is taken or the channel file is loaded.
    if (!csv.problems.isEmpty()) {
        io.err << QStringLiteral("Rows of %1 that cannot be used:").arg(shown(csvFile)) << Qt::endl;
        listLines(io.err, csv.problems);
    }
    if (csv.rows.isEmpty())
        return failed(io, QStringLiteral("%1 holds no row that can be imported; %2 is unchanged.")
                              .arg(shown(csvFile), shown(channelFile)));
    if (!csv.changes.isEmpty()) {
        io.err << QStringLiteral("Rows of %1 imported with a change:").arg(shown(csvFile)) << Qt::endl;
        listLines(io.err, csv.changes);
    }

    // No other Scanwright may save this folder's channel file while the import replaces it.
    DataFolderLock lock(QFileInfo(channelFile).absolutePath());
    // Taken before the load and kept until the function returns, so that loading, merging and
    // saving all happen under it; a table read earlier could already be out of date.
    if (!lock.tryLock())
        return failed(io, lock.problem() + QStringLiteral(" %1 is unchanged.").arg(shown(channelFile)));
    ImportTarget target = importTarget(channelFile);
    if (!target.problem.isEmpty())
        return failed(io, target.problem);
    if (const QString refusal = unloadedLinesRefusal(target.load, channelFile, QStringLiteral("import"));
        !refusal.isEmpty() && !parsed.isSet(dropUnloadedOption()))
        return failed(io, refusal);

    // importChannels works on a Database, so the loaded table is put into a new one first. The
    // save writes the whole table, so channels the rows do not name must be in it already.
    Database imported;
    imported.channels = target.table;
    importChannels(csv.rows, imported);
    // The lock holds back only programs that take it, so the file is also compared with its stamp
    // from the load; saving over a later change would lose it.
    if (!stampOf(channelFile).sameContent(target.load.stamp))
        return failed(io, QStringLiteral("%1 was changed by another program during the import; it is left as "
                                         "that program wrote it. Run the import again.")
                              .arg(shown(channelFile)));
    if (const SaveResult save = saveChannelFile(channelFile, imported.channels); !save.ok)
        return failed(io, save.error + QStringLiteral(" The file is as it was before."));
    tellUnloadedLines(io.err, target.load, channelFile);
    io.err << QStringLiteral("Imported %1 into %2%3.")
                  .arg(channelsText(csv.rows.size()), shown(channelFile),
                       target.created ? QStringLiteral(", a new channel file") : QString())
           << Qt::endl;
    return ExitSuccess;
}

} // namespace scanwright
