/*
 * Puts the screen state, data set, analysis state and help topic back to their values at the start
 * of a run.
 */
#include "zetstat/shell/run_state.h"

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

void ResetRunState() {
  Screen = ScreenState{};
  ClearDataSet();
  Analysis = AnalysisState{};
  HelpContext = 1;
}

}  // namespace zetstat
