#pragma once

#include "db/data_files.h"

#include <QCommandLineOption>
#include <QString>
#include <QTextStream>

namespace scanwright {

// The commands that write what they read from a channel file (download, import-csv, export-csv) stop
// before writing anything when lines of the file were not loaded as written, unless --drop-unloaded
// is given: the table would not give those lines back.
const QCommandLineOption& dropUnloadedOption();

// The refusal for the lines of the channel file at `path` that `load` did not take as written,
// naming them and how they were read, ending with what --drop-unloaded would do (`job`, such as
// "import"); "" when every line was loaded as written.
QString unloadedLinesRefusal(const LoadResult& load, const QString& path, const QString& job);

// With --drop-unloaded given: tells on `err` which lines were dropped and which taken as far as
// they go. Nothing when every line was loaded as written.
void tellUnloadedLines(QTextStream& err, const LoadResult& load, const QString& path);

} // namespace scanwright
