#pragma once

#include "cli/command_line.h"

namespace scanwright {

// export-csv FILE.scb OUT.csv: the channels of a channel file as a CSV channel list.
int exportCsvCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// import-csv IN.csv FILE.scb: the rows of a CSV channel list merged into a channel file; channels the
// list does not name stay as they were.
int importCsvCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

} // namespace scanwright
