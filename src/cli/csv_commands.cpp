#include "cli/csv_commands.h"

#include "db/data_files.h"
#include "exchange/channel_csv.h"

#include <QDir>
#include <QFile>

namespace scanwright {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The channel file read into `table`, or why it cannot be: a missing or unreadable file is no empty
// channel list here, for the command would otherwise write one over it.
QString loadChannels(const QString& path, ChannelTable& table) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be read: %2.").arg(shown(path), file.errorString());
    file.close();
    GridModel grid1;
    if (!loadChannelFile(path, table, grid1))
        return QStringLiteral("%1 could not be read.").arg(shown(path));
    return {};
}

void listLines(QTextStream& err, const QStringList& lines) {
    for (const QString& line : lines)
        err << "  " << line << Qt::endl;
}

} // namespace

int exportCsvCommand(const QStringList& arguments, const QCommandLineParser&, CommandIo& io) {
    const QString channelFile = arguments.at(0);
    const QString csvFile = arguments.at(1);
    ChannelTable table;
    if (const QString problem = loadChannels(channelFile, table); !problem.isEmpty()) {
        io.err << "scanwright: " << problem << Qt::endl;
        return ExitFailure;
    }
    const CsvExport csv = exportChannelsCsv(table);
    if (const SaveResult save = writeChannelsCsvFile(csvFile, csv.bytes); !save.ok) {
        io.err << "scanwright: " << save.error << Qt::endl;
        return ExitFailure;
    }
    if (!csv.skipped.isEmpty()) {
        io.err << "Left out, with a frequency but no channel to put it on:" << Qt::endl;
        listLines(io.err, csv.skipped);
    }
    io.err << QStringLiteral("Wrote %1 to %2.").arg(channelsText(csv.channels), shown(csvFile)) << Qt::endl;
    return ExitSuccess;
}

int importCsvCommand(const QStringList& arguments, const QCommandLineParser&, CommandIo& io) {
    const QString csvFile = arguments.at(0);
    const QString channelFile = arguments.at(1);
    const CsvChannels csv = readChannelsCsvFile(csvFile);
    if (!csv.error.isEmpty()) {
        io.err << "scanwright: " << csv.error << Qt::endl;
        return ExitFailure;
    }
    if (!csv.problems.isEmpty()) {
        io.err << QStringLiteral("Rows of %1 that cannot be used:").arg(shown(csvFile)) << Qt::endl;
        listLines(io.err, csv.problems);
    }
    if (csv.rows.isEmpty()) {
        io.err << QStringLiteral("scanwright: %1 holds no row that can be imported; %2 is unchanged.")
                      .arg(shown(csvFile), shown(channelFile))
               << Qt::endl;
        return ExitFailure;
    }
    ChannelTable table;
    if (const QString problem = loadChannels(channelFile, table); !problem.isEmpty()) {
        io.err << "scanwright: " << problem << Qt::endl;
        return ExitFailure;
    }
    GridModel grid1;
    importChannels(csv.rows, table, grid1);
    if (const SaveResult save = saveChannelFile(channelFile, table); !save.ok) {
        io.err << "scanwright: " << save.error << " The file is as it was before." << Qt::endl;
        return ExitFailure;
    }
    io.err << QStringLiteral("Imported %1 into %2.").arg(channelsText(csv.rows.size()), shown(channelFile))
           << Qt::endl;
    return ExitSuccess;
}

} // namespace scanwright
