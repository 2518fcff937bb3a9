// Texts read as the analyses' numbers and numbers written as the screens show them.
#include <gtest/gtest.h>

#include "zetstat/data/readings.h"

namespace zetstat {
namespace {

// One formatting case: the number, the minimum field width, the digits after the point, and the
// exact expected text.
struct FormatCase {
  double value;
  int width, decimals;
  const char* text;
};
// Names each parameter as value:width:decimals, so a failing case can be picked out in the test
// output.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.value) << ':' << c.width << ':' << c.decimals;
}

class RealFormat : public ::testing::TestWithParam<FormatCase> {};

// Width is only a minimum: shorter results are padded on the left ("2" in width 2 gives " 2"), and
// longer ones are never cut (100 in width 2, 123456.7 in width 1).
TEST_P(RealFormat, RoundsAndRightAligns) {
  EXPECT_EQ(FormatReal(GetParam().value, GetParam().width, GetParam().decimals), GetParam().text);
}

// Rounding is to the given decimals, so 3.5355339 at 3 decimals gives 3.536, and -2.5 at 0
// decimals gives -3.
INSTANTIATE_TEST_SUITE_P(, RealFormat,
                         ::testing::Values(FormatCase{12.345, 4, 3, "12.345"}, FormatCase{-0.5, 4, 3, "-0.500"},
                                           FormatCase{3.5355339, 4, 3, "3.536"}, FormatCase{0, 4, 3, "0.000"},
                                           FormatCase{-0.0004, 4, 3, "0.000"},  // no minus on a zero
                                           FormatCase{2, 2, 0, " 2"}, FormatCase{100, 2, 0, "100"},
                                           FormatCase{6.25, 1, 1, "6.3"},   // halves away from zero
                                           FormatCase{-2.5, 1, 0, "-3"}, FormatCase{66.6667, 1, 1, "66.7"},
                                           FormatCase{2, 6, 2, "  2.00"}, FormatCase{1500, 6, 1, "1500.0"},
                                           FormatCase{123456.7, 1, 1, "123456.7"}));

// ValueOf gives 0 for text it cannot read; FrequencyOf accepts only a non-negative whole number,
// spaces around it allowed, and gives 0 for blanks, negatives and fractions.
TEST(Readings, ValuesAndFrequencies) {
  EXPECT_DOUBLE_EQ(ValueOf("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(ValueOf("-1e2"), -100);
  EXPECT_DOUBLE_EQ(ValueOf("abc"), 0);
  EXPECT_EQ(FrequencyOf("12"), 12);
  EXPECT_EQ(FrequencyOf("  7   "), 7);
  EXPECT_EQ(FrequencyOf("      "), 0) << "a frequency left blank";
  EXPECT_EQ(FrequencyOf("-3"), 0) << "no negative counts";
  EXPECT_EQ(FrequencyOf("2.5"), 0);
  EXPECT_EQ(FrequencyOf("999999"), 999999) << "beyond 16 bits, read whole";
}

}  // namespace
}  // namespace zetstat
