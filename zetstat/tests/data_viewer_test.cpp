// Viewing and changing values: the editor's keys and the write-back that
// removes emptied values and decides the kind again.
#include <gtest/gtest.h>

#include "data_support.h"
#include "program_run.h"
#include "zetstat/data/data_set.h"
#include "zetstat/entry/data_viewer.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {
namespace {

using testing::CatalogueText;
using testing::KeyedScreen;

// The data menu's window, which the viewer clears when it ends.
void OpenDataMenuWindow() {
  OpenArea(WindowSlot::DataMenu, {1, BarMenuTop(), Screen.barSlotWidth + 4, 11 * Screen.lineHeight + 9}, WorldSlot::Menu,
           MenuWorld(57, 5));
}

void SetSample(int sample, DataKind kind, const std::vector<std::string>& values) {
  const bool numeric = kind == DataKind::Numeric;
  Text<6>* list = sample == 1 ? (numeric ? Data.numeric1 : Data.alpha1) : (numeric ? Data.numeric2 : Data.alpha2);
  for (size_t i = 0; i < values.size(); ++i) list[i + 1] = values[i];
  (sample == 1 ? Data.count1 : Data.count2) = int16_t(values.size());
  (sample == 1 ? Data.kind1 : Data.kind2) = kind;
  Data.currentKind = kind;
  Data.currentSample = "1";
}

void SetDistribution(const std::vector<std::string>& labels, const std::vector<std::string>& freqs) {
  for (size_t i = 0; i < labels.size(); ++i) {
    Data.classLabel[i + 1] = labels[i];
    Data.classFreq[i + 1] = freqs[i];
  }
  Data.classCount = int16_t(labels.size());
  Data.currentKind = DataKind::Distribution;
  Data.currentSample = "0";
}

std::vector<std::string> Sample(int sample) {
  const bool numeric = (sample == 1 ? Data.kind1 : Data.kind2) == DataKind::Numeric;
  const Text<6>* list =
      sample == 1 ? (numeric ? Data.numeric1 : Data.alpha1) : (numeric ? Data.numeric2 : Data.alpha2);
  std::vector<std::string> v;
  for (int i = 1; i <= (sample == 1 ? Data.count1 : Data.count2); ++i) v.push_back(list[i].str());
  return v;
}

std::vector<std::string> Classes() {
  std::vector<std::string> v;
  for (int i = 1; i <= Data.classCount; ++i) v.push_back(Data.classLabel[i].str() + ":" + Data.classFreq[i].str());
  return v;
}

using Values = std::vector<std::string>;

// Each case: a sample 1, the keys after choosing it, and what is written back.
struct EditCase {
  const char* what;
  DataKind kind;
  Values values;
  const char* keys;
  DataKind kindAfter;
  Values after;
  Exit exit;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class EditSample : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditSample, WritesBackTheChangedSample) {
  const EditCase& c = GetParam();
  KeyedScreen s(std::string("Enter ") + c.keys);
  OpenDataMenuWindow();
  SetSample(1, c.kind, c.values);
  EXPECT_EQ(ViewModifyData(), c.exit);
  EXPECT_EQ(Data.kind1, c.kindAfter);
  EXPECT_EQ(Sample(1), c.after);
}

// The kinds, short for the table.
constexpr DataKind kN = DataKind::Numeric, kA = DataKind::Alphanumeric, kNone = DataKind::None;

INSTANTIATE_TEST_SUITE_P(
    , EditSample,
    ::testing::Values(
        // Enter keeps each value; Enter on the place after the last ends the editor.
        EditCase{"kept", kN, {"1", "2"}, "Enter Enter Enter", kN, {"1", "2"}, Exit::Done},
        // An emptied value is removed; the others keep their order.
        EditCase{"emptied", kN, {"10", "20", "30", "40", "50"}, "Enter Right Backspace Enter Enter Enter Enter Enter", kN,
                 {"10", "30", "40", "50"}, Exit::Done},
        // A typed key replaces the beginning of the value; the rest follows.
        EditCase{"overtyped", kN, {"12.5"}, "7 Enter Enter", kN, {"72.5"}, Exit::Done},
        // The only value that was no number becomes one: the sample is numeric.
        EditCase{"made numeric", kA, {"1", "x", "3"}, "Enter 2 Enter Enter Enter", kN, {"1", "2", "3"}, Exit::Done},
        // And the other way.
        EditCase{"made alphanumeric", kN, {"1", "2"}, "Enter b Enter Enter", kA, {"1", "b"}, Exit::Done},
        // A value typed on the place after the last is added.
        EditCase{"appended", kN, {"1"}, "Enter 5 Enter Enter", kN, {"1", "5"}, Exit::Done},
        // Right on a value keeps it when the field is closed at once.
        EditCase{"right", kN, {"3.25"}, "Right Enter Enter", kN, {"3.25"}, Exit::Done},
        // F3 keeps the changes made before the cursor.
        EditCase{"f3", kN, {"1", "2", "3"}, "9 Enter F3", kN, {"9", "2", "3"}, Exit::F3},
        // Esc in the editor, then at the sample chooser: nothing changes.
        EditCase{"esc", kN, {"1", "2", "3"}, "9 Enter Right Backspace Enter Esc Esc", kN, {"1", "2", "3"}, Exit::Esc},
        // Every value emptied: the sample is empty.
        EditCase{"all emptied", kA, {"a"}, "Right Backspace Enter Enter", kNone, {}, Exit::Done}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(ViewModifyData, EditsTheChosenSampleOnly) {
  KeyedScreen s("Down Enter Enter 8 Enter Enter");
  OpenDataMenuWindow();
  SetSample(1, DataKind::Numeric, {"1", "2"});
  SetSample(2, DataKind::Numeric, {"3", "4"});
  ViewModifyData();
  EXPECT_EQ(Sample(1), (Values{"1", "2"}));
  EXPECT_EQ(Sample(2), (Values{"3", "8"}));
  EXPECT_EQ(Data.currentSample, "2");
}

TEST(ViewModifyData, AFullSampleEndsTheEditorAtTheHundredthPlace) {
  std::string keys = "Enter";
  for (int i = 0; i < 100; ++i) keys += " Enter";
  KeyedScreen s(keys);
  OpenDataMenuWindow();
  SetSample(1, DataKind::Numeric, Values(100, "4"));
  ViewModifyData();
  EXPECT_NE(s.Trace().find(CatalogueText("ZETI007")), std::string::npos);
  EXPECT_EQ(Data.count1, 100);
}

TEST(ViewModifyData, EmptyingAClassValueRemovesTheClassWithItsFrequency) {
  KeyedScreen s("Enter Right Backspace Enter Enter Enter  Enter Enter Enter");
  OpenDataMenuWindow();
  SetDistribution({"10", "20", "30"}, {"1", "2", "3"});
  const Exit exit = ViewModifyData();
  EXPECT_EQ(exit, Exit::Done);
  EXPECT_EQ(Classes(), (Values{"10:1", "30:3"}));
  EXPECT_FALSE(Data.classAlpha);
}

TEST(ViewModifyData, AFrequencyWithADecimalPointIsRefused) {
  KeyedScreen s("Enter Enter Enter  \"5.5\" Enter \"+7\" Enter Enter");
  OpenDataMenuWindow();
  SetDistribution({"a", "b"}, {"1", "2"});
  ViewModifyData();
  EXPECT_NE(s.Trace().find(CatalogueText("ZETE036")), std::string::npos);
  EXPECT_EQ(Classes(), (Values{"a:7", "b:2"}));
  EXPECT_TRUE(Data.classAlpha);
}

TEST(ViewModifyData, AClassAddedWithoutAFrequencyIsReported) {
  KeyedScreen s("Enter 9 Enter Enter  Enter Enter");
  OpenDataMenuWindow();
  SetDistribution({"1"}, {"2"});
  ViewModifyData();
  EXPECT_NE(s.Trace().find(CatalogueText("ZETE032")), std::string::npos);
  EXPECT_EQ(Data.classCount, 2);
  EXPECT_EQ(Data.classLabel[2], "9");
}

TEST(ViewModifyData, ClassValuesThatBecomeNumbersClearTheAlphanumericMark) {
  KeyedScreen s("1 Enter Enter  Enter Enter");
  OpenDataMenuWindow();
  SetDistribution({"x"}, {"2"});
  Data.classAlpha = true;
  ViewModifyData();
  EXPECT_FALSE(Data.classAlpha);
}

TEST(ViewModifyData, EscLeavesADistributionUnchanged) {
  KeyedScreen s("Right Backspace Enter Enter Enter  5 Enter Esc");
  OpenDataMenuWindow();
  SetDistribution({"10", "20"}, {"1", "2"});
  const Exit exit = ViewModifyData();
  EXPECT_EQ(exit, Exit::Esc);
  EXPECT_EQ(Classes(), (Values{"10:1", "20:2"}));
}

}  // namespace
}  // namespace zetstat
