#include "db/comma_record_format.h"

namespace scanwright {

namespace {

bool endsLine(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

CommaRecordFormat::Reader::Reader(QByteArray bytes)
    : data(std::move(bytes)) {}

std::optional<CommaRecordFormat::Reader::Line> CommaRecordFormat::Reader::nextLine() {
    while (position < data.size()) {
        qsizetype lineEnd = position;
        while (lineEnd < data.size() && !endsLine(data[lineEnd]))
            ++lineEnd;
        countLineEndsUpTo(position);
        Line line{linesBefore + 1, {}, false};
        qsizetype first = position;
        while (first < lineEnd && data[first] == ' ')
            ++first;
        const bool blank = first == lineEnd;
        while (!blank) {
            while (position < lineEnd && data[position] == ' ')
                ++position;
            bool leftOpen = false;
            line.fields.push_back(position < lineEnd && data[position] == '"' ? quotedField(lineEnd, leftOpen)
                                                                              : unquotedField(lineEnd));
            line.quoteLeftOpen = line.quoteLeftOpen || leftOpen;
            if (position >= lineEnd)
                break;
            ++position; // the comma: one more field follows, even at the line's end
        }
        // CR LF is one line end, as are a lone CR and a lone LF.
        position = lineEnd;
        if (position < data.size() && data[position++] == '\r' && position < data.size() &&
            data[position] == '\n')
            ++position;
        if (!blank)
            return line;
    }
    return std::nullopt;
}

void CommaRecordFormat::Reader::countLineEndsUpTo(qsizetype end) {
    // Counted on from where the last call stopped, so numbering every line of a file stays linear.
    for (; countedTo < end; ++countedTo) {
        const char c = data[countedTo];
        if (c == '\n' || (c == '\r' && (countedTo + 1 >= data.size() || data[countedTo + 1] != '\n')))
            ++linesBefore;
    }
}

FieldValue CommaRecordFormat::Reader::unquotedField(qsizetype lineEnd) {
    const qsizetype start = position;
    while (position < lineEnd && data[position] != ',')
        ++position;
    qsizetype end = position;
    while (end > start && data[end - 1] == ' ')
        --end;
    if (end == start)
        return {};
    QString raw = QString::fromLatin1(data.constData() + start, end - start);
    if (const auto number = decimalNumber(raw))
        return FieldValue::number(*number);
    return FieldValue::text(std::move(raw));
}

FieldValue CommaRecordFormat::Reader::quotedField(qsizetype lineEnd, bool& leftOpen) {
    const qsizetype start = position + 1;
    qsizetype close = start;
    while (close < lineEnd && data[close] != '"')
        ++close;
    leftOpen = close >= lineEnd;
    QString text = QString::fromLatin1(data.constData() + start, close - start);
    position = qMin(close + 1, lineEnd);
    while (position < lineEnd && data[position] != ',')
        ++position;
    return FieldValue::text(std::move(text));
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
        // early when read back, and a comma after it would shift every later field of the line.
        // An apostrophe keeps the text readable and the line intact. A line end would end the
        // record: a space stands for it.
        QString text = field.toText();
        text.replace(u'"', u'\'');
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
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
