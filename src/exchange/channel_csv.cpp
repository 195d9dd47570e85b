#include "exchange/channel_csv.h"

#include "db/text_check.h"
#include "exchange/channel_number.h"
#include "exchange/csv_text.h"
#include "exchange/radio_frequency.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <map>

namespace scanwright {

namespace {

constexpr int LastChannel = 1000;
const QString NoFrequency = QStringLiteral("00000000");

// The tuning step that fits the frequency, so that the tools that check it accept the channel.
QString tuningStep(qint64 hz) {
    for (const auto& [stepHz, text] :
         {std::pair{5000, "5.00"}, std::pair{6250, "6.25"}, std::pair{2500, "2.50"}})
        if (hz % stepHz == 0)
            return QString::fromLatin1(text);
    return QStringLiteral("5.00");
}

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
            QString()};
}

// The columns the import reads, by their place in the header.
struct Columns {
    qsizetype location = -1, frequency = -1, name = -1, comment = -1;
};

Columns findColumns(const QStringList& header) {
    Columns found;
    const std::pair<QString, qsizetype*> wanted[] = {{QStringLiteral("location"), &found.location},
                                                     {QStringLiteral("frequency"), &found.frequency},
                                                     {QStringLiteral("name"), &found.name},
                                                     {QStringLiteral("comment"), &found.comment}};
    for (qsizetype column = 0; column < header.size(); ++column)
        for (const auto& [name, place] : wanted)
            if (*place < 0 && header[column].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                *place = column;
    return found;
}

QString fieldAt(const QStringList& fields, qsizetype column) {
    return column >= 0 && column < fields.size() ? fields[column] : QString();
}

// The row as a channel, or why it cannot be one.
struct RowReading {
    CsvChannel channel;
    QString problem;
};

RowReading readRow(const CsvRecord& record, const Columns& columns) {
    RowReading row;
    row.channel.line = record.line;
    const QString location = fieldAt(record.fields, columns.location).trimmed();
    const QString frequency = fieldAt(record.fields, columns.frequency).trimmed();
    bool isNumber = false;
    const int slot = location.toInt(&isNumber);
    if (!isNumber || slot < 1 || slot > LastChannel) {
        row.problem = QStringLiteral("location \"%1\" is not a channel from 1 to 1000").arg(location);
        return row;
    }
    row.channel.location = slot;
    const std::optional<qint64> hz = megahertzToHz(frequency);
    if (frequency.isEmpty() || (hz && *hz == 0)) {
        row.problem = QStringLiteral("no frequency");
        return row;
    }
    if (!hz) {
        row.problem = QStringLiteral("\"%1\" is not a frequency in MHz").arg(frequency);
        return row;
    }
    if (const QString problem = radioFrequencyProblem(*hz); !problem.isEmpty()) {
        row.problem = problem;
        return row;
    }
    row.channel.frequency = radioForm(*hz);
    row.channel.name = fieldAt(record.fields, columns.name);
    row.channel.comment = fieldAt(record.fields, columns.comment);
    for (const auto& [text, what] : {std::pair{&row.channel.name, QStringLiteral("name")},
                                     std::pair{&row.channel.comment, QStringLiteral("comment")}})
        if (const auto problem = unstorableText(*text, what)) {
            row.problem = *problem;
            return row;
        }
    return row;
}

QString lineProblem(int line, const QString& problem) {
    QString text = problem;
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(u'.'))
        text += u'.';
    return QStringLiteral("Line %1: %2").arg(line).arg(text);
}

} // namespace

QString channelsText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 channel") : QStringLiteral("%1 channels").arg(count);
}

QStringList csvMemoryColumns() {
    return QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                          "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE")
        .split(u',');
}

