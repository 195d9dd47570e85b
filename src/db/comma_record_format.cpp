#include "db/comma_record_format.h"

namespace scanwright {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}
bool endsField(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

} // namespace

CommaRecordFormat::Reader::Reader(QByteArray bytes)
    : data(std::move(bytes))
    , dataEnd(data.size()) {
    while (dataEnd > 0 && isBlank(data[dataEnd - 1]))
        --dataEnd;
}

bool CommaRecordFormat::Reader::atEnd() const {
    return !fieldOwed && position >= dataEnd;
}

std::optional<FieldValue> CommaRecordFormat::Reader::next() {
    if (atEnd())
        return std::nullopt;
    fieldOwed = false;
    while (position < data.size() && data[position] == ' ')
        ++position;
    if (position < data.size() && data[position] == '"')
        return quotedField();
    return unquotedField();
}

void CommaRecordFormat::Reader::readInto(FieldValue& field) {
    if (auto value = next())
        field = std::move(*value);
}

int CommaRecordFormat::Reader::line() {
    // Counted on from where the last call stopped, so numbering every record of a file stays linear.
    for (; countedTo < position; ++countedTo) {
        const char c = data[countedTo];
        if (c == '\n' || (c == '\r' && (countedTo + 1 >= data.size() || data[countedTo + 1] != '\n')))
            ++linesBefore;
    }
    return linesBefore + 1;
}

FieldValue CommaRecordFormat::Reader::unquotedField() {
    const qsizetype start = position;
    while (position < data.size() && !endsField(data[position]))
        ++position;
    qsizetype end = position;
    while (end > start && data[end - 1] == ' ')
        --end;
    skipSeparator();
    if (end == start)
        return {};
    QString raw = QString::fromLatin1(data.constData() + start, end - start);
    if (const auto number = decimalNumber(raw))
        return FieldValue::number(*number);
    return FieldValue::text(std::move(raw));
}

FieldValue CommaRecordFormat::Reader::quotedField() {
    const qsizetype start = position + 1;
    qsizetype close = data.indexOf('"', start);
    if (close < 0)
        close = data.size();
    QString text = QString::fromLatin1(data.constData() + start, close - start);
    position = qMin(close + 1, data.size());
    while (position < data.size() && !endsField(data[position]))
        ++position;
    skipSeparator();
    return FieldValue::text(std::move(text));
}

// CR LF is one line end, as are a lone CR and a lone LF.
void CommaRecordFormat::Reader::skipSeparator() {
    if (position >= data.size())
        return;
    const char c = data[position++];
    if (c == ',')
        fieldOwed = true;
    else if (c == '\r' && position < data.size() && data[position] == '\n')
        ++position;
}

void CommaRecordFormat::Writer::write(const FieldValue& field) {
    if (recordStarted)
        data += ',';
    recordStarted = true;
    switch (field.kind()) {
    case FieldValue::Kind::Empty:
        break;
    case FieldValue::Kind::Number:
        data += field.toText().toLatin1();
        break;
    case FieldValue::Kind::Text: {
        // The format has no escape for a double quote: written as it is, it would end the text
        // early when read back, and a comma after it would shift every later field of the file
        // by one. An apostrophe keeps the text readable and the file intact.
        QString text = field.toText();
        text.replace(u'"', u'\'');
        data += '"';
        data += text.toLatin1();
        data += '"';
        break;
    }
    }
}

void CommaRecordFormat::Writer::endRecord() {
    data += "\r\n";
    recordStarted = false;
}

} // namespace scanwright
