#include "zetstat/charts/bar_chart.h"

#include <cmath>
#include <cstdlib>

#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/random.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {

// The bars' widths: W div n pixels each, and the rest of W spread over them
// one pixel at a time, as an accumulated fraction reaches 1.
struct BarSteps {
  int barWidth;
  double step, acc;
  int x;
  BarSteps(const WindowRect& w, int count)
      : barWidth(((w.col2 - w.col1) * 8 + 7) / count),
        step(double((w.col2 - w.col1) * 8 + 7 - barWidth * count) / count),
        acc(-step),
        x(w.col1 * 8) {}
  // The next bar's right edge; x moves on to it.
  int next() {
    acc += step;
    int extra = 0;
    if (acc >= 1) {
      acc -= 1;
      extra = 1;
    }
    const int x1 = x;
    x = x1 + barWidth + extra;
    return x;
  }
};

}  // namespace

void BarColumns(const WindowRect& w, int count, int i, int& x1, int& x2) {
  BarSteps steps(w, count);
  for (int j = 1; j < i; ++j) steps.next();
  x1 = steps.x;
  x2 = steps.next();
}

void DrawBarChart(const BarPoint* points, int16_t n) {
  Randomize();
  if (std::abs(n) < 2) return;
  const bool signedBars = n < 0;
  const int count = std::abs(n);
  const WindowRect w = Screen.window[Screen.currentWindowSlot];
  const int x0 = w.col1 * 8, right = w.col2 * 8 + 7;
  BarSteps steps(w, count);
  // Larger values lie higher on the screen whichever way the world's y axis
  // runs: a world whose y grows downwards is mirrored.
  auto mirror = [&](double v) { return Screen.ay > 0 ? w.row1 + w.row2 - WorldY(v) : int(WorldY(v)); };

  platform::graph::Graphics& g = Gfx();
  const bool savedPixel = Screen.pixelMode;
  Screen.pixelMode = true;
  int base;
  if (signedBars) {
    base = mirror(0);
    DrawHLine(int16_t(x0), int16_t(right), int16_t(base));
  } else {
    base = w.row2;
  }
  for (int i = 1; i <= count; ++i) {
    const int x = steps.x;
    const int x2 = steps.next();
    double v = points[i].height;
    if (!signedBars) v = std::abs(v);
    const int top = mirror(v);
    const int pattern = Random(11) + 1;
    const int colour = Random(15) + 1;
    g.setFillStyle(pattern, colour);
    g.bar(x, base, x2, top);
    g.rectangle(x, base, x2, top);
  }
  Screen.pixelMode = savedPixel;
}

}  // namespace zetstat
