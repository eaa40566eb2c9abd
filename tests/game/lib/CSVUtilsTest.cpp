/*
 * Pins down the dialect that CSVUtils reads, using a table of small texts with the rows each must
 * give. One parameterised test feeds every case through the same call with its header count and
 * delimiter. The separate tests below cover the comma and tab entry points, the report on an
 * unclosed quote and the string replacement.
 */
#include "utilities/CSVUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tovinka::utilities {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    // Counts records, not text lines: a header cell with a quoted line break is still part of one
    // record, and an empty line is a record too.
    int headerLines;
    char delimiter;
    // Cells stay strings, so "007" keeps its zeros. An empty line gives a row without cells, and a
    // text with nothing past its headers gives no rows.
    Rows expected;
};

// Test names and failure lines show the case's name rather than its bytes.
void PrintTo(const CsvCase& c, std::ostream* out) {
    *out << c.name;
}

// The suite has no state of its own; each case arrives through GetParam.
class CsvDialectTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvDialectTest, ReadsTheRows) {
    const CsvCase& c = GetParam();
    EXPECT_EQ(CSVUtils::CsvToArray_spl(c.text, c.headerLines, c.delimiter), c.expected);
}

// A delimiter closes a cell, and a cell opens only if something follows. So "a,,b" has an empty
// middle cell, "a,b," has two cells, and a lone comma gives one empty cell. One space after a
// delimiter is dropped: "a, b,  c" ends in a cell with one leading space. Text right after a
// closing quote starts a new cell. The last argument builds test names from the case names, so
// these must be unique and use no spaces.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvDialectTest,
    ::testing::Values(CsvCase{"PlainCells", "a,b,c\n1,2,3\n", 0, ',', {{"a", "b", "c"}, {"1", "2", "3"}}},
                      CsvCase{"QuotedCommaAndDoubledQuotes",
                              "x,\"say \"\"hi\"\", friend \"\"you\"\"\",y",
                              0,
                              ',',
                              {{"x", "say \"hi\", friend \"you\"", "y"}}},
                      CsvCase{"QuotedLineBreakCountsAsOneHeaderRecord",
                              "\"title\nmore\",t2\nh2\nv1,v2",
                              2,
                              ',',
                              {{"v1", "v2"}}},
                      CsvCase{"QuotedLineBreakStaysInTheCell", "\"a\nb\",c", 0, ',', {{"a\nb", "c"}}},
                      CsvCase{"CrLfEnds", "a,b\r\nc,d\r\n", 0, ',', {{"a", "b"}, {"c", "d"}}},
                      CsvCase{"CrOnlyEnds", "a,b\rc,d\r", 0, ',', {{"a", "b"}, {"c", "d"}}},
                      CsvCase{"LetterAfterClosingQuoteStartsACell", "\"ab\"c,d", 0, ',', {{"ab", "c", "d"}}},
                      CsvCase{"OnlyHeaderRecords", "h1\nh2\n", 2, ',', {}},
                      CsvCase{"EmptyText", "", 0, ',', {}},
                      CsvCase{"TabAfterQuotedCell", "\"q\"\tz", 0, '\t', {{"q", "z"}}},
                      CsvCase{"TwoDelimitersGiveAnEmptyCell", "a,,b", 0, ',', {{"a", "", "b"}}},
                      CsvCase{"LeadingDelimiter", ",a", 0, ',', {{"", "a"}}},
                      CsvCase{"LoneDelimiterIsOneEmptyCell", ",", 0, ',', {{""}}},
                      CsvCase{"TrailingDelimiterAddsNoCell", "a,b,\nc", 0, ',', {{"a", "b"}, {"c"}}},
                      CsvCase{"EmptyLineIsAnEmptyRow", "a\n\nb", 0, ',', {{"a"}, {}, {"b"}}},
                      CsvCase{"EmptyLineCountsAsAHeaderRecord", "\nh\nv", 2, ',', {{"v"}}},
                      CsvCase{"LastLineWithoutBreak", "a\nb,c", 0, ',', {{"a"}, {"b", "c"}}},
                      CsvCase{"OneSpaceAfterDelimiterSkipped", "a, b,  c", 0, ',', {{"a", "b", " c"}}},
                      CsvCase{"SpacesBeforeDelimiterAndAtRecordStartStay", " a ,b", 0, ',', {{" a ", "b"}}},
                      CsvCase{"SpaceAfterClosingQuoteSkipped", "\"a\" ,b", 0, ',', {{"a", "b"}}},
                      CsvCase{"DoubledQuoteInPlainCell", "a\"\"b,c\"d", 0, ',', {{"a\"b", "c\"d"}}},
                      CsvCase{"UnclosedQuoteRunsToTheEnd", "a,\"open\nb,c\n", 0, ',', {{"a", "open\nb,c\n"}}},
                      CsvCase{"NoConversion", "007, 1.50,abc", 0, ',', {{"007", "1.50", "abc"}}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// The same text goes through both entries, so the character that is not the delimiter must stay
// inside a cell.
TEST(CSVUtilsTest, CommaAndTabEntriesUseTheirDelimiters) {
    EXPECT_EQ(CSVUtils::CsvToArray("a\tb,c", 0), (Rows{{"a\tb", "c"}}));
    EXPECT_EQ(CSVUtils::TsvToArray("a\tb,c", 0), (Rows{{"a", "b,c"}}));
}

TEST(CSVUtilsTest, ReportsTheRecordOfAnUnclosedQuote) {
    CSVUtils reader;
    // Records and columns count from 0, and the skipped header is included: "h" is record 0, "ok"
    // is 1 and the open quote is in record 2, column 1.
    reader.split("h\nok\nx,\"never closed", 1, ',');
    // Must hold before the optional is dereferenced.
    ASSERT_TRUE(reader.unclosedQuoteRecord().has_value());
    EXPECT_EQ(*reader.unclosedQuoteRecord(), 2u);
    EXPECT_EQ(reader.unclosedQuoteColumn(), 1u);
    CSVUtils fine;
    fine.split("\"closed\"", 0, ',');
    EXPECT_FALSE(fine.unclosedQuoteRecord().has_value());
}

TEST(CSVUtilsTest, ReplaceStrReplacesEveryOccurrence) {
    EXPECT_EQ(CSVUtils::replaceStr("a-b-c", "-", "+"), "a+b+c");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // single "a" left over stays.
    EXPECT_EQ(CSVUtils::replaceStr("aaa", "aa", "b"), "ba");
    // An empty search string leaves the text as it is.
    EXPECT_EQ(CSVUtils::replaceStr("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace tovinka::utilities
