/*
 * Converts between the radio's channel table and CSV channel lists, both ways. Exports and copies
 * pass the chosen slots through exportRows, which sorts them by channel and says why a slot was
 * left out, and then join the rows as text. Reading a file or a paste first settles which column
 * holds what, then readRows turns each record into a CsvChannel or a message with its line number.
 * Reading changes no table: importChannels is the separate step that writes the accepted rows into
 * the database. The column names and their order in csvMemoryColumns tie the two directions
 * together.
 */
#include "exchange/channel_csv.h"

#include "db/channel_number.h"
#include "db/file_access.h"
#include "db/text_check.h"
#include "exchange/csv_text.h"
#include "exchange/text_encoding.h"
#include "link/radio_frequency.h"
#include "link/wire_forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <utility>

namespace scanwright {

namespace {

// The tuning step that fits the frequency, so that the tools that check it accept the channel.
QString tuningStep(qint64 hz) {
    // The order decides when several steps fit: each multiple of 5000 is also one of 2500, so 2500
    // has to come last. For 462562500 Hz, 5000 leaves 2500 over but 6250 divides it exactly, so
    // the result is "6.25".
    for (const auto& [stepHz, text] :
         {std::pair{5000, "5.00"}, std::pair{6250, "6.25"}, std::pair{2500, "2.50"}})
        if (hz % stepHz == 0)
            return QString::fromLatin1(text);
    // Reached when none of the three steps divides the frequency; the column still gets a value.
    return QStringLiteral("5.00");
}

// The cells have to stay in the order of csvMemoryColumns, one for each of its 21 names, for
// nothing checks the two against each other. Adding or moving a column means changing both. The
// caller passes `hz` already converted, so the frequency text is not parsed again here.
QStringList exportRow(int channel, qint64 hz, const ChannelRecord& record) {
    return {QString::number(channel),
            record.callSign.toText(),
            hzToMegahertz(hz),
            QString(),
            QStringLiteral("0.000000"),
            QString(),
            QStringLiteral("88.5"),
            QStringLiteral("88.5"),
            QStringLiteral("023"),
            QStringLiteral("NN"),
            bandMode(hz),
            tuningStep(hz),
            QString(),
            record.description.toText(),
            QString(),
            QString(),
            QString(),
            QString(),
            record.bank.toText(),
            record.trunk.toText(),
            record.delay.toText()};
}

// The columns the import reads, by their place in the header.
struct Columns {
    // A place of -1 means that the header lacks the column. fieldAt then gives an empty text for
    // it, so optional columns need no test of their own where they are read.
    qsizetype location = -1, frequency = -1, name = -1, comment = -1, bank = -1, trunk = -1, delay = -1,
              mode = -1, duplex = -1, tone = -1, skip = -1;
    // The list separates its fields with semicolons, and may write the frequency with a decimal comma.
    bool decimalComma = false;
};

// Header names match whatever their capitals and the spaces around them, and unknown columns are
// ignored. When a name appears twice the first column wins, because a place that is already set is
// not overwritten.
Columns findColumns(const QStringList& header) {
    Columns found;
    const std::pair<QString, qsizetype*> wanted[] = {
        {QStringLiteral("location"), &found.location}, {QStringLiteral("frequency"), &found.frequency},
        {QStringLiteral("name"), &found.name},         {QStringLiteral("comment"), &found.comment},
        {QStringLiteral("bank"), &found.bank},         {QStringLiteral("trunk"), &found.trunk},
        {QStringLiteral("delay"), &found.delay},       {QStringLiteral("mode"), &found.mode},
        {QStringLiteral("duplex"), &found.duplex},     {QStringLiteral("tone"), &found.tone},
        {QStringLiteral("skip"), &found.skip}};
    for (qsizetype column = 0; column < header.size(); ++column)
        for (const auto& [name, place] : wanted)
            if (*place < 0 && header[column].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                *place = column;
    return found;
}

// Both a column the header lacks and a row too short to reach it read as empty, so callers cannot
// tell the two apart. Where it matters, as for keepsName, they look at the column's place instead.
QString fieldAt(const QStringList& fields, qsizetype column) {
    return column >= 0 && column < fields.size() ? fields[column] : QString();
}

// What a row may hold that the radio does not keep, each kind listed once with its rows.
enum class NotKept { Mode, Duplex, Tone, Skip };
// readRows walks this table to write its notes, so the order here is the order the user sees, and
// a new kind in NotKept needs an entry here to be reported at all.
const struct {
    NotKept kind;
    const char* heading;
    const char* why;
} NotKeptKinds[] = {
    {NotKept::Mode, "Mode",
     "the radio receives AM from 108 to 137 MHz and FM elsewhere, whatever the list's Mode says"},
    {NotKept::Duplex, "Duplex and Offset",
     "the radio only receives: the receive frequency is kept, the Duplex and Offset are not"},
    {NotKept::Tone, "Tone and DTCS",
     "the radio has no tone or DTCS squelch: the channels open to any signal"},
    {NotKept::Skip, "Skip", "the channel file keeps no Skip: lock such channels out on the radio"},
};

// The row as a channel, or why it cannot be one, and what was changed to take it.
struct RowReading {
    // Usable only while `problem` is empty: readRow returns at the first problem and leaves the
    // rest of the channel unfilled.
    CsvChannel channel;
    QString problem;
    QStringList changes;
    QList<NotKept> notKept;
};

// A name or comment as the channel file keeps it; what changed on the way goes into `changes`.
QString importedText(const QString& text, const QString& what, QStringList& changes) {
    // Only the start of a very long text is looked at, for the rest is cut anyway; a character can
    // become at most a few, so the start still fills the longest text kept.
    constexpr qsizetype Looked = LongestImportedText * 4;
    const QStringView start = QStringView(text).left(Looked);
    QString stored = storableText(start);
    // Compared before the text is shortened, so that `replaced` speaks only of characters and not
    // of length.
    const bool replaced = stored != start;
    // Has to be worked out before truncate, which would hide that the text was too long. The first
    // test covers a source longer than the part looked at, the second a stored form that is still
    // over the limit.
    const bool cut = text.size() > Looked || stored.size() > LongestImportedText;
    stored.truncate(LongestImportedText);
    if (cut && replaced)
        changes << QStringLiteral("the %1 was cut to %2 characters, and characters the channel file cannot "
                                  "hold were replaced")
                       .arg(what)
                       .arg(LongestImportedText);
    else if (cut)
        changes << QStringLiteral("the %1 was cut to %2 characters").arg(what).arg(LongestImportedText);
    else if (replaced)
        changes << QStringLiteral("the %1 \"%2\" became \"%3\"").arg(what, text, stored);
    return stored;
}

// The location the row names, or why it names none.
std::optional<int> rowLocation(const CsvRecord& record, const Columns& columns, std::optional<int> placedAt,
                               QString& problem) {
    // With a place given, the row's own Location is not even read, so a list can be put elsewhere
    // than its numbers say. A list that runs past the last channel has its remaining rows refused
    // one by one.
    if (placedAt) {
        if (*placedAt <= ChannelCount)
            return placedAt;
        problem = QStringLiteral("there is no channel %1 for this row").arg(*placedAt);
        return std::nullopt;
    }
    const QString location = fieldAt(record.fields, columns.location).trimmed();
    if (const std::optional<int> slot = radioChannelOf(FieldValue::text(location)))
        return slot;
    problem = QStringLiteral("location \"%1\" is not a channel from 1 to 1000").arg(location);
    return std::nullopt;
}

// The radio's form of the row's frequency, rounded to the radio's steps, or why there is none.
std::optional<QString> rowFrequency(const QString& frequency, QString& problem, QStringList& changes) {
    // An empty field and a frequency of zero get the same short reason here, ahead of whatever
    // readFrequencyEntry would say about them.
    if (frequency.isEmpty() || megahertzToHz(frequency) == 0) {
        problem = QStringLiteral("no frequency");
        return std::nullopt;
    }
    const FrequencyEntry entry = readFrequencyEntry(frequency);
    if (!entry.problem.isEmpty()) {
        problem = entry.problem;
        return std::nullopt;
    }
    // Rounding does not refuse the row; it is only noted among the changes, and the rounded form
    // is what gets stored.
    if (!entry.rounding.isEmpty())
        changes << entry.rounding;
    return entry.radioForm;
}

// A flag of the channel file from its column: `on` or `off` in capitals or not, empty when the row
// leaves it empty or holds something else (which goes into `changes`).
QString rowFlag(const QString& field, const QString& on, const QString& off, const QString& what,
                QStringList& changes) {
    const QString flag = field.trimmed().toUpper();
    if (flag.isEmpty() || flag == on || flag == off)
        return flag;
    // The empty result returned after this note is what makes importChannels pass over the flag. A
    // field of " tn " is accepted as "TN", while "yes" ends up here.
    changes << QStringLiteral("the %1 \"%2\" is neither %3 nor %4: the slot's own was kept")
                   .arg(what, field.trimmed(), on, off);
    return {};
}

// The bank, trunk and delay flag the row carries in the columns the export adds.
void readKeptColumns(const CsvRecord& record, const Columns& columns, RowReading& row) {
    const QString bank = fieldAt(record.fields, columns.bank).trimmed();
    bool isNumber = false;
    // toInt gives 0 for a text that is no number, so `isNumber` is tested along with the range. An
    // empty bank leaves row.channel.bank unset without a note.
    const int number = bank.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= BankTable::Slots)
        row.channel.bank = number;
    else if (!bank.isEmpty())
        row.changes << QStringLiteral("the bank \"%1\" is not a bank from 1 to %2: the slot's own was kept")
                           .arg(bank)
                           .arg(BankTable::Slots);
    row.channel.trunk = rowFlag(fieldAt(record.fields, columns.trunk), QStringLiteral("TN"),
                                QStringLiteral("TF"), QStringLiteral("trunk flag"), row.changes);
    row.channel.delay = rowFlag(fieldAt(record.fields, columns.delay), QStringLiteral("DN"),
                                QStringLiteral("DF"), QStringLiteral("delay flag"), row.changes);
}

// What the row sets that the radio does not keep.
QList<NotKept> notKeptOf(const CsvRecord& record, const Columns& columns, qint64 hz) {
    // Rows from exportRow give no notes here as long as their frequency is unchanged: they carry
    // the mode of bandMode and leave Duplex, Tone and Skip empty.
    QList<NotKept> found;
    const auto field = [&](qsizetype column) { return fieldAt(record.fields, column).trimmed(); };
    if (const QString mode = field(columns.mode);
        !mode.isEmpty() && mode.compare(bandMode(hz), Qt::CaseInsensitive) != 0)
        found << NotKept::Mode;
    // Only these three values count as a duplex setting; anything else in the column, such as
    // "off", passes without a note.
    if (const QString duplex = field(columns.duplex).toLower();
        duplex == u'+' || duplex == u'-' || duplex == QStringLiteral("split"))
        found << NotKept::Duplex;
    if (!field(columns.tone).isEmpty())
        found << NotKept::Tone;
    if (!field(columns.skip).isEmpty())
        found << NotKept::Skip;
    return found;
}

RowReading readRow(const CsvRecord& record, const Columns& columns, std::optional<int> placedAt) {
    RowReading row;
    row.channel.line = record.line;
    // The location is settled before anything else, so a row with both a bad location and a bad
    // frequency reports only the location.
    const std::optional<int> location = rowLocation(record, columns, placedAt, row.problem);
    if (!location)
        return row;
    row.channel.location = *location;
    QString frequencyField = fieldAt(record.fields, columns.frequency).trimmed();
    // Only a lone comma is taken as a decimal one: "145,500" becomes "145.500", while "1,234.5"
    // and "1,234,5" go on unchanged to be judged by rowFrequency.
    if (columns.decimalComma && !frequencyField.contains(u'.') && frequencyField.count(u',') == 1)
        frequencyField.replace(u',', u'.');
    const std::optional<QString> frequency = rowFrequency(frequencyField, row.problem, row.changes);
    if (!frequency)
        return row;
    row.channel.frequency = *frequency;
    row.channel.name =
        importedText(fieldAt(record.fields, columns.name), QStringLiteral("name"), row.changes);
    row.channel.comment =
        importedText(fieldAt(record.fields, columns.comment), QStringLiteral("comment"), row.changes);
    // Set only when the header has no such column. If the column is there and the cell is empty,
    // the import empties the slot's name; the comment works the same way.
    row.channel.keepsName = columns.name < 0;
    row.channel.keepsComment = columns.comment < 0;
    readKeptColumns(record, columns, row);
    // The mode is compared at the rounded frequency, the one the channel will really have, not at
    // the one typed in the list.
    row.notKept = notKeptOf(record, columns, radioFormToHz(*frequency).value_or(0));
    return row;
}

// "3-5, 9, 12": line numbers in order, runs of them as ranges.
QString lineRanges(const QList<int>& lines) {
    // Expects the numbers ascending and without repeats, as the map keys in readRows supply them.
    // For 3, 4, 5, 9 the first pass moves `end` to index 2 and writes "3-5", then goes on at index
    // 3 and writes "9" alone.
    QStringList parts;
    for (qsizetype at = 0; at < lines.size();) {
        qsizetype end = at;
        while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1)
            ++end;
        parts << (end == at ? QString::number(lines[at])
                            : QStringLiteral("%1-%2").arg(lines[at]).arg(lines[end]));
        at = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString lineProblem(int line, const QString& problem) {
    QString text = problem;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(u'.'))
        text += u'.';
    // The text goes in last, so a percent sign that came from the user's list is not taken for a
    // place to fill.
    return QStringLiteral("Line %1: %2").arg(line).arg(text);
}

} // namespace

QString channelsText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 channel") : QStringLiteral("%1 channels").arg(count);
}

