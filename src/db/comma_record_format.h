#pragma once

#include "db/field_value.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace scanwright {

// The encoding of Pro2052.scb, Bank.dat and Pro2052.tkb: comma-separated fields, texts between
// double quotes, numbers bare, each record on its own line ended by CR LF. Bytes are Latin-1, so
// every byte of a file reads into one character and writes back as the same byte.
//
//   "001",1,"04625925","","TN","DN","",0,0,0<CR><LF>
//   ,,,,,,,,,<CR><LF>                           (a channel slot that was never filled)
class CommaRecordFormat {
public:
    // Takes a whole file apart line by line: a record is one line, and a line end (CR LF, a lone LF
    // or a lone CR) always ends it, so a line with too few or too many fields never takes fields from
    // the next one. Within a line:
    //   - spaces before a field are skipped;
    //   - a field that begins with a double quote is the text up to the next double quote on the
    //     line (to the line's end when there is none); what follows the quote up to the next comma
    //     is skipped;
    //   - any other field runs up to the next comma, without the spaces at its end: nothing gives
    //     the empty value, a decimal number a number, anything else that text;
    //   - a comma at the line's end is followed by one more, empty, field.
    // A line of nothing but spaces is no record and is skipped, as are line ends at the file's end.
    class Reader {
    public:
        explicit Reader(QByteArray bytes);

        struct Line {
            int number = 0; // counted from 1, as a text editor counts the file's lines
            std::vector<FieldValue> fields;
            bool quoteLeftOpen = false; // a text's closing quote is missing: the text runs to the line's end
        };

        // The next line that holds a record, or nothing at the end of the data.
        std::optional<Line> nextLine();

    private:
        FieldValue unquotedField(qsizetype lineEnd);
        FieldValue quotedField(qsizetype lineEnd, bool& leftOpen);
        void countLineEndsUpTo(qsizetype end);

        QByteArray data;
        qsizetype position = 0;
        qsizetype countedTo = 0; // line ends before this position are counted in linesBefore
        int linesBefore = 0;
    };

    class Writer {
    public:
        void write(const FieldValue& field);
        void endRecord();
        const QByteArray& bytes() const { return data; }

    private:
        QByteArray data;
        bool recordStarted = false;
    };
};

} // namespace scanwright
