#pragma once

#include "db/field_value.h"

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string_view>

namespace printers_detail {

// Quoted, with control characters escaped so that a carriage return in the wrong place can be seen;
// bytes from 0x80 up are escaped too unless they are a text's UTF-8.
inline void printQuoted(std::string_view text, bool keepHighBytes, std::ostream* out) {
    static const char digits[] = "0123456789abcdef";
    *out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            *out << "\\r";
        } else if (c == '\n') {
            *out << "\\n";
        } else if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && !keepHighBytes)) {
            *out << "\\x" << digits[byte >> 4] << digits[byte & 15];
        } else {
            *out << c;
        }
    }
    *out << '"';
}

} // namespace printers_detail

// GoogleTest shows Qt texts as their content, not as an address, when an assertion fails.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    printers_detail::printQuoted(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                 false, out);
}

inline void PrintTo(const QString& text, std::ostream* out) {
    const QByteArray utf8 = text.toUtf8();
    printers_detail::printQuoted(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                 true, out);
}

namespace scanwright {

inline void PrintTo(const FieldValue& field, std::ostream* out) {
    switch (field.kind()) {
    case FieldValue::Kind::Empty:
        *out << "(empty)";
        break;
    case FieldValue::Kind::Text:
        *out << "text ";
        ::PrintTo(field.toText(), out);
        break;
    case FieldValue::Kind::Number:
        *out << "number " << field.toText().toStdString();
        break;
    }
}

} // namespace scanwright