// Three places rely on this list: the header line of an export, the cell order of exportRow, and
// the reading of a paste without a header. The names that findColumns looks for must keep their
// spelling, or exported files can no longer be read back.
QStringList csvMemoryColumns() {
    return QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                          "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Bank,Trunk,"
                          "Delay")
        .split(u',');
}

namespace {

// The export's rows, header first, of the given slots in channel order.
struct ExportRows {
    // The first row is the header, so the number of channels is one less than the size; both
    // callers subtract it.
    QList<QStringList> rows;
    QStringList skipped;
};

ExportRows exportRows(const ChannelTable& table, const QList<int>& chosen) {
    ExportRows result;
    // Also serves to find duplicates: the first slot in `chosen` that names a channel gets it, and
    // later ones are listed as skipped.
    std::map<int, int> slotOfChannel; // in channel order
    for (const int slot : chosen) {
        const ChannelRecord& record = table[slot];
        const QString frequency = record.frequency.toText();
        // Empty slots are passed over in silence; `skipped` is for slots that hold a frequency and
        // still cannot be written.
        if (frequency.isEmpty() || frequency == NoFrequency)
            continue;
        const std::optional<int> channel = radioChannelOf(record.channel);
        if (!channel) {
            result.skipped << QStringLiteral("Slot %1 (%2) has no channel number.").arg(slot).arg(frequency);
        } else if (const auto first = slotOfChannel.find(*channel); first != slotOfChannel.end()) {
            result.skipped << QStringLiteral("Slot %1 (%2) names channel %3 as slot %4 does.")
                                  .arg(slot)
                                  .arg(frequency)
                                  .arg(*channel)
                                  .arg(first->second);
        } else if (!radioFormToHz(frequency)) {
            // A slot refused here does not claim its channel, so a later slot naming the same one
            // can still be exported. This test is also what allows the frequency to be converted
            // again below without checking the result.
            result.skipped << QStringLiteral("Channel %1: \"%2\" is not a frequency in the radio's form.")
                                  .arg(*channel)
                                  .arg(frequency);
        } else {
            slotOfChannel.emplace(*channel, slot);
        }
    }
    // Written even when no slot qualifies, so an empty table exports as a header line with a count
    // of 0.
    result.rows << csvMemoryColumns();
    for (const auto& [channel, slot] : slotOfChannel)
        result.rows << exportRow(channel, *radioFormToHz(table[slot].frequency.toText()), table[slot]);
    return result;
}

// Nothing is put between the rows here, so the line ends have to come from csvLine.
QString joinedLines(const QList<QStringList>& rows, QChar separator) {
    QString text;
    for (const QStringList& row : rows)
        text += csvLine(row, separator);
    return text;
}

} // namespace

