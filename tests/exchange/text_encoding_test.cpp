/*
 * Checks that decodeText recognises the encoding of a file from its bytes alone, with or without a
 * byte order mark, and falls back to Windows-1252 when they are not valid UTF-8.
 */
#include "exchange/text_encoding.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Writes no byte order mark, as QStringEncoder adds one only on request; the cases that need a
// mark put it in front themselves.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

TEST(TextEncoding, EachFormTheFileMayComeInIsRead) {
    const QString text = QStringLiteral("Location,Name\r\n1,Café – “Nord”\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE with its mark", "\xFF\xFE" + encoded(QStringConverter::Utf16LE, text)},
        {"UTF-16 BE with its mark", "\xFE\xFF" + encoded(QStringConverter::Utf16BE, text)},
        {"UTF-16 LE without a mark", encoded(QStringConverter::Utf16LE, text)},
        {"UTF-16 BE without a mark", encoded(QStringConverter::Utf16BE, text)},
        {"Windows-1252", "Location,Name\r\n1,Caf\xE9 \x96 \x93Nord\x94\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeText(c.bytes), text) << c.name;
}

TEST(TextEncoding, BytesThatAreNoUtf8AreWindows1252) {
    // In UTF-8 the byte E9 must be followed by two more, and 80 cannot start a character, so
    // neither text passes as UTF-8.
    EXPECT_EQ(decodeText("Caf\xE9"), QStringLiteral("Café"));
    EXPECT_EQ(decodeText("\x80 5"), QStringLiteral("€ 5"));
    // The bytes Windows-1252 leaves undefined stay what Latin-1 makes them.
    EXPECT_EQ(decodeText("a\x81"), QString::fromUtf16(u"a\u0081"));
    EXPECT_EQ(decodeText("plain ASCII"), QStringLiteral("plain ASCII"));
    EXPECT_EQ(decodeText(""), QString());
}

} // namespace
} // namespace scanwright
