#pragma once

#include "db/data_files.h"
#include "db/grid_model.h"
#include "db/tables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace scanwright {

// The channel list in the comma-separated memory format that the common radio programming tools read
// and write: a header naming the columns, then one channel a line.
//
//     Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE
//     1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,
//
// Location is the channel number, Name the call sign, Frequency the frequency in MHz with six decimals,
// Comment the description. The radio receives AM in the aircraft band (108 to 137 MHz) and FM elsewhere,
// which Mode says. The radio has no tones, offsets or digital calls, so those columns carry the values
// that mean "none".

// "1 channel", "12 channels".
QString channelsText(qsizetype count);

// The header line's column names, in the order the export writes them.
QStringList csvMemoryColumns();

struct CsvExport {
    QByteArray bytes;    // UTF-8, lines ending in CR LF
    int channels = 0;    // channels written
    QStringList skipped; // slots with a frequency that were left out, and why
};

// Every slot whose `channel` names a channel and whose `frequency` is the radio's form of a frequency
// other than 00000000, in channel order. A slot with a frequency but no channel number, or whose
// channel another slot names first, is left out and listed in `skipped`.
CsvExport exportChannelsCsv(const ChannelTable& table);

// One usable row of a CSV channel list.
struct CsvChannel {
    int line = 0;      // where the row starts in the file
    int location = 0;  // 1..1000
    QString frequency; // the radio's 8-digit form
    QString name;
    QString comment;
    bool operator==(const CsvChannel&) const = default;
};

struct CsvChannels {
    QList<CsvChannel> rows;
    QStringList problems; // "Line 5: ..." for every row that cannot be used
    QString error;        // the file as a whole is no channel list; empty when it is
};

// Reads a CSV channel list: columns in any order, found by the header's names (Location and Frequency
// needed, Name and Comment used when there, any other ignored). Rows with no frequency, a frequency
// the radio cannot hold, a location outside 1 to 1000, or a text the channel file cannot keep are
// listed in `problems` by their line numbers; the others are in `rows`. When two rows name the same
// location the later one is used and the earlier listed. UTF-8, with or without a byte order mark.
CsvChannels readChannelsCsv(const QByteArray& bytes);

// Puts the rows into their slots and shows them in the channel list: frequency, call sign and
// description come from the row, the channel number becomes the location's unless the slot already
// names that channel; every other field of the slot, and every slot no row names, stays as it was.
void importChannels(const QList<CsvChannel>& rows, ChannelTable& table, GridModel& grid1);

// The export written to `path`, replacing it whole or leaving it as it was.
SaveResult writeChannelsCsvFile(const QString& path, const QByteArray& bytes);

// readChannelsCsv of the file at `path`; `error` says so when it cannot be read.
CsvChannels readChannelsCsvFile(const QString& path);

} // namespace scanwright
