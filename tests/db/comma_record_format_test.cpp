/*
 * Checks the comma-separated record format from both directions. A table of sample lines must come
 * out of the writer byte for byte and read back into the same fields, and a second table pins down
 * how the reader treats irregular spacing, quotes and line ends. The reader is drained into a
 * plain list of lines, so one comparison covers line numbers, field kinds and the open-quote flag.
 * The closing tests cover characters that the writer replaces, whose texts therefore do not read
 * back as they were given.
 */
#include "db/comma_record_format.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace scanwright {
namespace {

using Fields = std::vector<FieldValue>;

// Latin-1 turns each byte into one character, so "\xe9" in the tables is a single character and
// not part of a UTF-8 sequence.
FieldValue t(const char* text) {
    return FieldValue::text(QString::fromLatin1(text));
}
FieldValue n(double number) {
    return FieldValue::number(number);
}
// The empty field is written as nothing between commas, whereas t("") is a text and is written as
// two quotes, so the two cannot be swapped in an expectation.
const FieldValue e;

// Each line read: its number and its fields.
struct ReadLine {
    int number;
    Fields fields;
    // Defaults to false so that expected lines can leave it out; only the case with an unclosed
    // quote sets it.
    bool quoteLeftOpen = false;
    bool operator==(const ReadLine&) const = default;
};
using Lines = std::vector<ReadLine>;

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as ReadLine.
void PrintTo(const ReadLine& line, std::ostream* out) {
    *out << "line " << line.number << (line.quoteLeftOpen ? " (quote left open)" : "") << ": ";
    for (const FieldValue& field : line.fields)
        *out << ::testing::PrintToString(field) << " ";
}

Lines readAll(const QByteArray& bytes) {
    CommaRecordFormat::Reader reader(bytes);
    Lines lines;
    while (auto line = reader.nextLine())
        lines.push_back({line->number, line->fields, line->quoteLeftOpen});
    return lines;
}

// The bytes are taken after endRecord, so expected texts include the closing CR LF.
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
    {"bytes beyond ASCII", "\"\xe9t\xe9\",\"\xff\"\r\n", {t("\xe9t\xe9"), t("\xff")}},
    {"fraction and sign", "1.5,-20,0.25\r\n", {n(1.5), n(-20), n(0.25)}},
};

TEST(CommaRecordFormatTest, WrittenLinesReadBackAsWritten) {
    for (const auto& c : writtenLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeRecord(c.fields), c.bytes);
        EXPECT_EQ(readAll(c.bytes), (Lines{{1, c.fields}}));
    }
}

TEST(CommaRecordFormatTest, ReadingRules) {
    // A comma is followed by a field even when nothing comes after it, so "a," gives two fields. A
    // bare 001 reads as the number 1, while 1e5 and 12ab stay texts.
    const struct {
        const char* name;
        QByteArray bytes;
        Lines lines;
    } cases[] = {
        {"empty file", "", {}},
        {"only a line end", "\r\n", {}},
        {"only blank lines and spaces", "\r\n\n\r  \r\n", {}},
        {"spaces before fields", "   \"a\",   5,  x", {{1, {t("a"), n(5), t("x")}}}},
        {"spaces after a bare field", "1 ,TN  ,", {{1, {n(1), t("TN"), e}}}},
        {"rest after a closing quote skipped", "\"ab\"cd,x", {{1, {t("ab"), t("x")}}}},
        {"rest after a closing quote up to the line end",
         "\"ab\" junk\r\n\"c\"",
         {{1, {t("ab")}}, {2, {t("c")}}}},
        {"quote never closed runs to the line end",
         "\"abc,def\r\n1,2",
         {{1, {t("abc,def")}, true}, {2, {n(1), n(2)}}}},
        {"quote inside a bare field", "ab\"c,d", {{1, {t("ab\"c"), t("d")}}}},
        {"lone LF and lone CR", "a\nb\rc", {{1, {t("a")}}, {2, {t("b")}}, {3, {t("c")}}}},
        {"CR CR LF is two line ends", "a\r\r\nb", {{1, {t("a")}}, {3, {t("b")}}}},
        {"LF CR is two line ends", "a\n\rb", {{1, {t("a")}}, {3, {t("b")}}}},
        {"blank line between records skipped", "a\r\n\r\nb\r\n", {{1, {t("a")}}, {3, {t("b")}}}},
        {"line of spaces skipped", "a\r\n   \r\nb", {{1, {t("a")}}, {3, {t("b")}}}},
        {"comma at the very end", "a,", {{1, {t("a"), e}}}},
        {"comma before the last line end", "a,\r\n", {{1, {t("a"), e}}}},
        {"a lone comma is two empty fields", ",\r\n", {{1, {e, e}}}},
        {"no line end at the end", "1,2", {{1, {n(1), n(2)}}}},
        {"each line its own record",
         "1,2\r\n3,4,5\r\n6\r\n",
         {{1, {n(1), n(2)}}, {2, {n(3), n(4), n(5)}}, {3, {n(6)}}}},
        {"trailing blank lines", "1\r\n\r\n\r\n  \n", {{1, {n(1)}}}},
        {"leading zeros are a number", "001,000", {{1, {n(1), n(0)}}}},
        {"almost numbers are texts",
         "1e5,1.2.3,.,-,12ab",
         {{1, {t("1e5"), t("1.2.3"), t("."), t("-"), t("12ab")}}}},
        {"NUL byte",
         QByteArray("a\0b,c", 5),
         {{1, {FieldValue::text(QString::fromLatin1("a\0b", 3)), t("c")}}}},
        {"tab is not a space", "\t1", {{1, {t("\t1")}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.bytes), c.lines);
    }
}

// CR and LF each become one space, so a CR LF pair leaves two. Written raw they would split the
// record, because the reader ends even a quoted field at a line end.
TEST(CommaRecordFormatTest, LineEndInATextIsWrittenAsASpace) {
    const QByteArray bytes = writeRecord({t("two\r\nlines"), t("cr\ronly")});
    EXPECT_EQ(bytes, "\"two  lines\",\"cr only\"\r\n");
    EXPECT_EQ(readAll(bytes), (Lines{{1, {t("two  lines"), t("cr only")}}}));
}

// The reader knows no escape for a quote inside a text. Written raw, this field would end after
// "Say ", the rest up to the comma would be skipped, and " all" would start another field.
TEST(CommaRecordFormatTest, DoubleQuoteInATextIsWrittenAsAnApostrophe) {
    const QByteArray bytes = writeRecord({t("Say \"hi\", all"), t("next")});
    EXPECT_EQ(bytes, "\"Say 'hi', all\",\"next\"\r\n");
    EXPECT_EQ(readAll(bytes), (Lines{{1, {t("Say 'hi', all"), t("next")}}}));
}

// The euro sign has no Latin-1 code, so the original character is lost on saving.
TEST(CommaRecordFormatTest, CharactersBeyondLatin1AreWrittenAsQuestionMarks) {
    EXPECT_EQ(writeRecord({FieldValue::text(QString::fromUtf8("5\u20ac"))}), "\"5?\"\r\n");
}

} // namespace
} // namespace scanwright
