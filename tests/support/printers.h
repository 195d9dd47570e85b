#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// GoogleTest shows Qt texts as their content, not as an address, when an assertion fails.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
