#pragma once

#include <QByteArray>

#include <ostream>

// Shows wire text in test failures as one quoted string with control characters escaped, so that
// a carriage return in the wrong place can be seen.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"';
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            *os << "\\r";
        } else if (c == '\n') {
            *os << "\\n";
        } else if (byte < 0x20 || byte >= 0x7f) {
            static const char digits[] = "0123456789abcdef";
            *os << "\\x" << digits[byte >> 4] << digits[byte & 15];
        } else {
            *os << c;
        }
    }
    *os << '"';
}
