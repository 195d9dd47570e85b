#include "db/field_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace scanwright {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

struct DecimalPrefix {
    qsizetype length = 0; // characters taken, 0 when no digit was found
    double value = 0.0;
};

// Converts the digits, sign and point that were found. Our own grammar has already been checked,
// and std::from_chars does not depend on the C locale, which Qt sets from the environment.
double convert(const std::string& ascii) {
    const bool negative = !ascii.empty() && ascii.front() == '-';
    const std::size_t skip = (!ascii.empty() && (ascii.front() == '-' || ascii.front() == '+')) ? 1 : 0;
    double value = 0.0;
    const char* first = ascii.data() + skip;
    const char* last = ascii.data() + ascii.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits before the point for a double; anything else out of range is too small.
        const auto point = ascii.find('.');
        const std::string whole =
            ascii.substr(skip, point == std::string::npos ? std::string::npos : point - skip);
        const bool huge = whole.find_first_not_of('0') != std::string::npos;
        value = huge ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

// Reads [sign] digits [. digits] or [sign] . digits from position 'from'.
DecimalPrefix scanDecimal(QStringView text, qsizetype from) {
    std::string ascii;
    qsizetype at = from;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        ascii += char(text[at].unicode());
        ++at;
    }
    bool digits = false;
    while (at < text.size() && isDigit(text[at])) {
        ascii += char(text[at].unicode());
        digits = true;
        ++at;
    }
    if (at < text.size() && text[at] == u'.') {
        qsizetype fraction = at + 1;
        bool fractionDigits = false;
        while (fraction < text.size() && isDigit(text[fraction])) {
            fractionDigits = true;
            ++fraction;
        }
        if (digits || fractionDigits) {
            for (qsizetype i = at; i < fraction; ++i)
                ascii += char(text[i].unicode());
            at = fraction;
            digits = true;
        }
    }
    if (!digits)
        return {};
    return {at - from, convert(ascii)};
}

} // namespace

FieldValue FieldValue::text(QString value) {
    FieldValue field;
    field.valueKind = Kind::Text;
    field.textValue = std::move(value);
    return field;
}

FieldValue FieldValue::number(double value) {
    FieldValue field;
    field.valueKind = Kind::Number;
    if (std::isnan(value))
        value = 0.0;
    else if (std::isinf(value))
        value = std::copysign(std::numeric_limits<double>::max(), value);
    // -0 would be written "-0"; it is the same number as 0.
    field.numberValue = value == 0.0 ? 0.0 : value;
    return field;
}

QString FieldValue::toText() const {
    switch (valueKind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
        return textValue;
    case Kind::Number:
        return plainDecimal(numberValue);
    }
    return {};
}

double FieldValue::toNumber() const {
    switch (valueKind) {
    case Kind::Empty:
        return 0.0;
    case Kind::Text:
        return leadingNumber(textValue);
    case Kind::Number:
        return numberValue;
    }
    return 0.0;
}

std::optional<int> FieldValue::toWholeNumber() const {
    const double value = toNumber();
    if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

QString plainDecimal(double value) {
    if (value == 0.0)
        value = 0.0; // no "-0"
    // The fixed form of the largest double has 309 digits, of the smallest about 330 characters.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

double leadingNumber(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    const double value = scanDecimal(text, at).value;
    return value == 0.0 ? 0.0 : value;
}

std::optional<double> decimalNumber(QStringView text) {
    const DecimalPrefix prefix = scanDecimal(text, 0);
    if (prefix.length == 0 || prefix.length != text.size())
        return std::nullopt;
    return prefix.value == 0.0 ? 0.0 : prefix.value;
}

} // namespace scanwright
