/*
 * Splits delimited text into records and writes fields back in the same form. The reading methods
 * share one position and one line count: next() gathers fields up to a line end, readField() stops
 * on the separator or line break and leaves it for next() to consume, and readQuoted() runs across
 * both until the closing quote.
 */
#include "exchange/csv_text.h"

namespace scanwright {

bool CsvRecordReader::atLineEnd() const {
    return text[at] == u'\n' || text[at] == u'\r';
}

// A line break of one or two characters; the line count moves on.
void CsvRecordReader::skipLineEnd() {
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        ++at;
    ++at;
    ++line;
}

std::optional<CsvRecord> CsvRecordReader::next() {
    while (at < text.size()) {
        // The line number is taken before the fields are read, because a quoted field may span
        // several lines.
        CsvRecord record{line, {}};
        for (;;) {
            record.fields << readField();
            if (at >= text.size())
                break;
            if (atLineEnd()) {
                skipLineEnd();
                break;
            }
            // A separator that ends the text is followed by one more empty field, so "a," gives
            // two fields.
            ++at; // the separator
        }
        // A line holding just an empty pair of quotes also comes out as one empty field and is
        // passed over like a blank one.
        if (record.fields.size() > 1 || !record.fields.first().isEmpty())
            return record;
    }
    return std::nullopt;
}

QString CsvRecordReader::readField() {
    QString field;
    if (at < text.size() && text[at] == u'"') {
        ++at;
        readQuoted(field);
    }
    // Whatever follows a closing quote up to the separator belongs to the field too, as spreadsheets
    // read it.
    const qsizetype start = at;
    while (at < text.size() && text[at] != separator && !atLineEnd())
        ++at;
    field += text.mid(start, at - start);
    return field;
}

void CsvRecordReader::readQuoted(QString& field) {
    while (at < text.size()) {
        if (text[at] == u'"') {
            if (at + 1 < text.size() && text[at + 1] == u'"') {
                field += u'"';
                at += 2;
                continue;
            }
            ++at;
            return;
        }
        const qsizetype start = at;
        // The break stays in the field as written, but goes through skipLineEnd() to keep later
        // line numbers right.
        if (atLineEnd()) {
            skipLineEnd();
        } else {
            while (at < text.size() && text[at] != u'"' && !atLineEnd())
                ++at;
        }
        field += text.mid(start, at - start);
    }
}

QList<CsvRecord> parseCsv(QStringView text) {
    QList<CsvRecord> records;
    CsvRecordReader reader(text);
    while (std::optional<CsvRecord> record = reader.next())
        records << std::move(*record);
    return records;
}

QString csvField(const QString& value, QChar separator) {
    // Spaces at either end are quoted too, since some readers trim them from bare fields.
    const bool quoted = value.contains(separator) || value.contains(u'"') || value.contains(u'\n') ||
                        value.contains(u'\r') || value.startsWith(u' ') || value.endsWith(u' ');
    if (!quoted)
        return value;
    QString escaped = value;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString csvLine(const QStringList& fields, QChar separator) {
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields)
        written << csvField(field, separator);
    return written.join(separator) + QStringLiteral("\r\n");
}

} // namespace scanwright
