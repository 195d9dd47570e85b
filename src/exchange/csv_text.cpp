#include "exchange/csv_text.h"

namespace scanwright {

namespace {

class CsvReader {
public:
    explicit CsvReader(QStringView text)
        : text(text) {}

    QList<CsvRecord> records() {
        while (at < text.size())
            readRecord();
        return result;
    }

private:
    bool atLineEnd() const { return text[at] == u'\n' || text[at] == u'\r'; }

    // A line break of one or two characters; the line count moves on.
    void skipLineEnd() {
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        ++at;
        ++line;
    }

    void readRecord() {
        CsvRecord record{line, {}};
        for (;;) {
            record.fields << readField();
            if (at >= text.size())
                break;
            if (atLineEnd()) {
                skipLineEnd();
                break;
            }
            ++at; // the comma
        }
        if (record.fields.size() > 1 || !record.fields.first().isEmpty())
            result << record;
    }

    QString readField() {
        QString field;
        if (at < text.size() && text[at] == u'"') {
            ++at;
            readQuoted(field);
        }
        // Whatever follows a closing quote up to the comma belongs to the field too, as spreadsheets
        // read it.
        while (at < text.size() && text[at] != u',' && !atLineEnd())
            field += text[at++];
        return field;
    }

    void readQuoted(QString& field) {
        while (at < text.size()) {
            const QChar c = text[at];
            if (c == u'"') {
                if (at + 1 < text.size() && text[at + 1] == u'"') {
                    field += u'"';
                    at += 2;
                    continue;
                }
                ++at;
                return;
            }
            if (atLineEnd()) {
                const qsizetype start = at;
                skipLineEnd();
                field += text.mid(start, at - start);
                continue;
            }
            field += c;
            ++at;
        }
    }

    QStringView text;
    qsizetype at = 0;
    int line = 1;
    QList<CsvRecord> result;
};

} // namespace

QList<CsvRecord> parseCsv(QStringView text) {
    return CsvReader(text).records();
}

QString csvField(const QString& value) {
    const bool quoted = value.contains(u',') || value.contains(u'"') || value.contains(u'\n') ||
                        value.contains(u'\r') || value.startsWith(u' ') || value.endsWith(u' ');
    if (!quoted)
        return value;
    QString escaped = value;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields)
        written << csvField(field);
    return written.join(u',') + QStringLiteral("\r\n");
}

} // namespace scanwright
