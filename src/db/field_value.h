#pragma once

#include <QString>

#include <optional>

namespace scanwright {

// What one field of the channel, bank and trunk ID tables holds: nothing, a text or a number.
// The kind matters because the data files write a number bare and a text between quotes, so the
// number 1 and the text "1" are different values that read back as they were written.
class FieldValue {
public:
    enum class Kind { Empty, Text, Number };

    FieldValue() = default;
    static FieldValue text(QString value);
    // A number that is not finite is stored as the nearest finite one, so every stored number
    // has a plain decimal form that reads back as a number.
    static FieldValue number(double value);

    Kind kind() const { return valueKind; }
    bool isEmpty() const { return valueKind == Kind::Empty; }
    bool isText() const { return valueKind == Kind::Text; }
    bool isNumber() const { return valueKind == Kind::Number; }

    // "" for the empty value, the text itself, or a number in plain decimal form ("1", "20", "1.5").
    QString toText() const;
    // A number itself; a text by the number its leading digits spell ("001" -> 1, " 12ab" -> 12,
    // "abc" -> 0); the empty value -> 0.
    double toNumber() const;
    // toNumber() when it is a whole number that fits an int, so it can name a slot or a row.
    std::optional<int> toWholeNumber() const;

    bool operator==(const FieldValue&) const = default;

private:
    Kind valueKind = Kind::Empty;
    QString textValue;
    double numberValue = 0.0;
};

// The plain decimal form of a number: "." as the decimal point, no exponent, no leading space, and
// as few digits as read back to the same number.
QString plainDecimal(double value);

// The number that a text spells from the left: spaces skipped, then an optional sign, digits and a
// decimal fraction; 0 when no digit comes first.
double leadingNumber(QStringView text);

// The number a whole field spells when it is nothing but a decimal number (an optional sign, digits
// with an optional fraction); nothing when it is anything else.
std::optional<double> decimalNumber(QStringView text);

} // namespace scanwright
