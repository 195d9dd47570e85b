#pragma once

#include "cli/command_line.h"

namespace scanwright {

// The options of the two commands.
QList<QCommandLineOption> exportCsvOptions();
QList<QCommandLineOption> importCsvOptions();

// export-csv [--force] FILE.scb OUT.csv: the channels of a channel file as a CSV channel list. A
// FILE.scb that holds no channel records (the arguments swapped), an OUT.csv that is FILE.scb, and an
// OUT.csv that is there and no CSV file (unless --force) are refused before anything is written.
int exportCsvCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// import-csv [--drop-unloaded] [--from N] IN.csv FILE.scb: the rows of a CSV channel list merged into
// a channel file, made when it is not there; channels the list does not name stay as they were. Lines
// of FILE.scb the channel list cannot hold (two lines for one channel) stop it unless --drop-unloaded;
// --from N places the rows in file order from channel N.
int importCsvCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

} // namespace scanwright
