/*
 * Defines the log category for line traffic and the escaping that keeps each logged byte readable.
 */
#include "link/wire_log.h"

namespace scanwright {

Q_LOGGING_CATEGORY(wireLog, "scanwright.wire", QtWarningMsg)

QString wireText(const QByteArray& bytes) {
    QString text;
    for (const char byte : bytes) {
        // Unsigned, so that byte 0xE9 prints as \xe9 instead of a sign-extended number.
        const auto code = static_cast<unsigned char>(byte);
        if (code == '\r') {
            text += QLatin1String("\\r");
        } else if (code == '\\') {
            // Doubled, so a received backslash followed by "r" cannot be mistaken for a carriage
            // return.
            text += QLatin1String("\\\\");
        } else if (code >= 0x20 && code < 0x7f) {
            text += QLatin1Char(byte);
        } else {
            text += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        }
    }
    return text;
}

} // namespace scanwright
