/*
 * Builds a headless screen for analysis tests and fills the shared data set directly. The
 * constructor copies the delivered files into a fresh folder, opens the trace file there, loads
 * the profile and leaves the work area framed and current, as the main screen does. drawMainScreen
 * adds the menu bar, title and key line for whole-screen pictures. trace and traceFrom read that
 * file back. The sample and distribution setters write the global Data and also set its current
 * sample and kind.
 */
#include "analysis_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/cp437.h"
#include "platform/png.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/screen.h"
#include "zetstat/toolkit/standard_readings.h"

namespace zetstat::testing {

AnalysisScreen::AnalysisScreen(const std::string& adapter, const std::string& keys) {
  folder.copyDelivered();
  screen = std::make_unique<ScreenFixture>(adapter, keys);
  // The trace is opened before any drawing, so every later step is recorded.
  screen->machine->trace().open((folder.path() / "trace.txt").string());
  ResetKeyboard();
  LoadProfile();
  InitScreen();
  OpenArea(WindowSlot::MessageLine, MessageLineRect(), WorldSlot::Lines, kTextLineWorld);
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  SetWindow(WindowSlot::WorkArea, WorkAreaRect());
  UseWindow(WindowSlot::WorkArea);
  FrameWindow();
  SetWorld(WorldSlot::Panel, kMenuBarWorld);
}

void AnalysisScreen::drawMainScreen() {
  const int lh = Screen.lineHeight;
  BarLabels labels;
  labels[1] = CommandText[kCmdBarData].str();
  labels[2] = CommandText[kCmdBarAnalysis].str();
  OpenArea(WindowSlot::MenuBarData, MenuBarRect(1), WorldSlot::Panel, kMenuBarWorld);
  OpenArea(WindowSlot::MenuBarAnalysis, MenuBarRect(2), WorldSlot::Panel, kMenuBarWorld);
  DrawBarLabels(labels, 1, 2);
  OpenArea(WindowSlot::TitleArea, {27, lh - 3, 51, MessageLineTop()}, WorldSlot::Lines, {0, 0, 80, 6});
  LookupText("ZETS020");
  DrawWorldText(21, 0, CatalogString.str(), kFontSmall, kHorizontal, 4, 4);
  // Opening the title area gave the Lines world another extent, so it is put back before the
  // message line is used again.
  SetWorld(WorldSlot::Lines, kTextLineWorld);
  OpenArea(WindowSlot::KeyLine, KeyLineRect(), WorldSlot::Menu, kKeyLineWorld);
  // The key labels share one baseline in key-line world coordinates, at fixed x positions.
  auto key = [](Real x, const std::string& text) { DrawWorldText(x, 0.1, text, kFontSmall, kHorizontal, 4, 2); };
  key(4, CommandText[kCmdKeyLineFirst].str());
  key(43, "Esc=" + CommandText[kCmdBackKey].str());
  key(100, "F1=" + CommandText[kCmdHelpKey].str());
  key(148, "F3=" + CommandText[kCmdEndKey].str());
  key(196, "F10=" + CommandText[kCmdMenuKey].str());
  // This leaves the same window and worlds as the constructor, so an analysis drawn next starts
  // from the main screen's state.
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  FrameWindow();
  SetWorld(WorldSlot::Panel, kMenuBarWorld);
}

AnalysisScreen::~AnalysisScreen() {
  ProfileFile.Close();
  HelpFile.Close();
}

std::string AnalysisScreen::trace() {
  // The trace is read from the file, so unflushed lines would otherwise be missing.
  screen->machine->trace().flush();
  return ReadText(folder.path() / "trace.txt");
}

std::string AnalysisScreen::traceFrom(const std::string& from) {
  std::string all = trace();
  size_t at = all.find(from);
  if (at == std::string::npos) return {};
  // This backs up to the start of the matching line: in "a\nxbc", searching "b" finds 3, rfind
  // gives 1 and the result is "xbc".
  size_t lineStart = all.rfind('\n', at);
  return all.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
}

void AnalysisScreen::shot(const std::string& path) {
  ASSERT_TRUE(platform::writePng(path, screen->machine->display().framebuffer())) << path;
}

void SetSample(int s, const std::vector<std::string>& values) {
  bool numeric = true;
  for (const std::string& v : values) {
    double x;
    // The sample stays numeric only while every text reads; ReadReal returns 0 on success. An
    // empty list counts as numeric.
    numeric = numeric && ReadReal(v, x) == 0;
  }
  const DataKind kind = numeric ? DataKind::Numeric : DataKind::Alphanumeric;
  (s == 1 ? Data.count1 : Data.count2) = int16_t(values.size());
  (s == 1 ? Data.kind1 : Data.kind2) = kind;
  // The text arrays are indexed from 1, so value i goes to slot i + 1.
  Text<6>* texts = numeric ? (s == 1 ? Data.numeric1 : Data.numeric2) : (s == 1 ? Data.alpha1 : Data.alpha2);
  for (size_t i = 0; i < values.size(); ++i) texts[i + 1] = values[i];
  Data.currentSample = s == 1 ? "1" : "2";
  Data.currentKind = kind;
}

void SetSample(int s, std::initializer_list<const char*> values) {
  SetSample(s, std::vector<std::string>(values.begin(), values.end()));
}

void SetDistribution(const std::vector<std::pair<std::string, std::string>>& classes) {
  Data.classCount = int16_t(classes.size());
  Data.classAlpha = false;
  for (size_t i = 0; i < classes.size(); ++i) {
    Data.classLabel[i + 1] = classes[i].first;
    Data.classFreq[i + 1] = classes[i].second;
    double x;
    // One non-numeric class label makes the whole distribution alphanumeric. Frequencies are not
    // checked.
    if (ReadReal(classes[i].first, x) != 0) Data.classAlpha = true;
  }
  // "0" marks a distribution, as opposed to sample "1" or "2".
  Data.currentSample = "0";
  Data.currentKind = DataKind::Distribution;
}

void SetDistribution(std::initializer_list<std::pair<const char*, const char*>> classes) {
  std::vector<std::pair<std::string, std::string>> v;
  for (const auto& c : classes) v.emplace_back(c.first, c.second);
  SetDistribution(v);
}

std::string Catalogue(const char* id) {
  LookupText(id);
  // The fourth character picks the table: "ZETS020" reads CatalogString, and others read
  // CatalogMessage. The text is converted from CP437 so it matches the UTF-8 trace.
  return platform::cp437ToUtf8(id[3] == 'S' ? CatalogString.str() : CatalogMessage.str());
}

bool HasText(const std::string& trace, const std::string& text) {
  // Requiring the closing quote and newline matches only whole trailing texts, so "AB" does not
  // match a line ending "XAB".
  return trace.find("\"" + text + "\"\n") != std::string::npos;
}

}  // namespace zetstat::testing