CsvExport exportChannelsCsv(const ChannelTable& table) {
    // Counting starts at 1, so slot 0 of the table is not part of an export.
    QList<int> chosen;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot)
        chosen << slot;
    const ExportRows written = exportRows(table, chosen);
    return {joinedLines(written.rows, u',').toUtf8(), static_cast<int>(written.rows.size() - 1),
            written.skipped};
}

ChannelsCopy copyChannels(const ChannelTable& table, const QList<int>& chosen) {
    const ExportRows written = exportRows(table, chosen);
    // Both texts come from the same rows, so the comma and the tab form hold the same channels and
    // share one count and one skipped list.
    return {joinedLines(written.rows, u','), joinedLines(written.rows, u'\t'),
            static_cast<int>(written.rows.size() - 1), written.skipped};
}

namespace {

// The rows the reader holds after the header, read with `columns`; `first`, when there, is the first
// of them. The rows go to their Location, or to firstChannel, firstChannel + 1, ... in order. Returns
// how many rows were refused that end before the Frequency column: rows of other columns than expected.
// `subject` names what was read in the message of a list without rows ("The file").
int readRows(CsvRecordReader& reader, std::optional<CsvRecord> first, const Columns& columns,
             std::optional<int> firstChannel, CsvChannels& result, const QString& subject) {
    int shortRows = 0;
    // Maps a location to its index in result.rows. The indexes stay right because rows are only
    // added or replaced in place, not removed.
    QHash<int, qsizetype> rowOfLocation;
    std::map<int, QString> changeOfLine;                 // for the rows used, in line order
    std::map<NotKept, std::map<int, bool>> notKeptLines; // the used rows of each kind, in line order
    int dataRows = 0;
    // Hands out `first` once, leaving it empty, and from then on takes records from the reader, so
    // the loop need not know whether the first row was read ahead.
    const auto next = [&reader, &first] {
        return first ? std::exchange(first, std::nullopt) : reader.next();
    };
    while (const std::optional<CsvRecord> record = next()) {
        // Counts refused rows too, so each row keeps its distance from the first: starting at
        // channel 10, a refused second row leaves channel 11 untouched and the third row still
        // goes to 12.
        const std::optional<int> placedAt =
            firstChannel ? std::optional<int>(*firstChannel + dataRows) : std::nullopt;
        ++dataRows;
        const RowReading row = readRow(*record, columns, placedAt);
        if (!row.problem.isEmpty()) {
            result.problems << lineProblem(record->line, row.problem);
            // Counts the row when it ends before the frequency: with Frequency at place 2, a row
            // of two fields adds one, a row of three does not.
            shortRows += record->fields.size() <= columns.frequency;
            // toInt also gives 0 on failure, so `isNumber` is needed to tell a written 0 from a
            // text like "abc".
            bool isNumber = false;
            if (!placedAt && fieldAt(record->fields, columns.location).trimmed().toInt(&isNumber) == 0 &&
                isNumber)
                ++result.rowsAtLocationZero;
            continue;
        }
        if (!row.changes.isEmpty())
            changeOfLine[record->line] = row.changes.join(QStringLiteral("; "));
        for (const NotKept kind : row.notKept)
            notKeptLines[kind][record->line] = true;
        if (const auto earlier = rowOfLocation.find(row.channel.location); earlier != rowOfLocation.end()) {
            CsvChannel& replaced = result.rows[*earlier];
            // Has to come before the assignment below, which overwrites the line number the
            // message needs.
            result.problems << lineProblem(replaced.line, QStringLiteral("location %1 is named again on line "
                                                                         "%2, which is used instead")
                                                              .arg(replaced.location)
                                                              .arg(row.channel.line));
            // The replaced row is not imported, so its notes go as well; otherwise the user would
            // read of changes to a channel that was not taken.
            changeOfLine.erase(replaced.line);
            for (auto& [kind, lines] : notKeptLines)
                lines.erase(replaced.line);
            replaced = row.channel;
            continue;
        }
        rowOfLocation.insert(row.channel.location, result.rows.size());
        result.rows << row.channel;
    }
    for (const auto& [line, change] : changeOfLine)
        result.changes << lineProblem(line, change);
    for (const auto& notKept : NotKeptKinds) {
        QList<int> lines;
        for (const auto& [line, used] : notKeptLines[notKept.kind])
            lines << line;
        // A kind may have no lines because no row had it, or because all its rows were replaced
        // later.
        if (lines.isEmpty())
            continue;
        result.changes << QStringLiteral("%1 (line%2 %3): %4.")
                              .arg(QLatin1String(notKept.heading),
                                   lines.size() == 1 ? QString() : QStringLiteral("s"), lineRanges(lines),
                                   QLatin1String(notKept.why));
    }
    // Set only when there were no rows at all. If every row was refused, `error` stays empty and
    // the reasons are in `problems`.
    if (dataRows == 0)
        result.error = QStringLiteral("%1 holds no channels.").arg(subject);
    return shortRows;
}

// readChannelsCsv, its messages naming what was read as `subject`.
CsvChannels readCsvText(const QByteArray& bytes, std::optional<int> firstChannel, const QString& subject) {
    CsvChannels result;
    const QString text = decodeText(bytes);
    CsvRecordReader reader(text);
    std::optional<CsvRecord> header = reader.next();
    if (!header) {
        result.error = QStringLiteral("%1 holds no channels.").arg(subject);
        return result;
    }
    Columns columns = findColumns(header->fields);
    // A spreadsheet set to a language that writes decimal commas separates the fields with semicolons.
    if (columns.frequency < 0 && header->fields.size() == 1 && header->fields[0].contains(u';')) {
        // The new reader starts again at the top of the text, so the header is read a second time,
        // now split at semicolons: "Location;Name;Frequency" was one field before and is three
        // now.
        reader = CsvRecordReader(text, u';');
        header = reader.next();
        columns = findColumns(header->fields);
        columns.decimalComma = true;
    }
    // Location is required only when the rows are placed by their own numbers; with `firstChannel`
    // given, the Frequency column is enough.
    if (columns.frequency < 0 || (!firstChannel && columns.location < 0)) {
        result.error = QStringLiteral("%1 is not a channel list in the CSV memory format: its first "
                                      "line names no %2.")
                           .arg(subject, firstChannel ? QStringLiteral("Frequency column")
                                                      : QStringLiteral("Location and Frequency columns"));
        return result;
    }
    readRows(reader, std::nullopt, columns, firstChannel, result, subject);
    return result;
}

} // namespace

