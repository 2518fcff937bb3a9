// How typed texts become stored values: fractions, frequencies, blanks, and
// the numeric decision.
#include <gtest/gtest.h>

#include "zetstat/data/value_texts.h"

namespace zetstat {
namespace {

// One typed text, whether NumericValue calls it a number, and the text it leaves in the
// six-character store.
struct ValueCase {
  const char* typed;
  bool numeric;
  const char* stored;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class SampleValue : public ::testing::TestWithParam<ValueCase> {};

// NumericValue both returns the decision and writes the store, so each case checks both.
TEST_P(SampleValue, IsStoredAsTheEntryStoresIt) {
  Text<6> stored;
  EXPECT_EQ(NumericValue(GetParam().typed, stored), GetParam().numeric) << GetParam().typed;
  EXPECT_EQ(stored.str(), GetParam().stored);
}

// "3/4" is 0.75 and is stored with one decimal as "0.8"; "-3/4" gives "-0.8". A fraction with a
// zero divisor or no numerator stays as typed and is not numeric, while "2e" and "-" count as
// numeric although incomplete.
INSTANTIATE_TEST_SUITE_P(, SampleValue,
                         ::testing::Values(ValueCase{"12.5", true, "12.5"},   // a number stays as typed
                                           ValueCase{"3/4", true, "0.8"},     // 0.75 with one decimal
                                           ValueCase{"-3/4", true, "-0.8"},   // halves away from zero
                                           ValueCase{"1/3", true, "0.3"},
                                           ValueCase{"10/4", true, "2.5"},
                                           ValueCase{"9999/1", true, "9999.0"},
                                           ValueCase{"3/0", false, "3/0"},   // no fraction: a text
                                           ValueCase{"/4", false, "/4"},
                                           ValueCase{"2e", true, "2e"},      // incomplete, kept as a number
                                           ValueCase{"abc", false, "abc"},
                                           ValueCase{"-", true, "-"}));

struct FrequencyCase {
  const char* typed;
  bool accepted;
  const char* stored;
};
void PrintTo(const FrequencyCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class Frequency : public ::testing::TestWithParam<FrequencyCase> {};

// The store starts as "old" so a refused frequency can be seen to leave it untouched; accepted
// ones lose their sign and leading zeros, as "+5" to "5" and "007" to "7".
TEST_P(Frequency, IsAWholeNumberWrittenAsDigits) {
  Text<6> stored = "old";
  EXPECT_EQ(FrequencyValue(GetParam().typed, stored), GetParam().accepted) << GetParam().typed;
  EXPECT_EQ(stored.str(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(, Frequency,
                         ::testing::Values(FrequencyCase{"+5", true, "5"}, FrequencyCase{"007", true, "7"},
                                           FrequencyCase{"0", true, "0"}, FrequencyCase{"999999", true, "999999"},
                                           FrequencyCase{"2.5", false, "old"}, FrequencyCase{"", false, "old"},
                                           FrequencyCase{"-3", false, "old"},  // a count is never negative
                                           FrequencyCase{"5x", false, "old"}));

TEST(ValueTexts, BlankTextsAreNoValues) {
  EXPECT_TRUE(IsBlankText(""));
  EXPECT_TRUE(IsBlankText("      "));
  EXPECT_FALSE(IsBlankText(" 0 "));
}

TEST(ValueTexts, OneTextThatIsNoNumberMakesTheListNonNumeric) {
  // The blank first entry does not make the list non-numeric, and "2e3" counts as a number.
  Text<6> values[4] = {"", "1", "2e3", "-0.5"};
  EXPECT_TRUE(AllNumbers(values, 3));
  values[2] = "x";
  EXPECT_FALSE(AllNumbers(values, 3));
  // With a count of 1 only the blank first entry is looked at, so the "x" at index 2 is ignored.
  EXPECT_TRUE(AllNumbers(values, 1)) << "only the first `count` are looked at";
}

// 0.04 rounds to "0.0"; 123456.7 keeps its one decimal as "123456.7" and is then cut to its first
// six characters, "123456".
TEST(ValueTexts, QuotientsHaveOneDecimalAndAreCutToSixCharacters) {
  EXPECT_EQ(QuotientText(0.75), "0.8");
  EXPECT_EQ(QuotientText(0.04), "0.0");
  EXPECT_EQ(QuotientText(123456.7), "123456");
}

}  // namespace
}  // namespace zetstat
