#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace scanwright {

// Comma-separated text as spreadsheets and radio programming tools write it: fields separated by
// commas, a field holding a comma, a double quote or a line break written between double quotes with
// each double quote inside doubled, records ending in CR LF (a bare LF or CR is read as well). What
// spreadsheets put on the clipboard is the same with a tab in place of the comma.

struct CsvRecord {
    int line = 0; // where the record starts, counting from 1
    QStringList fields;
};

// The records of a text one after the other, so that a long file need not be held as records all
// at once. A line with nothing on it is no record; a quote left open runs to the end of the text.
class CsvRecordReader {
public:
    explicit CsvRecordReader(QStringView text, QChar separator = u',')
        : text(text)
        , separator(separator) {}
    // The next record, or nothing at the end of the text.
    std::optional<CsvRecord> next();

private:
    bool atLineEnd() const;
    void skipLineEnd();
    QString readField();
    void readQuoted(QString& field);

    QStringView text;
    QChar separator;
    qsizetype at = 0;
    int line = 1;
};

// Every record of the text.
QList<CsvRecord> parseCsv(QStringView text);

// One field as it is written: quoted only when it has to be.
QString csvField(const QString& value, QChar separator = u',');

// One record with its CR LF.
QString csvLine(const QStringList& fields, QChar separator = u',');

} // namespace scanwright
