// The analysis menu behind the main screen's second menu-bar entry: the sample
// analysis (bar chart), the frequency table (pie chart) and the regression.
#pragma once

namespace zetstat {

// Runs the menu until the user leaves it or an analysis is done. StatusCode
// 50 after Esc (the caller offers its menu bar again); any other value means
// the main screen is to be drawn again around what the analysis left in the
// work area (51 after F3).
void ShowAnalysisMenu();

// The regression needs two numeric samples of equal, non-zero size.
bool RegressionPossible();

}  // namespace zetstat
