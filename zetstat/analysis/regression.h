// Regression and correlation of two numeric samples of equal size: the
// scatter diagram of the pairs with drop lines to both axes, the least-squares
// line of Y (sample 2) on X (sample 1), and beside it the mean and standard
// deviation of both samples, the line's equation and Pearson's coefficient.
#pragma once

#include <string>

namespace zetstat {

struct RegressionResult {
  int n = 0;
  double meanX = 0, sdX = 0, meanY = 0, sdY = 0;
  bool vertical = false;  // every X is the same: no slope, a vertical line
  double a = 0, b = 0;    // intercept and slope of Y = b X + a
  double r = 0;           // the correlation coefficient
  std::string equation;   // "Y = 2.000 * X  + 1.000", or "X  =  4.000"
};

// The pairs (numeric1[i], numeric2[i]), i = 1..count1, and what the screen
// shows of them (population means and standard deviations).
RegressionResult ComputeRegression();

// The equation as the screen writes it: "Y = " slope " * X  ", then "+ " and
// the intercept when it is positive, the intercept with its own minus sign
// when it is negative, nothing when it is 0.000.
std::string EquationText(double a, double b, int room = 1 << 20);

// Item 3 of the analysis menu, which has checked that the samples are numeric
// and of equal, non-zero size and has cleared and framed the work area.
void ShowRegression();

}  // namespace zetstat
