// The three analyses drawn on every adapter, checked for their layout: every
// text of the result lies inside the work area and none lies over another.
// The pictures are written to the build folder for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "analysis_fixture.h"
#include "zetstat/analysis/analysis_menu.h"
#include "zetstat/data/data_set.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {
namespace {

using testing::AnalysisScreen;
using testing::SetDistribution;
using testing::SetSample;

std::string ShotPath(const std::string& name) {
  std::filesystem::create_directories(ZETSTAT_SHOTS_DIR);
  return std::string(ZETSTAT_SHOTS_DIR) + "/" + name + ".png";
}

struct TextBox {
  int x1, y1, x2, y2;
  std::string text;
};

// The result texts: those drawn after the last key was read, below the
// message line, in the 8 x 8 font; the texts named in `vertical` read upwards
// from their traced corner.
std::vector<TextBox> ResultTexts(const std::string& trace, const std::set<std::string>& vertical) {
  std::vector<TextBox> boxes;
  std::string after = trace.substr(trace.rfind("key ") == std::string::npos ? 0 : trace.rfind("key "));
  std::istringstream lines(after);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("text ", 0) != 0) continue;
    std::istringstream in(line.substr(5));
    int x, y, colour;
    in >> x >> y >> colour;
    std::string rest;
    std::getline(in, rest);
    std::string text = rest.substr(2, rest.size() - 3);  // between the quotes
    if (y < 5 * Screen.lineHeight + 8) continue;                 // the message line
    size_t lead = text.find_first_not_of(' ');
    if (lead == std::string::npos) continue;
    size_t length = 0;  // characters, not UTF-8 bytes
    for (unsigned char c : text) length += (c & 0xC0) != 0x80;
    const int n = int(length - lead);
    if (vertical.count(text)) boxes.push_back({x, y - 8 * int(length) + 1 + 8 * int(lead), x + 7, y, text});
    else boxes.push_back({x + 8 * int(lead), y, x + 8 * int(length) - 1, y + 7, text});
    (void)n;
  }
  return boxes;
}

// What is wrong with the layout of the result texts, one line a fault.
std::string LayoutFaults(const std::string& trace, const std::set<std::string>& vertical) {
  std::vector<TextBox> boxes = ResultTexts(trace, vertical);
  const int left = 0, right = Screen.maxColumn * 8 + 7, top = 5 * Screen.lineHeight + 8, bottom = 23 * Screen.lineHeight;
  std::string faults;
  for (const TextBox& b : boxes)
    if (b.x1 <= left || b.x2 >= right || b.y1 <= top || b.y2 >= bottom)
      faults += "\"" + b.text + "\" leaves the work area\n";
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const TextBox &a = boxes[i], &b = boxes[j];
      if (a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2)
        faults += "\"" + a.text + "\" lies over \"" + b.text + "\"\n";
    }
  if (boxes.size() < 5) faults += "hardly any result texts\n";
  return faults;
}

class Shots : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs the analysis menu with `keys` on the data `fill` leaves, writes the
  // picture `name` and checks the layout.
  template <typename Fill>
  void Run(const char* name, const char* keys, Fill fill, const std::set<std::string>& vertical) {
    AnalysisScreen s(GetParam(), keys);
    s.drawMainScreen();
    fill();
    ShowAnalysisMenu();
    s.shot(ShotPath(std::string(name) + "-" + GetParam()));
    EXPECT_EQ(LayoutFaults(s.trace(), vertical), "") << name << " on " << GetParam();
  }
};

void Heights() {
  SetSample(1, {"172", "168", "181", "175", "169", "177", "183", "165", "171", "174", "178", "170", "186", "173",
                "176", "162", "179", "174", "168", "180"});
}
const std::set<std::string> kHeightBounds = {"162", "165", "168", "171", "174", "177", "180", "183", "186", "189"};

TEST_P(Shots, PieChartOfANumericSample) { Run("pie", "Down Enter Enter", Heights, {}); }

TEST_P(Shots, BarChartOfANumericSample) { Run("bar", "Enter Enter", Heights, kHeightBounds); }

TEST_P(Shots, Regression) {
  Run(
      "regression", "Down Down Enter",
      [] {
        SetSample(1, {"1.5", "2", "3", "4.5", "5", "6", "7.5", "8", "9", "10"});
        SetSample(2, {"2.1", "3.9", "4.2", "6.8", "7.1", "8.9", "10.5", "11", "13.2", "14"});
      },
      {"1.5", "3.0", "4.5", "6.0", "7.5", "9.0", "10.0"});
}

TEST_P(Shots, RegressionWithNegativeValues) {
  Run(
      "regression-negative", "Down Down Enter",
      [] {
        SetSample(1, {"-12", "-7.5", "-3", "0", "2.5", "6", "9", "15"});
        SetSample(2, {"31", "22", "18", "8.5", "4", "-6", "-11", "-24"});
      },
      {"-12.0", "-7.5", "-3.0", "0.0", "2.5", "6.0", "9.0", "15.0"});
}

TEST_P(Shots, BarChartOfADistribution) {
  Run(
      "distribution-bar", "Enter",
      [] { SetDistribution({{"10", "4"}, {"20", "9"}, {"30", "15"}, {"40", "11"}, {"50", "6"}, {"60", "2"}}); },
      {"10", "20", "30", "40", "50", "60"});
}

TEST_P(Shots, PieChartOfADistribution) {
  Run(
      "distribution-pie", "Down Enter",
      [] { SetDistribution({{"10", "4"}, {"20", "9"}, {"30", "15"}, {"40", "11"}, {"50", "6"}, {"60", "2"}}); }, {});
}

TEST_P(Shots, PieChartOfTexts) {
  Run(
      "text-pie", "Down Enter",
      [] {
        SetSample(1, {"rosso", "verde", "blu", "rosso", "giallo", "rosso", "blu", "verde", "rosso", "nero", "bianco",
                      "blu"});
      },
      {});
}

TEST_P(Shots, BarChartOfSixCharacterTexts) {
  std::set<std::string> names;
  Run(
      "text-bar", "Enter",
      [&] {
        std::vector<std::string> values;
        for (int i = 0; i < 25; ++i) {
          std::string v = "nome" + std::to_string(10 + i);
          names.insert(v);
          for (int k = 0; k <= i % 4; ++k) values.push_back(v);
        }
        SetSample(1, values);
      },
      names);
}

TEST_P(Shots, PieChartOfManyClasses) {
  Run(
      "many-pie", "Down Enter \"1\" Enter",
      [] {
        std::vector<std::string> v;
        for (int i = 0; i < 100; ++i) v.push_back(std::to_string(10 + (i * 37) % 23 + (i % 3)));
        SetSample(1, v);
      },
      {});
}

INSTANTIATE_TEST_SUITE_P(, Shots, ::testing::Values("vga", "ega", "cga", "hercules"));

}  // namespace
}  // namespace zetstat