CsvChannels readChannelsCsv(const QByteArray& bytes, std::optional<int> firstChannel) {
    return readCsvText(bytes, firstChannel, QStringLiteral("The file"));
}

namespace {

// A first field with a decimal point that reads as megahertz ("462.5625"): no Location looks like that.
bool startsWithFrequency(const CsvRecord& record) {
    // The decimal point is what separates the two cases: "146" could be a Location and is not
    // taken as a frequency, "146.0" can be.
    const QString first = record.fields.value(0).trimmed();
    return first.contains(u'.') && megahertzToRadioStep(first).has_value();
}

} // namespace

CsvChannels readPastedChannels(const QString& text, int firstChannel) {
    // A spreadsheet's copy has a tab between its cells; the first line tells.
    const QStringView firstLine = QStringView(text).left(text.indexOf(u'\n')).left(text.indexOf(u'\r'));
    const QChar separator = firstLine.contains(u'\t') ? u'\t' : u',';
    CsvRecordReader reader(text, separator);
    CsvChannels result;
    std::optional<CsvRecord> first = reader.next();
    if (!first) {
        result.error = QStringLiteral("The clipboard holds no channels.");
        return result;
    }
    Columns columns = findColumns(first->fields);
    const bool headed = columns.frequency >= 0;
    // Without a header: the export's columns, or frequencies first as people list them.
    const bool frequenciesFirst = !headed && startsWithFrequency(*first);
    // Judged by the first row alone, and then applied to all rows of the paste.
    const bool onlyFrequencies = frequenciesFirst && first->fields.size() == 1;
    // A header has served its purpose and is dropped, while a first row that holds data stays in
    // `first` so that readRows takes it as a channel.
    if (headed)
        first.reset();
    else if (frequenciesFirst)
        columns =
            findColumns({QStringLiteral("Frequency"), QStringLiteral("Name"), QStringLiteral("Comment")});
    else
        columns = findColumns(csvMemoryColumns());
    const int shortRows =
        readRows(reader, std::move(first), columns, firstChannel, result, QStringLiteral("The clipboard"));
    // readRows sets an error only when it saw no rows. Without a header the first line itself
    // counts as a row, so this case means that a header was all there was.
    if (!result.error.isEmpty())
        result.error = QStringLiteral("The clipboard holds no channels, only the names of columns.");
    // A lone column of frequencies changes the frequencies alone.
    if (onlyFrequencies)
        for (CsvChannel& row : result.rows)
            row.onlyFrequency = true;
    // Rows that end before the frequency suggest that the columns were guessed differently from
    // what the user meant, so the guess is explained once, after the messages for the single rows.
    if (!headed && shortRows > 0)
        result.problems << QStringLiteral(
                               "Without a header the columns are %1, as Export CSV writes them, or "
                               "Frequency, Name, Comment when a row starts with a frequency in MHz.")
                               .arg(csvMemoryColumns().mid(0, 3).join(QStringLiteral(", ")) +
                                    QStringLiteral(", ..."));
    return result;
}

