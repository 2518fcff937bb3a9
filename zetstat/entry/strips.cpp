/*
 * Draws and clears the two value strips of the main screen, plus small screen helpers. DrawStrips
 * clears the whole strip band, then draws each StripShown's label and its values from `first` to
 * `last`, one place every kPlaceColumns. DrawDataSetStrips chooses a distribution or sample layout
 * from the data set's counts, and SampleList picks a sample's numeric or alphanumeric list by its
 * kind.
 */
#include "zetstat/entry/strips.h"

#include <algorithm>
#include <string>

#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"
#include "zetstat/toolkit/text_fit.h"

namespace zetstat {

namespace {

void DrawLabel(StripLabel label) {
  switch (label) {
    case StripLabel::Sample1: DrawSampleStripLabel1(); break;
    case StripLabel::Sample2: DrawSampleStripLabel2(); break;
    case StripLabel::Classes: DrawClassStripLabel(); break;
    case StripLabel::Frequencies: DrawFrequencyStripLabel(); break;
    case StripLabel::None: break;
  }
}

void DrawShown(const StripShown& strip, int row, int column) {
  if (strip.label == StripLabel::None) return;
  SetDrawColor(15);
  DrawLabel(strip.label);
  SetDrawColor(15);
  // A `first` below 1 starts at place 1; a `last` below `first`, such as 0, draws the label with
  // no values.
  for (int i = std::max(strip.first, 1); i <= strip.last; ++i, column += kPlaceColumns)
    DrawStripCells(column, row, strip.values[i].view());
}

}  // namespace

// Screens 400 or more pixels high get scale 2, smaller ones scale 1.
void SetTextScale() { FieldScale = Screen.maxY >= 400 ? 2 : 1; }

void DrawCells(int column, int row, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) DrawFieldChar(column + int(i), row, text[i]);
}

void DrawStripCells(int column, int row, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) DrawFieldChar(column + int(i), row, (row - 1) * Screen.lineHeight, text[i]);
}

// Keeps the cursor in the last shown place once it passes the strip: cursor 15 with 11 places
// gives 15 - 10 = 5, so places 5 to 15 show; cursor 11 gives 1.
int FirstShown(int cursor, int places) { return cursor <= places ? 1 : cursor - (places - 1); }

void ClearStrips() {
  // From the top of the upper strip to the bottom of the frequency strip.
  const int top = UpperStripTop();
  const int bottom = FrequencyStripBottom();
  platform::graph::Graphics& g = Gfx();
  // The caller's viewport is saved and restored after clearing, so its drawing area and clipping
  // are unchanged.
  platform::graph::ViewPort saved = g.getViewSettings();
  g.setViewPort(0, top, Screen.maxX, bottom, true);
  g.clearViewPort();
  g.setViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

void DrawStrips(const StripShown& upper, const StripShown& lower, int column) {
  ClearStrips();
  DrawShown(upper, kUpperRow, column);
  DrawShown(lower, kLowerRow, column);
}

const Text<6>* SampleList(int sample) {
  if (sample == 1) return Data.kind1 == DataKind::Numeric ? Data.numeric1 : Data.alpha1;
  return Data.kind2 == DataKind::Numeric ? Data.numeric2 : Data.alpha2;
}

void DrawDataSetStrips() {
  StripShown upper, lower;
  // A distribution is shown only when both sample counts are zero; otherwise the samples are
  // drawn, and a sample with count 0 keeps its default StripShown.
  if (Data.classCount > 0 && Data.count1 == 0 && Data.count2 == 0) {
    int last = std::min<int>(Data.classCount, kClassPlaces);
    upper = {StripLabel::Classes, Data.classLabel, 1, last};
    lower = {StripLabel::Frequencies, Data.classFreq, 1, last};
    DrawStrips(upper, lower, kClassColumn);
    return;
  }
  if (Data.count1 > 0) upper = {StripLabel::Sample1, SampleList(1), 1, std::min<int>(Data.count1, kSamplePlaces)};
  if (Data.count2 > 0) lower = {StripLabel::Sample2, SampleList(2), 1, std::min<int>(Data.count2, kSamplePlaces)};
  DrawStrips(upper, lower, kSampleColumn);
}

void SetUpWorkArea() { OpenArea(WindowSlot::WorkArea, WorkAreaRect(), WorldSlot::Lines, kTextLineWorld); }

uint8_t ReadKeyClearingMessage() {
  uint8_t key = ReadKey();
  // The message line is cleared only after the key arrives, so a message stays visible until the
  // next key.
  ClearWindow(WindowSlot::MessageLine);
  return key;
}

}  // namespace zetstat
