#pragma once

#include "db/data_files.h"
#include "db/data_store.h"
#include "db/tables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace scanwright {

// The channel list in the comma-separated memory format that the common radio programming tools read
// and write: a header naming the columns, then one channel a line.
//
//     Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Bank,Trunk,Delay
//     1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,,1,TF,DF
//
// Location is the channel number, Name the call sign, Frequency the frequency in MHz with six decimals,
// Comment the description. The radio receives AM in the aircraft band (108 to 137 MHz) and FM elsewhere,
// which Mode says. The radio has no tones, offsets or digital calls, so those columns carry the values
// that mean "none". Bank, Trunk and Delay, after the columns the other tools know (which they pass
// over), carry the rest of what the channel file keeps: the bank number and the trunk and delay flags
// as the file writes them ("TN"/"TF", "DN"/"DF").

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

// The same for some of the slots (a copy of rows of the channel list), as comma-separated text and as
// the tab-separated text spreadsheets take from the clipboard; slots without a frequency are left out
// unlisted.
struct ChannelsCopy {
    QString csv;
    QString tabbed;
    int channels = 0;
    QStringList skipped;
};
ChannelsCopy copyChannels(const ChannelTable& table, const QList<int>& chosen);

// One usable row of a CSV channel list.
struct CsvChannel {
    int line = 0;      // where the row starts in the file
    int location = 0;  // 1..1000
    QString frequency; // the radio's 8-digit form
    QString name;
    QString comment;
    // From the Bank, Trunk and Delay columns when the list has them and the row fills them: a bank from 1
    // to 20, "TN" or "TF", "DN" or "DF". Empty otherwise.
    std::optional<int> bank = std::nullopt;
    QString trunk = {};
    QString delay = {};
    // Pasted from a lone column of frequencies: a slot that holds a channel keeps all but its frequency.
    bool onlyFrequency = false;
    // The list has no Name or no Comment column: a slot that holds a channel keeps its own call sign or
    // description rather than losing it to a column the list never had.
    bool keepsName = false;
    bool keepsComment = false;
    bool operator==(const CsvChannel&) const = default;
};

struct CsvChannels {
    QList<CsvChannel> rows;
    QStringList problems; // "Line 5: ..." for every row that cannot be used
    QStringList changes;  // "Line 7: ..." for every row used with a change, in line order, then what the
                          // radio does not keep, once for each kind with the rows ("Mode (lines 3-5): ...")
    QString error;        // the file as a whole is no channel list; empty when it is
    // Rows refused for their location 0, as lists from radios that number their memories from 0 have:
    // placed from channel 1 (`firstChannel`) they would go in.
    int rowsAtLocationZero = 0;
};

// The longest name or comment an import keeps; a longer one is cut.
constexpr qsizetype LongestImportedText = 256;
// The largest file an import reads: far more than any channel list.
constexpr qint64 LargestCsvFile = 64 * 1024 * 1024;

// Reads a CSV channel list: columns in any order, found by the header's names (Location and Frequency
// needed; Name, Comment, Bank, Trunk and Delay used when there; Mode, Duplex, Tone and Skip looked at
// to say what the radio does not keep; any other ignored). The fields are separated by commas, or by
// semicolons when the header is (as spreadsheets write CSV in many European locales; a decimal comma in
// the frequency is read as a point then). Rows with no frequency, a frequency
// the radio cannot hold or a location outside 1 to 1000 are listed in `problems` by their line
// numbers; the others are in `rows`. When two rows name the same location the later one is used and
// the earlier listed. Rows are used as other programs write them, each change listed in `changes`:
// a frequency finer than the radio's 100 Hz steps is rounded to the nearest step, a name or comment
// takes the characters the channel file holds (a double quote becomes an apostrophe, a character
// outside Latin-1 its plain letter or "?") and is cut to LongestImportedText characters. The text may
// be UTF-8, UTF-16 or Windows-1252 (decodeText). What the radio does not keep is listed once for each
// kind with the rows it concerns: a Mode other than the band's (the radio picks AM or FM by the band),
// a Duplex and Offset (it only receives: the receive frequency is kept), a Tone or DTCS squelch, Skip.
// A Bank, Trunk or Delay the radio has no such value for is listed and the slot's own kept.
//
// With `firstChannel` the rows go to channels firstChannel, firstChannel + 1, ... in file order,
// whatever their Location (lists from radios that number from 0); the Location column may be absent.
CsvChannels readChannelsCsv(const QByteArray& bytes, std::optional<int> firstChannel = std::nullopt);

// Channels pasted from the clipboard into channels firstChannel, firstChannel + 1, ... in the order of
// the text, with the checks and changes of readChannelsCsv. The text is tab-separated when its first
// line holds a tab (a spreadsheet's copy), comma-separated otherwise. A first line that names a
// Frequency column is the header, read as readChannelsCsv reads it (Location is not needed); without
// one the columns are the export's (this program's copy, or the other programmer's without its header),
// or Frequency, Name, Comment when the first field is a frequency in MHz with a decimal point rather
// than a whole number. A lone column of such frequencies pastes as frequencies alone (onlyFrequency).
// Rows that cannot be used without a header are followed by a line naming the columns expected.
CsvChannels readPastedChannels(const QString& text, int firstChannel);

// Puts the rows into their slots and shows them in the channel list: frequency, call sign and
// description come from the row, the channel number becomes the location's unless the slot already
// names that channel. A slot that held no channel (no frequency) gets the bank that holds the
// channel, 50 channels a bank, trunking off ("TF") and delay off ("DF"). Every other field of the
// slot, and every slot no row names, stays as it was.
void importChannels(const QList<CsvChannel>& rows, Database& database);

// The export written to `path`, replacing it whole or leaving it as it was; a device, a pipe or a
// folder of that name is refused and left alone.
SaveResult writeChannelsCsvFile(const QString& path, const QByteArray& bytes);

// readChannelsCsv of the file at `path`; `error` says so when it cannot be read: missing, no regular
// file (a device or a pipe could feed the import without end), or larger than LargestCsvFile.
CsvChannels readChannelsCsvFile(const QString& path, std::optional<int> firstChannel = std::nullopt);

// Whether `line`, the first line of a file, is the header of a CSV file: two or more column names,
// none of them empty or a number, as "Location,Name,Frequency" is and a line of a channel file
// (`1,1,"01554750",...`) is not.
bool isCsvHeader(const QByteArray& line);

// Whether the file at `path` is there as a regular file, holds something and does not start with a
// CSV header: a channel file or another file of the user's that an export must not replace unasked.
bool holdsOtherThanCsv(const QString& path);

} // namespace scanwright
