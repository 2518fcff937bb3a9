/*
 * Puts class bounds on a grid of multiples of the width. Quotients that lie within a relative 1e-9
 * of a whole number snap to it, so decimal widths such as 0.1 do not move a value into the wrong
 * class.
 */
#include "zetstat/analysis/class_bounds.h"

#include <algorithm>
#include <cmath>

namespace zetstat {

namespace {
constexpr double kRelativeTolerance = 1e-9;
}

double WholePart(double q) {
  const double nearest = std::round(q);
  // The tolerance grows with |q| but is never below 1e-9 absolute.
  if (std::abs(q - nearest) <= kRelativeTolerance * std::max(1.0, std::abs(q))) return nearest;
  return std::trunc(q);
}

double FloorPart(double q) {
  const double nearest = std::round(q);
  if (std::abs(q - nearest) <= kRelativeTolerance * std::max(1.0, std::abs(q))) return nearest;
  return std::floor(q);
}

double FirstLowerBound(double minimum, double width) { return FloorPart(minimum / width) * width; }

double ClassBound(double firstLower, double width, int i) { return firstLower + i * width; }

bool BelowBound(double value, double bound, double width) {
  return value < bound - kRelativeTolerance * std::abs(width);
}

int ClassCountFor(double maximum, double minimum, double width) {
  const double q = (maximum - minimum) / width;
  if (!(q <= 1e6)) return 1000000;  // far more than any table holds
  int k = int(WholePart(q)) + 1;
  const double lower = FirstLowerBound(minimum, width);
  // With min 5, max 31 and width 10, q 2.6 gives k 3 and lower bound 0. The top bound is 30, and
  // 31 is not below it, so k becomes 4.
  if (!BelowBound(maximum, ClassBound(lower, width, k), width)) ++k;
  return k;
}

}  // namespace zetstat
