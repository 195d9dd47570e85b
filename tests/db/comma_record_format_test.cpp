#include "db/comma_record_format.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace scanwright {
namespace {

using Fields = std::vector<FieldValue>;

FieldValue t(const char* text) {
    return FieldValue::text(QString::fromLatin1(text));
}
FieldValue n(double number) {
    return FieldValue::number(number);
}
const FieldValue e;

Fields readAll(const QByteArray& bytes) {
    CommaRecordFormat::Reader reader(bytes);
    Fields fields;
    while (auto field = reader.next())
        fields.push_back(*field);
    return fields;
}

QByteArray writeRecord(const Fields& fields) {
    CommaRecordFormat::Writer writer;
    for (const FieldValue& field : fields)
        writer.write(field);
    writer.endRecord();
    return writer.bytes();
}

struct FormatCase {
    const char* name;
    QByteArray bytes;
    Fields fields;
};

// Each of these lines is written as shown by the writer and reads back into the same fields.
const FormatCase writtenLines[] = {
    {"slot after New File",
     "1,\"\",\"\",\"\",\"\",\"\",\"\",0,0,0\r\n",
     {n(1), t(""), t(""), t(""), t(""), t(""), t(""), n(0), n(0), n(0)}},
    {"slot after download",
     "\"001\",1,\"04625925\",\"\",\"TN\",\"DN\",\"\",0,0,0\r\n",
     {t("001"), n(1), t("04625925"), t(""), t("TN"), t("DN"), t(""), n(0), n(0), n(0)}},
    {"never-filled channel slot", ",,,,,,,,,\r\n", {e, e, e, e, e, e, e, e, e, e}},
    {"never-filled trunk ID slot", ",\r\n", {e, e}},
    {"bank", "\"Police\",\"2\"\r\n", {t("Police"), t("2")}},
    {"comma inside a text", "\"Fire, North\",7\r\n", {t("Fire, North"), n(7)}},
    {"line end inside a text", "\"two\r\nlines\",\r\n", {t("two\r\nlines"), e}},
    {"bytes beyond ASCII", "\"\xe9t\xe9\",\"\xff\"\r\n", {t("\xe9t\xe9"), t("\xff")}},
    {"fraction and sign", "1.5,-20,0.25\r\n", {n(1.5), n(-20), n(0.25)}},
};

TEST(CommaRecordFormatTest, WrittenLinesReadBackAsWritten) {
    for (const auto& c : writtenLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeRecord(c.fields), c.bytes);
        EXPECT_EQ(readAll(c.bytes), c.fields);
    }
}

TEST(CommaRecordFormatTest, ReadingRules) {
    const FormatCase cases[] = {
        {"empty file", "", {}},
        {"only a line end", "\r\n", {}},
        {"only blank lines and spaces", "\r\n\n\r  \r\n", {}},
        {"spaces before fields", "   \"a\",   5,  x", {t("a"), n(5), t("x")}},
        {"spaces after a bare field", "1 ,TN  ,", {n(1), t("TN"), e}},
        {"rest after a closing quote skipped", "\"ab\"cd,x", {t("ab"), t("x")}},
        {"rest after a closing quote up to the line end", "\"ab\" junk\r\n\"c\"", {t("ab"), t("c")}},
        {"quote never closed", "\"abc,def\r\n", {t("abc,def\r\n")}},
        {"quote inside a bare field", "ab\"c,d", {t("ab\"c"), t("d")}},
        {"lone LF and lone CR", "a\nb\rc", {t("a"), t("b"), t("c")}},
        {"CR CR LF is two line ends", "a\r\r\nb", {t("a"), e, t("b")}},
        {"LF CR is two line ends", "a\n\rb", {t("a"), e, t("b")}},
        {"blank line between records", "a\r\n\r\nb\r\n", {t("a"), e, t("b")}},
        {"comma at the very end", "a,", {t("a"), e}},
        {"comma before the last line end", "a,\r\n", {t("a"), e}},
        {"no line end at the end", "1,2", {n(1), n(2)}},
        {"records across lines", "1,2\r\n3,4\r\n", {n(1), n(2), n(3), n(4)}},
        {"leading zeros are a number", "001,000", {n(1), n(0)}},
        {"almost numbers are texts", "1e5,1.2.3,.,-,12ab", {t("1e5"), t("1.2.3"), t("."), t("-"), t("12ab")}},
        {"NUL byte", QByteArray("a\0b,c", 5), {FieldValue::text(QString::fromLatin1("a\0b", 3)), t("c")}},
        {"tab is not a space", "\t1", {t("\t1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.bytes), c.fields);
    }
}

TEST(CommaRecordFormatTest, AtEndAndReadIntoLeaveUnsuppliedFieldsAlone) {
    CommaRecordFormat::Reader reader("\"a\"\r\n\r\n");
    EXPECT_FALSE(reader.atEnd());
    FieldValue first = t("old"), second = t("old");
    reader.readInto(first);
    EXPECT_TRUE(reader.atEnd());
    reader.readInto(second);
    EXPECT_EQ(first, t("a"));
    EXPECT_EQ(second, t("old"));
    EXPECT_EQ(reader.next(), std::nullopt);
}

TEST(CommaRecordFormatTest, CommaPromisesAFieldEvenAtTheEnd) {
    CommaRecordFormat::Reader reader("x,");
    FieldValue field = t("old");
    reader.readInto(field);
    EXPECT_FALSE(reader.atEnd());
    reader.readInto(field);
    EXPECT_EQ(field, e);
    EXPECT_TRUE(reader.atEnd());
}

TEST(CommaRecordFormatTest, DoubleQuoteInATextIsWrittenAsAnApostrophe) {
    const QByteArray bytes = writeRecord({t("Say \"hi\", all"), t("next")});
    EXPECT_EQ(bytes, "\"Say 'hi', all\",\"next\"\r\n");
    EXPECT_EQ(readAll(bytes), (Fields{t("Say 'hi', all"), t("next")}));
}

TEST(CommaRecordFormatTest, CharactersBeyondLatin1AreWrittenAsQuestionMarks) {
    EXPECT_EQ(writeRecord({FieldValue::text(QString::fromUtf8("5\u20ac"))}), "\"5?\"\r\n");
}

} // namespace
} // namespace scanwright
