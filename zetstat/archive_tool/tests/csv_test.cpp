// CSV as RFC 4180 has it: quoting, doubled quotes, line ends inside quotes,
// CRLF and LF, the byte order mark, and the lines that are not CSV.
#include <gtest/gtest.h>

#include "zetstat/archive_tool/csv.h"

namespace zetstat::archive_tool {
namespace {

using Fields = std::vector<std::vector<std::string>>;

// Drops each row's line number so that a case's fields can be compared as a plain table.
Fields FieldsOf(const std::vector<CsvRow>& rows) {
  Fields f;
  for (const CsvRow& r : rows) f.push_back(r.fields);
  return f;
}

// An accepted input: its text, the fields of each row, and the line each row starts on, which can
// run ahead of the row count when a quoted field holds a line end.
struct Good {
  const char* text;
  Fields fields;
  std::vector<int> lines;
};

TEST(Csv, ReadsWhatRfc4180Writes) {
  const Good cases[] = {
      {"value\r\n1\r\n2\r\n", {{"value"}, {"1"}, {"2"}}, {1, 2, 3}},
      {"value\n1\n2", {{"value"}, {"1"}, {"2"}}, {1, 2, 3}},
      {"\xEF\xBB\xBFvalue\n1\n", {{"value"}, {"1"}}, {1, 2}},
      {"class,frequency\n\"a,b\",3\n", {{"class", "frequency"}, {"a,b", "3"}}, {1, 2}},
      {"value\n\"say \"\"hi\"\"\"\n", {{"value"}, {"say \"hi\""}}, {1, 2}},
      {"value\n\"two\nlines\"\n3\n", {{"value"}, {"two\nlines"}, {"3"}}, {1, 2, 4}},
      {"a,\n,b\n\n", {{"a", ""}, {"", "b"}, {""}}, {1, 2, 3}},
      {"", {}, {}},
  };
  for (const Good& c : cases) {
    std::vector<CsvRow> rows;
    CsvError error;
    ASSERT_TRUE(ParseCsv(c.text, rows, error)) << c.text << ": " << error.rule;
    EXPECT_EQ(FieldsOf(rows), c.fields) << c.text;
    std::vector<int> lines;
    for (const CsvRow& r : rows) lines.push_back(r.line);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

// A refused input, with the line the error must name and its rule text, which is matched exactly.
struct Bad {
  const char* text;
  int line;
  const char* rule;
};

TEST(Csv, RefusesWhatIsNotCsvNamingTheLine) {
  // An unclosed quote is reported on the line where the quoted field opens, not where the text
  // ends.
  const Bad cases[] = {
      {"value\n1\nab\"c\n", 3, "a quote inside a field that is not quoted"},
      {"value\n\"ab\"c\n", 2, "a character after the closing quote of a field"},
      {"value\n1\n\"open\n2\n", 3, "a quoted field is not closed"},
      {"value\r1\n", 1, "a carriage return without a line feed"},
  };
  for (const Bad& c : cases) {
    std::vector<CsvRow> rows;
    CsvError error;
    EXPECT_FALSE(ParseCsv(c.text, rows, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.rule, c.rule) << c.text;
  }
}

// A field is quoted only when it holds a comma, a quote, LF or CR, and each quote inside it is
// doubled.
TEST(Csv, QuotesExactlyTheFieldsThatNeedIt) {
  EXPECT_EQ(CsvField("abc"), "abc");
  EXPECT_EQ(CsvField("3.5"), "3.5");
  EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvField("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(CsvField("a\nb"), "\"a\nb\"");
  EXPECT_EQ(CsvField("a\rb"), "\"a\rb\"");
  // Each text written as a one-field CRLF line must read back as one row holding the same bytes,
  // UTF-8 letters included.
  for (const char* text : {"x,\"y\"", "\"", ",", "é,ü"}) {  // what is written reads back
    std::vector<CsvRow> rows;
    CsvError error;
    ASSERT_TRUE(ParseCsv(CsvField(text) + "\r\n", rows, error));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields, std::vector<std::string>{text});
  }
}

}  // namespace
}  // namespace zetstat::archive_tool
