// The whole-number, real-number and fraction checks, and the standard
// readings beneath them.
#include <gtest/gtest.h>

#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/standard_readings.h"

namespace zetstat {
namespace {

struct CheckCase {
  const char* text;
  char mode;
  int16_t status;
  double value;  // the whole or real read; checked when the status is 0
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << '"' << c.text << "\" mode " << c.mode; }

class CheckNumberTable : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckNumberTable, AnswersStatusAndValue) {
  const CheckCase& c = GetParam();
  int32_t whole = -7;
  double real = -7.5;
  int16_t status = -1;
  CheckNumber(c.text, c.mode, whole, real, status);
  EXPECT_EQ(status, c.status);
  if (c.mode == 'i') {
    EXPECT_EQ(real, -7.5) << "the real is left untouched in integer mode";
    EXPECT_EQ(whole, c.status == 0 ? int32_t(c.value) : 0);
  } else {
    EXPECT_EQ(whole, -7) << "the whole is left untouched in real mode";
    EXPECT_DOUBLE_EQ(real, c.status == 0 ? c.value : 0.0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, CheckNumberTable,
    ::testing::Values(CheckCase{"2147483647", 'i', 0, 2147483647.0},   // the largest
                      CheckCase{"2147483648", 'i', 10, 0},             // one beyond
                      CheckCase{"9999999999", 'i', 10, 0},
                      CheckCase{"2147499999", 'i', 10, 0},             // first half 21474, second above 83647
                      CheckCase{"2147383647", 'i', 0, 2147383647.0},   // first half below 21474
                      CheckCase{"21474x3647", 'i', 16, 0},             // a half does not read
                      CheckCase{"12345-6789", 'i', 16, 0},             // both halves read, the whole does not
                      CheckCase{"-5", 'i', 0, -5},
                      CheckCase{"-", 'i', 16, 0},                      // a lone minus sign
                      CheckCase{"+17", 'i', 0, 17},
                      CheckCase{"  12  ", 'i', 0, 12},                 // blanks around
                      CheckCase{"3.5", 'i', 16, 0},
                      CheckCase{"1 2", 'i', 16, 0},                    // a blank inside
                      CheckCase{"", 'i', 16, 0},
                      CheckCase{"      ", 'i', 16, 0},
                      CheckCase{"-999999999", 'i', 0, -999999999.0},   // ten characters with a sign
                      CheckCase{"12345678901", 'i', 0, 1234567890.0},  // only ten characters count
                      CheckCase{"00000000042", 'i', 0, 4}));

INSTANTIATE_TEST_SUITE_P(
    RealNumbers, CheckNumberTable,
    ::testing::Values(CheckCase{"3.5", 'r', 0, 3.5}, CheckCase{"  12  ", 'r', 0, 12},
                      CheckCase{"-0.25", 'r', 0, -0.25}, CheckCase{"1.5E2", 'r', 0, 150},
                      CheckCase{"2e-1", 'r', 0, 0.2}, CheckCase{"+7", 'r', 0, 7},
                      CheckCase{"1e", 'r', 10, 0},       // ends too early
                      CheckCase{"2e+", 'r', 10, 0}, CheckCase{"5.", 'r', 10, 0},
                      CheckCase{"-", 'r', 10, 0},        // a lone minus sign begins a number
                      CheckCase{"1x", 'r', 16, 0}, CheckCase{".5", 'r', 16, 0},
                      CheckCase{"1.e5", 'r', 16, 0}, CheckCase{"1 2", 'r', 16, 0},
                      CheckCase{"abc", 'r', 16, 0}, CheckCase{"", 'r', 16, 0},
                      CheckCase{"      ", 'r', 16, 0},
                      CheckCase{"1e99", 'r', 10, 0},     // beyond the Real's range
                      CheckCase{"12345.6789012", 'r', 0, 12345.6789}));  // ten characters

struct FractionCase {
  const char* text;
  int16_t status;
  double value;
};

void PrintTo(const FractionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseFractionTable : public ::testing::TestWithParam<FractionCase> {};

TEST_P(ParseFractionTable, AnswersStatusAndQuotient) {
  const FractionCase& c = GetParam();
  double value = -1;
  int16_t status = -1;
  ParseFraction(c.text, value, status);
  EXPECT_EQ(status, c.status);
  EXPECT_DOUBLE_EQ(value, c.status == 0 ? c.value : -1.0) << "a failed fraction leaves the value";
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, ParseFractionTable,
    ::testing::Values(FractionCase{"3/4", 0, 0.75}, FractionCase{"3/0", 16, 0},
                      FractionCase{"/4", 16, 0},       // a slash in the first place is not looked for
                      FractionCase{"12345/6", 16, 0},  // cut to 12345/: nothing after the slash
                      FractionCase{"1234/5678", 0, 246.8},  // cut to 1234/5
                      FractionCase{"12", 16, 0},       // no slash
                      FractionCase{"3/", 16, 0},       // nothing after the slash
                      FractionCase{"a/4", 16, 0}, FractionCase{"3/b", 16, 0},
                      FractionCase{"-3/4", 0, -0.75}, FractionCase{"1.5/3", 0, 0.5},
                      FractionCase{"3/1e", 16, 0},     // a denominator that only begins a number
                      FractionCase{"1e/2", 16, 0},     // a numerator that only begins a number
                      FractionCase{"-/2", 16, 0}, FractionCase{"7/-2", 0, -3.5},
                      FractionCase{"0/5", 0, 0.0}));

TEST(StripBlanks, RemovesEveryBlankFromEditText) {
  EditText = " 1 2. 5";
  StripBlanks();
  EXPECT_EQ(EditText.view(), "12.5");
  EditText = "      ";
  StripBlanks();
  EXPECT_TRUE(EditText.empty());
  EditText = "abc";
  StripBlanks();
  EXPECT_EQ(EditText.view(), "abc");
}

struct ReadingCase {
  const char* text;
  int position;  // 0: reads
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RealReadingPositions : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(RealReadingPositions, NameTheFirstCharacterThatDoesNotFit) {
  double v = 99;
  EXPECT_EQ(ReadReal(GetParam().text, v), GetParam().position);
  if (GetParam().position != 0) {
    EXPECT_EQ(v, 0) << "a text that does not read gives 0";
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, RealReadingPositions,
                         ::testing::Values(ReadingCase{"12", 0}, ReadingCase{"1x", 2}, ReadingCase{"x", 1},
                                           ReadingCase{"2e", 3}, ReadingCase{"-", 2}, ReadingCase{"", 1},
                                           ReadingCase{"1.5.2", 4}, ReadingCase{"1e5x", 4},
                                           ReadingCase{"1e+", 4}));

TEST(WholeReading, KeepsToTheThirtyTwoBitRange) {
  int32_t v = 5;
  EXPECT_EQ(ReadWhole("-2147483648", v), 0);
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_EQ(ReadWhole("2147483648", v), 10);  // the last digit overflows
  EXPECT_EQ(v, 0);
  EXPECT_EQ(ReadWhole("12a", v), 3);
  EXPECT_EQ(ReadWhole("+", v), 2);
}

}  // namespace
}  // namespace zetstat
