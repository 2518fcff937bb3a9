// The analyses run in-process on a headless machine of any adapter, with the
// delivered files in a fresh folder, the screen set up as the main screen
// leaves it when its analysis entry is chosen, a data set filled directly,
// and the trace of what was drawn.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "screen_fixture.h"
#include "test_folder.h"

namespace zetstat::testing {

class AnalysisScreen {
 public:
  explicit AnalysisScreen(const std::string& adapter = "vga", const std::string& keys = "");
  ~AnalysisScreen();

  // The trace written so far, as the trace file holds it (UTF-8).
  std::string trace();
  // The trace from the first line containing `from` on.
  std::string traceFrom(const std::string& from);
  // Writes the screen as a PNG file.
  void shot(const std::string& path);
  // Runs `f`; true when it ended the program (a key script used up, say).
  template <typename F>
  bool endsProgram(F f) {
    return screen->exitCodeOf(f) != -1;
  }
  ScreenFixture& machine() { return *screen; }
  // The title, the menu bar and the key line around the work area, as the
  // main screen draws them, for pictures of whole screens.
  void drawMainScreen();
  uint8_t pixel(int x, int y) const { return screen->pixel(x, y); }

  TestFolder folder;
  std::unique_ptr<ScreenFixture> screen;
};

// Sample 1 or 2 as typed: numeric when every text reads as a number.
void SetSample(int s, std::initializer_list<const char*> values);
void SetSample(int s, const std::vector<std::string>& values);
// A distribution of (class value, frequency) texts.
void SetDistribution(std::initializer_list<std::pair<const char*, const char*>> classes);
void SetDistribution(const std::vector<std::pair<std::string, std::string>>& classes);

// The catalogue text of an identifier as the trace writes it.
std::string Catalogue(const char* id);
// A trace line of text at any place in any colour: `"TEXT"` ends the line.
bool HasText(const std::string& trace, const std::string& text);

}  // namespace zetstat::testing
