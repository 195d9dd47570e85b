/*
 * Checks that CSV text is split into records with their starting lines, and that written fields
 * read back unchanged.
 */
#include "exchange/csv_text.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(CsvText, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    const QList<CsvRecord> records =
        parseCsv(u"a,\"b,c\",\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\",x\n,\nlast,\"open");
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[0].fields, QStringList({"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[1].fields, QStringList({"two\nlines", "x"}));
    EXPECT_EQ(records[2].line, 5);
    EXPECT_EQ(records[2].fields, QStringList({"", ""}));
    EXPECT_EQ(records[3].line, 6);
    EXPECT_EQ(records[3].fields, QStringList({"last", "open"}));
}

TEST(CsvText, FieldsAreQuotedOnlyWhenNeeded) {
    // A leading space also calls for quotes; an empty field does not.
    EXPECT_EQ(csvLine({"1", "a,b", "say \"hi\"", "", " pad", "two\nlines"}),
              QStringLiteral("1,\"a,b\",\"say \"\"hi\"\"\",,\" pad\",\"two\nlines\"\r\n"));
    const QStringList fields{"x,y", "\"", "plain"};
    EXPECT_EQ(parseCsv(csvLine(fields)).first().fields, fields);
}

} // namespace
} // namespace scanwright
