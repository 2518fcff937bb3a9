// Typing samples and distributions on the strips, driven by key scripts on a
// headless VGA screen.
#include <gtest/gtest.h>

#include "data_support.h"
#include "program_run.h"
#include "zetstat/data/data_set.h"
#include "zetstat/entry/distribution_entry.h"
#include "zetstat/entry/sample_entry.h"

namespace zetstat {
namespace {

using testing::BeforeKey;
using testing::CatalogueText;
using testing::KeyedScreen;
using testing::StripValues;
using testing::TypeValues;

// StripValues reads the values drawn along these rows: kRow4 is the strip of sample 1 or of the
// class values, kRow5 that of sample 2 or of the frequencies.
constexpr int kRow4 = 57, kRow5 = 76;  // the strips' pixel rows on VGA

// Returns the decimal texts from `from` to `to` inclusive, so Numbers(4, 14) holds 11 strings, "4"
// to "14"; it is empty when from exceeds to.
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// Each Enter closes the sample being typed, and after the second one entry ends. Values are
// numbered from 1, and blanks inside a value are dropped. One value that is no number ("3/0")
// makes its whole sample alphanumeric, so it is stored in alpha2.
TEST(EnterSamples, DecidesEachSampleWhenBothAreClosed) {
  KeyedScreen s(TypeValues({"3/4", "1 2. 5", "-7"}) + "Enter " + TypeValues({"3/0", "2"}) + "Enter");
  const Exit exit = EnterSamples();
  EXPECT_EQ(exit, Exit::Done);
  EXPECT_EQ(Data.count1, 3);
  EXPECT_EQ(Data.kind1, DataKind::Numeric);
  EXPECT_EQ(Data.numeric1[1], "0.8");
  EXPECT_EQ(Data.numeric1[2], "12.5") << "blanks removed";
  EXPECT_EQ(Data.numeric1[3], "-7");
  EXPECT_EQ(Data.count2, 2);
  EXPECT_EQ(Data.kind2, DataKind::Alphanumeric) << "a fraction over 0 is no number";
  EXPECT_EQ(Data.alpha2[1], "3/0");
  EXPECT_EQ(Data.currentSample, "1");
  EXPECT_EQ(Data.loadState, '0');
}

// With both samples closed empty, currentSample stays "0", against "1" once data were stored.
TEST(EnterSamples, EnterAtOnceTwiceStoresNothing) {
  KeyedScreen s("Enter Enter");
  EnterSamples();
  EXPECT_EQ(Data.count1 + Data.count2, 0);
  EXPECT_EQ(Data.currentSample, "0");
}

// Sample 1 holds at most 100 values: the hundredth shows ZETI007, and the 101st value typed, "x",
// starts sample 2 without an Enter.
TEST(EnterSamples, TheHundredthValueClosesSampleOne) {
  KeyedScreen s(TypeValues(Numbers(1, 100)) + TypeValues({"x"}) + "Enter");
  EnterSamples();
  EXPECT_NE(s.Trace().find(CatalogueText("ZETI007")), std::string::npos);
  EXPECT_EQ(Data.count1, 100);
  EXPECT_EQ(Data.numeric1[100], "100");
  EXPECT_EQ(Data.count2, 1) << "the next value went into sample 2";
}

TEST(EnterSamples, SampleOneRunsLevelWithSampleTwo) {
  std::vector<std::string> two;
  for (char c = 'a'; c <= 'm'; ++c) two.push_back(std::string(1, c));
  KeyedScreen s(TypeValues(Numbers(1, 15)) + "Enter " + TypeValues(two) + TypeValues({"n"}) + "Enter");
  EnterSamples();
  std::string t = s.Trace();
  // While the 14th value of sample 2 is typed, strip 1 shows values 4 to 14.
  std::string before = BeforeKey(t, "key n\n");
  // The strips are lined up by index, so with field 14 of sample 2 open, strip 1 shows 11 values.
  EXPECT_EQ(StripValues(before, kRow4, 16), Numbers(4, 14)) << before;
  std::vector<std::string> shown = StripValues(before, kRow5, 16);
  // Sample 2 so far is a to m, 13 values; skipping three leaves d to m, the ten beside the open
  // 14th field.
  EXPECT_EQ(shown, std::vector<std::string>(two.begin() + 3, two.end())) << "the last ten values of sample 2";
}

// Before "x" is read, 12 values are typed and the cursor stands on field 13; with it in the
// eleventh place the strip starts at 13 - 10 = 3 and shows 3 to 12.
TEST(EnterSamples, TheStripScrollsToKeepTheCursorInTheEleventhPlace) {
  KeyedScreen s(TypeValues(Numbers(1, 12)) + "x Esc Esc");
  EnterSamples();
  EXPECT_EQ(StripValues(BeforeKey(s.Trace(), "key x\n"), kRow4, 16), Numbers(3, 12));
}

// Esc in sample 2 throws away the already closed sample 1 as well; F3 ends with its own exit code
// and also stores nothing.
TEST(EnterSamples, EscAndF3ThrowAwayWhatWasTyped) {
  {
    KeyedScreen s(TypeValues({"1", "2"}) + "Enter " + TypeValues({"3"}) + "Esc");
    const Exit exit = EnterSamples();
    EXPECT_EQ(exit, Exit::Esc);
    EXPECT_EQ(Data.count1 + Data.count2, 0);
  }
  {
    KeyedScreen s(TypeValues({"1"}) + "F3");
    const Exit exit = EnterSamples();
    EXPECT_EQ(exit, Exit::F3);
    EXPECT_EQ(Data.count1, 0);
  }
}

// Of the fields opened here only "6" is kept, and it lands in position 1: the field emptied with
// Backspace and the one left with Esc leave no gap.
TEST(EnterSamples, AFieldLeftEmptyOrWithEscStoresNoValue) {
  KeyedScreen s("4 Backspace Enter 5 Esc Right Enter 6 Enter Enter Enter");
  EnterSamples();
  EXPECT_EQ(Data.count1, 1);
  EXPECT_EQ(Data.numeric1[1], "6");
}

// Right gives a field that takes "*", which is refused as the first key of a value (next test);
// the value goes to alpha1.
TEST(EnterSamples, RightOpensAnEmptyFieldForAValueOfAnyCharacter) {
  KeyedScreen s("Right \"*a\" Enter Enter Enter");
  EnterSamples();
  EXPECT_EQ(Data.count1, 1);
  EXPECT_EQ(Data.alpha1[1], "*a");
}

TEST(EnterSamples, KeysThatStartNoValueAreRefused) {
  // "*" and F5 each show ZETE020 once, then the two Enters close both samples empty.
  KeyedScreen s("\"*\" F5 Enter Enter");
  EnterSamples();
  EXPECT_EQ(testing::Occurrences(s.Trace(), CatalogueText("ZETE020")), 2);
}

// The frequency typed for the last class ends entry without an Enter. The trace holds ZETE036, and
// class 1's frequency is "5" from "+5", with the sign gone; classAlpha stays false when every
// class value is a number.
TEST(EnterDistribution, ClassesThenFrequencies) {
  KeyedScreen s(TypeValues({"10", "20", "30"}) + "Enter " + TypeValues({"2.5", "+5", "7", "0"}));
  const Exit exit = EnterDistribution();
  EXPECT_EQ(exit, Exit::Done);
  EXPECT_EQ(Data.currentKind, DataKind::Distribution);
  EXPECT_EQ(Data.classCount, 3);
  EXPECT_EQ(Data.classFreq[1], "5");
  EXPECT_EQ(Data.classFreq[3], "0");
  EXPECT_FALSE(Data.classAlpha);
  EXPECT_NE(s.Trace().find(CatalogueText("ZETE036")), std::string::npos);
  EXPECT_EQ(Data.currentSample, "0");
  EXPECT_EQ(Data.loadState, '0');
}

TEST(EnterDistribution, ALetterAmongTheClassValuesMakesThemAlphanumeric) {
  KeyedScreen s(TypeValues({"10", "a1"}) + "Enter " + TypeValues({"1", "2"}));
  EnterDistribution();
  EXPECT_TRUE(Data.classAlpha);
}

// No Enter is typed: the 25th class value moves entry on to the frequencies with ZETI008, so the
// 25 ones fill every class.
TEST(EnterDistribution, TwentyFiveClassValuesMoveOnToTheFrequencies) {
  std::vector<std::string> ones(25, "1");
  KeyedScreen s(TypeValues(Numbers(1, 25)) + TypeValues(ones));
  EnterDistribution();
  EXPECT_NE(s.Trace().find(CatalogueText("ZETI008")), std::string::npos);
  EXPECT_EQ(Data.classCount, 25);
  EXPECT_EQ(Data.classLabel[25], "25");
  EXPECT_EQ(Data.classFreq[25], "1");
}

TEST(EnterDistribution, EnterAtOnceStoresNothing) {
  KeyedScreen s("Enter");
  EnterDistribution();
  EXPECT_EQ(Data.classCount, 0);
}

TEST(EnterDistribution, ClassValuesRunLevelWithTheFrequencies) {
  // Twelve classes, then frequencies 101 to 110 for classes 1 to 10; Esc comes while class 11's
  // frequency is being typed.
  KeyedScreen s(TypeValues(Numbers(1, 12)) + "Enter " + TypeValues(Numbers(101, 110)) + "Esc");
  EnterDistribution();
  // While the frequency of class 11 is typed, strip 4 shows class values 3 to 11.
  std::string before = BeforeKey(s.Trace(), "key Esc\n");
  EXPECT_EQ(StripValues(before, kRow4, 27), Numbers(3, 11)) << before;
  std::vector<std::string> freqs = StripValues(before, kRow5, 27);
  ASSERT_EQ(freqs.size(), 9u);
  // The nine places hold classes 3 to 11, so class 10's frequency, 110, sits at index 10 - 3 = 7.
  EXPECT_EQ(freqs[7], "110");
}

TEST(EnterDistribution, EnterBeforeTheLastFrequencyLeavesTheRestBlank) {
  // Enter after one frequency shows ZETE032 but keeps all three classes; the unfilled frequencies
  // stay as six blanks.
  KeyedScreen s(TypeValues({"1", "2", "3"}) + "Enter " + TypeValues({"4"}) + "Enter");
  EnterDistribution();
  EXPECT_NE(s.Trace().find(CatalogueText("ZETE032")), std::string::npos);
  EXPECT_EQ(Data.classCount, 3);
  EXPECT_EQ(Data.classFreq[1], "4");
  EXPECT_EQ(Data.classFreq[2], "      ");
}

TEST(EnterDistribution, EscAmongTheFrequenciesThrowsTheClassesAway) {
  // Esc here also drops the classes already closed with Enter and resets currentKind.
  KeyedScreen s(TypeValues({"1", "2"}) + "Enter " + TypeValues({"4"}) + "Esc");
  const Exit exit = EnterDistribution();
  EXPECT_EQ(exit, Exit::Esc);
  EXPECT_EQ(Data.classCount, 0);
  EXPECT_EQ(Data.currentKind, DataKind::None);
}

TEST(EnterDistribution, KeysThatStartNoFrequencyAreRefusedAsFrequencies) {
  // "-" and "a" are each refused with ZETE036, and then "3" becomes class 1's frequency.
  KeyedScreen s(TypeValues({"1"}) + "Enter - a 3 Enter");
  EnterDistribution();
  EXPECT_EQ(testing::Occurrences(s.Trace(), CatalogueText("ZETE036")), 2);
  EXPECT_EQ(Data.classFreq[1], "3");
}

}  // namespace
}  // namespace zetstat