// Works on a copy of each slot's record and hands it back through setChannel, so whatever a row
// does not carry stays as the slot had it. Rows whose location is below 1 or has no slot are
// passed over without a message.
void importChannels(const QList<CsvChannel>& rows, Database& database) {
    for (const CsvChannel& row : rows) {
        const ChannelRecord* held = std::as_const(database.channels).find(row.location);
        if (!held || row.location < 1)
            continue;
        ChannelRecord record = *held;
        // The short way needs a slot that already has a channel number and a frequency. A lone
        // frequency for an empty slot goes through the full steps below, which give it a channel
        // number, bank and flags, and an empty name and comment.
        if (row.onlyFrequency && radioChannelOf(record.channel) && !record.frequency.toText().isEmpty() &&
            record.frequency.toText() != NoFrequency) {
            record.frequency = FieldValue::text(row.frequency);
            database.setChannel(row.location, record, QString::number(row.location));
            continue;
        }
        // The number is rewritten only when it does not already name this channel, so the way the
        // slot spells it is kept.
        if (radioChannelOf(record.channel) != row.location)
            record.channel = FieldValue::text(channelText(row.location));
        // Has to run before the new frequency is stored, since the old one tells whether the slot
        // was empty, and before the row's own bank and flags, which override these starting
        // values.
        if (const QString was = record.frequency.toText(); was.isEmpty() || was == NoFrequency) {
            record.bank = FieldValue::number(bankOfChannel(row.location));
            record.trunk = FieldValue::text(QStringLiteral("TF"));
            record.delay = FieldValue::text(QStringLiteral("DF"));
        }
        record.frequency = FieldValue::text(row.frequency);
        if (!row.keepsName)
            record.callSign = FieldValue::text(row.name);
        if (!row.keepsComment)
            record.description = FieldValue::text(row.comment);
        if (row.bank)
            record.bank = FieldValue::number(*row.bank);
        if (!row.trunk.isEmpty())
            record.trunk = FieldValue::text(row.trunk);
        if (!row.delay.isEmpty())
            record.delay = FieldValue::text(row.delay);
        database.setChannel(row.location, record, QString::number(row.location));
    }
}

