// The state a run shares between its subsystems: one reset puts all of it as a
// run starts, and each subsystem's own reset keeps to its own part.
#include <gtest/gtest.h>

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/shell/run_state.h"
#include "zetstat/tests/screen_fixture.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {
namespace {

// Every shared variable as some screen and analysis left it.
void DirtyEveryPart() {
  Screen.pixelMode = true;
  Screen.lineHeight = 3;
  Screen.graphicsActive = true;
  Data.count1 = 4;
  Data.kind1 = DataKind::Numeric;
  Data.currentSample = "1";
  Analysis.summaryDisplayMode = kSummaryOnly;
  Analysis.modeValue = 2.5;
  Analysis.maxClassFrequency = 9;
  HelpContext = 7;
}

TEST(RunState, ResetPutsEverySharedVariableAsARunStarts) {
  ScreenFixture f("vga");
  DirtyEveryPart();
  ResetRunState();
  EXPECT_FALSE(Screen.pixelMode);
  EXPECT_FALSE(Screen.graphicsActive);
  EXPECT_EQ(Screen.lineHeight, ScreenState{}.lineHeight);
  EXPECT_TRUE(DataSetEmpty());
  EXPECT_EQ(Data.kind1, DataKind::None);
  EXPECT_EQ(Data.currentSample, "0");
  EXPECT_EQ(Analysis.summaryDisplayMode, kShowSummary);
  EXPECT_EQ(Analysis.modeValue, 0);
  EXPECT_EQ(Analysis.maxClassFrequency, 0);
  EXPECT_EQ(HelpContext, 1);
}

TEST(RunState, ClearingTheDataSetLeavesTheScreenAndTheAnalysesAlone) {
  ScreenFixture f("vga");
  DirtyEveryPart();
  ClearDataSet();
  EXPECT_TRUE(DataSetEmpty());
  EXPECT_EQ(Screen.lineHeight, 3);
  EXPECT_EQ(Analysis.modeValue, 2.5);
  EXPECT_EQ(HelpContext, 7);
}

TEST(RunState, OpeningTheScreenComputesItsMetrics) {
  ScreenFixture f("cga");
  ResetRunState();
  GraphicsSetting = 0;
  InitScreen();
  EXPECT_EQ(Screen.lineHeight, 8);
  EXPECT_EQ(Screen.barSlotWidth, 16);
}

}  // namespace
}  // namespace zetstat
