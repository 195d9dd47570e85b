#include "exchange/text_encoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace scanwright {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five bytes it leaves undefined stay the
// control characters Latin-1 gives them.
constexpr char16_t Windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return QChar(code >= 0x80 && code < 0xA0 ? Windows1252High[code - 0x80] : char16_t(code));
    });
    return text;
}

QString decodeWith(QStringConverter::Encoding encoding, const QByteArray& bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// How many of the first characters tell UTF-16 by its zero bytes.
constexpr qsizetype SampleBytes = 512;

enum class ZeroBytes { None, Odd, Even };

// Where the zero bytes of the first part of the text fall: UTF-16 little endian writes an ASCII
// character as the character and a zero, big endian the other way round.
ZeroBytes zeroBytes(const QByteArray& bytes) {
    qsizetype even = 0;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < std::min(bytes.size(), SampleBytes); ++i)
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? even : odd);
    if (even == 0 && odd == 0)
        return ZeroBytes::None;
    return odd >= even ? ZeroBytes::Odd : ZeroBytes::Even;
}

} // namespace

QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, bytes.mid(2));
    switch (zeroBytes(bytes)) {
    case ZeroBytes::Odd:
        return decodeWith(QStringConverter::Utf16LE, bytes);
    case ZeroBytes::Even:
        return decodeWith(QStringConverter::Utf16BE, bytes);
    case ZeroBytes::None:
        break;
    }
    // Stateless, so that a sequence cut off at the end counts as an error rather than waiting for
    // more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

} // namespace scanwright
