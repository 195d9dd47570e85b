#pragma once

#include "db/field_value.h"

#include <QByteArray>

#include <optional>

namespace scanwright {

// The encoding of Pro2052.scb, Bank.dat and Pro2052.tkb: comma-separated fields, texts between
// double quotes, numbers bare, each record on its own line ended by CR LF. Bytes are Latin-1, so
// every byte of a file reads into one character and writes back as the same byte.
//
//   "001",1,"04625925","","TN","DN","",0,0,0<CR><LF>
//   ,,,,,,,,,<CR><LF>                           (a channel slot that was never filled)
class CommaRecordFormat {
public:
    // Takes a whole file apart field by field. A record is simply the next so many fields: a line
    // end (CR LF, a lone LF or a lone CR) separates fields just as a comma does.
    class Reader {
    public:
        explicit Reader(QByteArray bytes);

        // True when nothing but spaces and line ends is left, unless a comma has just promised one
        // more field. Line ends after the last record therefore make no extra record.
        bool atEnd() const;
        // The next field, or nothing at the end of the data.
        std::optional<FieldValue> next();
        // Reads the next field into 'field'; a field the file does not supply leaves it as it was.
        void readInto(FieldValue& field);
        // The line (counted from 1) on which the next field begins, for telling the user where in
        // the file a record stands.
        int line();

    private:
        FieldValue unquotedField();
        FieldValue quotedField();
        void skipSeparator();

        QByteArray data;
        qsizetype position = 0;
        qsizetype dataEnd = 0;   // just past the last byte that is not a space or a line end
        bool fieldOwed = false;  // a comma was read, so one more field follows even if empty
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
