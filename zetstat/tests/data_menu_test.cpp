// The data menu's slot rules and the discard, on a headless VGA screen.
#include <gtest/gtest.h>

#include "data_support.h"
#include "program_run.h"
#include "zetstat/analysis/analysis_state.h"
#include "zetstat/data/archive_record.h"
#include "zetstat/data/data_set.h"
#include "zetstat/entry/data_menu.h"
#include "zetstat/entry/new_data_menu.h"

namespace zetstat {
namespace {

using testing::Bytes;
using testing::KeyedScreen;
using testing::SampleRecord;
using testing::CatalogueText;

// Lists are indexed from 1, so the two numbers sit at positions 1 and 2. loadState is not set
// here.
void TypedSampleOne() {
  Data.count1 = 2;
  Data.kind1 = DataKind::Numeric;
  Data.numeric1[1] = "1";
  Data.numeric1[2] = "2";
  Data.currentSample = "1";
  Data.currentKind = DataKind::Numeric;
}

// Down Enter takes the menu's second entry, and the script then types 1 and Enter. The archive's
// one alphanumeric record of three values lands in slot 2 because slot 1 already holds a typed
// sample.
TEST(DataMenu, ALoadAfterATypedSampleGoesIntoSlotTwoWithoutAsking) {
  Bytes archive = SampleRecord('A', "nomi", {"x", "y", "z"});
  KeyedScreen s("Down Enter 1 Enter", "vga", &archive);
  TypedSampleOne();
  const Exit exit = DataMenu();
  EXPECT_EQ(exit, Exit::Done);
  EXPECT_EQ(Data.loadState, '1');
  EXPECT_EQ(Data.currentSample, "2");
  EXPECT_EQ(Data.count2, 3);
  EXPECT_EQ(Data.kind2, DataKind::Alphanumeric);
  EXPECT_EQ(Data.alpha2[3], "z");
  EXPECT_EQ(Data.count1, 2) << "sample 1 stays";
  // After the number no chooser draws its marker: no slot was asked for.
  std::string t = s.Trace();
  // The search for the quoted marker starts at the "key 1" line, so markers drawn before the
  // number was typed do not count.
  EXPECT_EQ(t.find("\"<-\"", t.find("key 1\n")), std::string::npos) << t;
}

// Four Downs reach the fifth entry, the discard, and the second Enter confirms it. The pair count
// and the analysis mode value are set beforehand to show that the discard leaves them alone.
TEST(DataMenu, DiscardEmptiesTheDataSetButKeepsThePairCount) {
  KeyedScreen s("Down Down Down Down Enter Enter");
  TypedSampleOne();
  Data.count2 = 1;
  Data.kind2 = DataKind::Alphanumeric;
  Data.alpha2[1] = "a";
  Data.loadState = '2';
  Data.pairCount = 7;
  Analysis.modeValue = 3.5;
  DataMenu();
  EXPECT_TRUE(DataSetEmpty());
  EXPECT_EQ(Data.kind1, DataKind::None);
  EXPECT_EQ(Data.kind2, DataKind::None);
  EXPECT_EQ(Data.currentKind, DataKind::None);
  EXPECT_EQ(Data.currentSample, "0");
  EXPECT_EQ(Data.loadState, '0');
  // A discarded value reads back as six spaces, the width of its field, not as an empty text.
  EXPECT_EQ(Data.numeric1[1], "      ");
  EXPECT_EQ(Data.alpha2[1], "      ");
  EXPECT_EQ(Data.pairCount, 7);
  EXPECT_EQ(Analysis.modeValue, 3.5);
}

TEST(DataMenu, DiscardLeftWithEscOrF3ChangesNothing) {
  // In the first script, Esc is pressed at the discard and a second Esc leaves the menu. In the
  // second, another key and then F3 leave it. Neither may touch sample 1.
  for (const char* keys : {"Down Down Down Down Enter Esc Esc", "Down Down Down Down Enter x F3"}) {
    KeyedScreen s(keys);
    TypedSampleOne();
    DataMenu();
    EXPECT_EQ(Data.count1, 2) << keys;
    EXPECT_EQ(Data.numeric1[2], "2") << keys;
  }
}

TEST(DataMenu, EscAndF3ReportHowTheMenuWasLeft) {
  {
    KeyedScreen s("Esc");
    const Exit exit = DataMenu();
    EXPECT_EQ(exit, Exit::Esc);
  }
  {
    KeyedScreen s("Down F3");
    const Exit exit = DataMenu();
    EXPECT_EQ(exit, Exit::F3);
  }
}

// A distribution cannot join a current sample, nor come after a load, even
// when the data set has been emptied in the meantime.
TEST(NewDataMenu, ADistributionIsRefusedWithACurrentSampleOrAfterALoad) {
  {
    // Down Enter asks for a distribution while sample 1 is current. The catalogue's message must
    // appear in the trace, and the menu stays open until Esc.
    KeyedScreen s("Down Enter Esc");
    Data.currentSample = "1";
    const Exit exit = NewDataMenu();
    EXPECT_EQ(exit, Exit::Esc) << "offered again, then left with Esc";
    EXPECT_NE(s.Trace().find(CatalogueText("ZETE043")), std::string::npos);
  }
  {
    // Here only loadState is set. The information message appears, the menu closes with Done and
    // no kind is made current.
    KeyedScreen s("Down Enter");
    Data.loadState = '1';
    const Exit exit = NewDataMenu();
    EXPECT_EQ(exit, Exit::Done) << "the menu closes";
    EXPECT_NE(s.Trace().find(CatalogueText("ZETI027")), std::string::npos);
    EXPECT_EQ(Data.currentKind, DataKind::None);
  }
}

}  // namespace
}  // namespace zetstat
