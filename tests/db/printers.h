#pragma once

#include "db/field_value.h"

#include <QString>

#include <ostream>

// Readable failure messages for the values the data layer tests compare.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace scanwright {

inline void PrintTo(const FieldValue& field, std::ostream* out) {
    switch (field.kind()) {
    case FieldValue::Kind::Empty:
        *out << "(empty)";
        break;
    case FieldValue::Kind::Text:
        *out << "text \"" << field.toText().toStdString() << '"';
        break;
    case FieldValue::Kind::Number:
        *out << "number " << field.toText().toStdString();
        break;
    }
}

} // namespace scanwright
