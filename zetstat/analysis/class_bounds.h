// The arithmetic of classes of equal width: how many a width gives, where
// their bounds lie, and which class a value falls into. Bounds are multiples
// of the width, and a value is compared with them allowing for the binary
// rounding of decimal numbers, so that a value typed on a bound (0.3 with
// width 0.1) falls into the class that the bound begins.
#pragma once

namespace zetstat {

// The whole part of q (towards zero), taking q as the whole number it lies
// within rounding error of.
double WholePart(double q);

// The largest whole number not above q, taking q as the whole number it lies
// within rounding error of.
double FloorPart(double q);

// The lowest bound: the largest multiple of the width that is not above the
// minimum, so that every value lies inside the classes (-5 with width 3: -6).
double FirstLowerBound(double minimum, double width);

// The bound `i` widths above the first lower bound.
double ClassBound(double firstLower, double width, int i);

// Whether `value` lies below `bound` (a value on the bound does not).
bool BelowBound(double value, double bound, double width);

// The number of classes a width gives for values from minimum to maximum:
// trunc((maximum - minimum) / width) + 1, plus one more when the maximum
// reaches the last upper bound.
int ClassCountFor(double maximum, double minimum, double width);

}  // namespace zetstat