SaveResult writeChannelsCsvFile(const QString& path, const QByteArray& bytes) {
    // An empty text from replaceFile means success. On failure the result carries the message and
    // an empty stamp.
    if (const QString failure = replaceFile(path, bytes); !failure.isEmpty())
        return {false,
                QStringLiteral("The channel list could not be written to %1: %2.")
                    .arg(QDir::toNativeSeparators(path), failure),
                {}};
    return {true, {}, stampOf(path, bytes)};
}

CsvChannels readChannelsCsvFile(const QString& path, std::optional<int> firstChannel) {
    // A file that could not be read comes back as a CsvChannels with only `error` set, just like
    // one that is no channel list, so callers have one place to look.
    const FileContents file = readRegularFile(path, LargestCsvFile);
    if (file.state == FileContents::State::Read)
        return readCsvText(file.bytes, firstChannel, QDir::toNativeSeparators(path));
    CsvChannels unread;
    unread.error = QStringLiteral("%1 could not be read: %2.")
                       .arg(QDir::toNativeSeparators(path), file.state == FileContents::State::Missing
                                                                ? QStringLiteral("No such file or directory")
                                                                : file.reason);
    return unread;
}

bool isCsvHeader(const QByteArray& start) {
    const QString text = decodeText(start);
    const std::optional<CsvRecord> first = CsvRecordReader(text).next();
    if (!first || first->line != 1 || first->fields.size() < 2)
        return false;
    return std::all_of(first->fields.begin(), first->fields.end(), [](const QString& field) {
        const QString name = field.trimmed();
        bool number = false;
        name.toDouble(&number);
        // Data rows fail on their numbers: "Location,Name" passes, "1,WX,162.55" does not. The
        // test for control characters turns away binary content that happens to contain commas.
        return !name.isEmpty() && !number && std::none_of(name.begin(), name.end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        });
    });
}

bool holdsOtherThanCsv(const QString& path) {
    // The first line tells; no header is longer than this.
    constexpr qint64 HeaderBytes = 4096;
    QFile file(path);
    // A path that is missing, is no regular file or cannot be opened gives false, as an empty file
    // does below; true needs content that was really read and does not start with a header.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(HeaderBytes);
    return !start.isEmpty() && !isCsvHeader(start);
}

} // namespace scanwright
