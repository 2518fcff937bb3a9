// The analysis menu behind the main screen's second menu-bar entry: the sample
// analysis (bar chart), the frequency table (pie chart) and the regression.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Runs the menu until the user leaves it or an analysis is done. Esc when the
// menu was left with Esc (the caller offers its menu bar again); Done or F3
// mean the main screen is to be drawn again around what the analysis left in
// the work area.
Exit ShowAnalysisMenu();

// The regression needs two numeric samples of equal, non-zero size.
bool RegressionPossible();

}  // namespace zetstat