CsvExport exportChannelsCsv(const ChannelTable& table) {
    CsvExport result;
    std::map<int, int> slotOfChannel; // in channel order
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& record = table[slot];
        const QString frequency = record.frequency.toText();
        if (frequency.isEmpty() || frequency == NoFrequency)
            continue;
        const std::optional<int> channel = channelOf(record.channel);
        if (!channel) {
            result.skipped << QStringLiteral("Slot %1 (%2) has no channel number.").arg(slot).arg(frequency);
        } else if (const auto first = slotOfChannel.find(*channel); first != slotOfChannel.end()) {
            result.skipped << QStringLiteral("Slot %1 (%2) names channel %3 as slot %4 does.")
                                  .arg(slot)
                                  .arg(frequency)
                                  .arg(*channel)
                                  .arg(first->second);
        } else if (!radioFormToHz(frequency)) {
            result.skipped << QStringLiteral("Channel %1: \"%2\" is not a frequency in the radio's form.")
                                  .arg(*channel)
                                  .arg(frequency);
        } else {
            slotOfChannel.emplace(*channel, slot);
        }
    }
    QString text = csvLine(csvMemoryColumns());
    for (const auto& [channel, slot] : slotOfChannel)
        text += csvLine(exportRow(channel, *radioFormToHz(table[slot].frequency.toText()), table[slot]));
    result.bytes = text.toUtf8();
    result.channels = static_cast<int>(slotOfChannel.size());
    return result;
}

CsvChannels readChannelsCsv(const QByteArray& bytes) {
    CsvChannels result;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QList<CsvRecord> records = parseCsv(text);
    if (records.isEmpty()) {
        result.error = QStringLiteral("The file holds no channels.");
        return result;
    }
    const Columns columns = findColumns(records.first().fields);
    if (columns.location < 0 || columns.frequency < 0) {
        result.error = QStringLiteral("The file is not a channel list in the CSV memory format: its first "
                                      "line names no Location and Frequency columns.");
        return result;
    }
    QHash<int, qsizetype> rowOfLocation;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const RowReading row = readRow(records[i], columns);
        if (!row.problem.isEmpty()) {
            result.problems << lineProblem(records[i].line, row.problem);
            continue;
        }
        if (const auto earlier = rowOfLocation.find(row.channel.location); earlier != rowOfLocation.end()) {
            CsvChannel& replaced = result.rows[*earlier];
            result.problems << lineProblem(replaced.line, QStringLiteral("location %1 is named again on line "
                                                                         "%2, which is used instead")
                                                              .arg(replaced.location)
                                                              .arg(row.channel.line));
            replaced = row.channel;
            continue;
        }
        rowOfLocation.insert(row.channel.location, result.rows.size());
        result.rows << row.channel;
    }
    if (records.size() == 1)
        result.error = QStringLiteral("The file holds no channels.");
    return result;
}

void importChannels(const QList<CsvChannel>& rows, ChannelTable& table, GridModel& grid1) {
    for (const CsvChannel& row : rows) {
        ChannelRecord* record = table.find(row.location);
        if (!record || row.location < 1)
            continue;
        if (channelOf(record->channel) != row.location)
            record->channel = FieldValue::text(channelText(row.location));
        record->frequency = FieldValue::text(row.frequency);
        record->callSign = FieldValue::text(row.name);
        record->description = FieldValue::text(row.comment);
        grid1.setCell(row.location, 0, QString::number(row.location));
        int column = 1;
        for (const FieldValue* field :
             {&record->channel, &record->bank, &record->frequency, &record->callSign, &record->trunk,
              &record->delay, &record->description})
            grid1.setCell(row.location, column++, field->toText());
    }
}

SaveResult writeChannelsCsvFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const auto failed = [&path, &file] {
        return SaveResult{false, QStringLiteral("The channel list could not be written to %1: %2.")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())};
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed();
    }
    if (!file.commit())
        return failed();
    return {true, {}};
}

CsvChannels readChannelsCsvFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        CsvChannels unread;
        unread.error = QStringLiteral("%1 could not be read: %2.")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return unread;
    }
    return readChannelsCsv(file.readAll());
}

} // namespace scanwright
