// The two chart primitives on a headless VGA screen: bar widths and bases,
// pie sectors, their fills and labels.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "zetstat/charts/bar_chart.h"
#include "zetstat/charts/pie_chart.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {
namespace {

using testing::AnalysisScreen;

// A full-width window, rows 100..399, world y from 0 at the top to 10.
void OpenBarWindow() {
  OpenArea(WindowSlot::ChartBars, {0, 100, 79, 399}, WorldSlot::Chart, {0, 0, 4, 10});
  ClearWindow(WindowSlot::ChartBars);
  SetDrawColor(15);
}

TEST(BarChart, SharesTheWidthAndGivesTheRestToTheLastBars) {
  AnalysisScreen s;
  OpenBarWindow();
  BarPoint p[5];
  for (int i = 1; i <= 4; ++i) p[i].height = 5;
  DrawBarChart(p, 4);
  // 639 / 4 = 159 with 3 left: bars of 159, 159, 160 and 160 pixels, the outlines shared.
  const int row = 300;  // within every bar (they rise from 399 to 250)
  for (int x : {0, 159, 318, 478, 638}) EXPECT_EQ(s.pixel(x, row), 15) << "an outline at " << x;
  EXPECT_EQ(s.pixel(639, row), 0) << "the last bar ends one pixel before the edge";
  // The tops: height 5 of 10 is half the window, mirrored so that it rises from the bottom.
  const int top = 100 + 399 - WorldY(5);
  EXPECT_EQ(top, 250);
  EXPECT_EQ(s.machine().lit(1, top, 158, top), 158) << "the top outline";
  EXPECT_EQ(s.machine().lit(1, top - 3, 158, top - 1), 0) << "nothing above it";
}

TEST(BarChart, FewerThanTwoBarsDrawNothing) {
  AnalysisScreen s;
  OpenBarWindow();
  BarPoint p[2];
  p[1].height = 5;
  DrawBarChart(p, 1);
  EXPECT_EQ(s.machine().lit(0, 100, 639, 399), 0);
}

TEST(BarChart, InAnUpwardWorldBarsStandOnTheBottomEdge) {
  AnalysisScreen s;
  // World y runs from 10 at the top to 0.
  OpenArea(WindowSlot::ChartBars, {0, 100, 79, 399}, WorldSlot::Chart, {0, 10, 4, 0});
  ClearWindow(WindowSlot::ChartBars);
  SetDrawColor(15);
  BarPoint p[3];
  p[1].height = 2;
  p[2].height = 8;
  DrawBarChart(p, 2);
  EXPECT_EQ(s.pixel(1, 399), 15) << "the bottom outline";
  EXPECT_EQ(s.pixel(0, WorldY(2)), 15);
  EXPECT_EQ(s.pixel(0, WorldY(2) - 3), 0);
  EXPECT_EQ(s.pixel(639 - 1, WorldY(8) + 3), 15);
}

class SignedBars : public ::testing::TestWithParam<bool> {};

TEST_P(SignedBars, HangFromTheZeroLine) {
  AnalysisScreen s;
  // world y from 5 at the top to -5, or the other way round
  if (GetParam()) OpenArea(WindowSlot::ChartBars, {0, 100, 79, 399}, WorldSlot::Chart, {0, 5, 3, -5});
  else OpenArea(WindowSlot::ChartBars, {0, 100, 79, 399}, WorldSlot::Chart, {0, -5, 3, 5});
  ClearWindow(WindowSlot::ChartBars);
  SetDrawColor(15);
  BarPoint p[4];
  p[1].height = 2;
  p[2].height = -3;
  p[3].height = 0;
  DrawBarChart(p, -3);
  const int zero = GetParam() ? WorldY(0) : 100 + 399 - WorldY(0);
  EXPECT_EQ(s.machine().lit(400, zero, 630, zero), 231) << "the zero line across the third slot";
  // Bar 2 (x 213..426) hangs below the line by 3 of 10 units, bar 1 rises above it.
  EXPECT_EQ(s.pixel(426, zero + 80), 15);
  EXPECT_EQ(s.pixel(426, zero - 40), 0);
  EXPECT_EQ(s.pixel(0, zero - 40), 15);
  EXPECT_EQ(s.pixel(0, zero + 40), 0);
}

INSTANTIATE_TEST_SUITE_P(, SignedBars, ::testing::Bool());

// The pie of the frequency table: centre (115, 60), radius 45, in the left
// part of the work area.
void OpenPieWindow() {
  OpenArea(WindowSlot::ChartArea, {0, WorkAreaTop(), 48, WorkAreaBottom()}, WorldSlot::Panel, {0, 0, 240, 120});
  ClearWindow(WindowSlot::ChartArea);
  SetDrawColor(15);
}

int CountColour(AnalysisScreen& s, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.pixel(x, y) == colour;
  return n;
}

TEST(PieChart, OneItemIsACircleWithOneRadiusAndNoFill) {
  AnalysisScreen s;
  OpenPieWindow();
  ChartItem items[2];
  items[1].frequency = 7;
  items[1].label = "tutto";
  const size_t before = s.trace().size();
  DrawPieChart(115, 60, 45, 45, 0.65, 1.25, items, 1, 1, 1);
  EXPECT_EQ(s.trace().size(), before) << "no label";
  const int cx = WorldX(115), cy = WorldY(60);
  EXPECT_EQ(s.pixel(cx + 73, cy), 15) << "the circle";
  EXPECT_EQ(s.pixel(cx - 73, cy), 15);
  EXPECT_EQ(CountColour(s, 15, cx - 60, cy - 60, cx + 60, cy + 60) < 200, true) << "only lines, no fill";
  EXPECT_EQ(s.pixel(cx + 20, cy - 20), 15) << "the radius to 45 degrees";
}

TEST(PieChart, TwoEqualItemsSplitAlongTheDiagonal) {
  AnalysisScreen s;
  OpenPieWindow();
  ChartItem items[3];
  items[1].frequency = items[2].frequency = 1;
  items[1].label = "uno";
  items[2].label = "due";
  DrawPieChart(115, 60, 45, 45, 0.65, 1.25, items, 2, 1, 1);
  const int cx = WorldX(115), cy = WorldY(60);
  // Item 1: pattern 2 in colour 5 below and right of the diagonal; item 2: pattern 3 in colour 6.
  EXPECT_GT(CountColour(s, 5, cx + 10, cy + 10, cx + 40, cy + 40), 50);
  EXPECT_EQ(CountColour(s, 6, cx + 10, cy + 10, cx + 40, cy + 40), 0);
  EXPECT_GT(CountColour(s, 6, cx - 40, cy - 40, cx - 10, cy - 10), 50);
  EXPECT_EQ(CountColour(s, 5, cx - 40, cy - 40, cx - 10, cy - 10), 0);
  const std::string t = s.trace();
  // Item 1's label lies below and left of the centre: it ends at its anchor.
  EXPECT_NE(t.find("\"uno\""), std::string::npos);
  EXPECT_NE(t.find("\"due\""), std::string::npos);
}

TEST(PieChart, TheEleventhItemTakesTheSecondFill) {
  AnalysisScreen s;
  OpenPieWindow();
  ChartItem items[12];
  for (int i = 1; i <= 11; ++i) items[i].frequency = i == 11 ? 20 : 1;
  DrawPieChart(115, 60, 45, 45, 0.65, 1.25, items, 11, 1, 1);
  // Item 11 fills two thirds of the pie in colour 6, the second item's colour.
  const int cx = WorldX(115), cy = WorldY(60);
  EXPECT_GT(CountColour(s, 6, cx - 70, cy - 70, cx + 70, cy + 70), 1000);
}

TEST(PieChart, LabelsStayInsideTheWindow) {
  AnalysisScreen s;
  OpenPieWindow();
  ChartItem items[3];
  items[1].frequency = items[2].frequency = 1;
  items[1].label = "una etichetta lunga";
  items[2].label = "un'altra lunghissima";
  DrawPieChart(115, 60, 45, 0, 0.65, 1.25, items, 2, 1, 1);
  const std::string t = s.trace();
  // The sectors' bisectors point straight down and up: both labels start left of
  // the centre; a label never starts left of the window's frame.
  for (const char* label : {"una etichetta lunga", "un'altra lunghissima"}) {
    size_t at = t.find(std::string("\"") + label + "\"");
    ASSERT_NE(at, std::string::npos) << t;
    size_t line = t.rfind("text ", at);
    int x = std::stoi(t.substr(line + 5));
    EXPECT_GE(x, 2) << label;
    EXPECT_LE(x + 8 * int(std::string(label).size()), 48 * 8 + 7 - 1) << label;
  }
}

// A sector of 0.36 degrees whose fill would start on the far side of its own
// edge and flood the whole chart area.
TEST(PieChart, AThinSectorLeavesTheRestOfTheWindowAlone) {
  AnalysisScreen s;
  OpenPieWindow();
  ChartItem items[4];
  items[1].frequency = items[3].frequency = 500;
  items[2].frequency = 1;
  DrawPieChart(115, 60, 45, 98, 0.65, 1.25, items, 3, 1, 1);
  // Outside the pie and its labels' ring nothing is coloured but white.
  const int cx = WorldX(115), cy = WorldY(60);
  int outside = 0;
  for (int y = 5 * 19 + 9; y < 23 * 19; ++y)
    for (int x = 1; x < 48 * 8 + 7; ++x) {
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > 80 * 80) outside += s.pixel(x, y) != 0 && s.pixel(x, y) != 15;
    }
  EXPECT_EQ(outside, 0) << "the fill of the thin sector does not run out of it";
  EXPECT_GT(CountColour(s, 5, cx - 75, cy - 75, cx + 75, cy + 75), 1000) << "the wide sectors are filled";
}

}  // namespace
}  // namespace zetstat
