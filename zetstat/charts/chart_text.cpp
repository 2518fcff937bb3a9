/*
 * Places text given in world coordinates at pixel positions inside the current window, horizontal
 * lines of results kept clear of the right and bottom edges, and vertical labels that hang down
 * from their point. Each drawing call switches the screen to pixel coordinates and restores the
 * previous mode.
 */
#include "zetstat/charts/chart_text.h"

#include <algorithm>

namespace zetstat {

void DrawResultText(Real x, Real y, const std::string& pcText) {
  int px = WorldX(x), py = WorldY(y);
  const WindowRect& w = Screen.window[Screen.currentWindowSlot];
  const int rightFrame = w.col2 * 8 + 7;
  const int width = int(pcText.size()) * kCharPixels;
  // Text that would pass the frame is moved left to end there, but never before column 0: px 600,
  // width 60, frame 639 gives 660 > 638, so px becomes 578.
  if (px + width > rightFrame - 1) px = std::max(0, rightFrame - 1 - width);
  // A line of results at the window's bottom edge stays inside it.
  if (py + kCharPixels - 1 > w.row2) py = std::max<int>(w.row1, w.row2 - kCharPixels + 1);
  bool saved = Screen.pixelMode;
  Screen.pixelMode = true;
  DrawWorldText(px, py, pcText, kFontDefault, kHorizontal, 1, 1);
  Screen.pixelMode = saved;
}

// Counts whole characters between the label's end, one blank after it, and two pixels short of the
// window's right edge; at least 1, even when none fit.
int RoomAfterLabel(Real labelX, int labelChars) {
  const int start = WorldX(labelX) + (labelChars + 1) * kCharPixels;
  const int end = Screen.window[Screen.currentWindowSlot].col2 * 8 + 7 - 2;
  return std::max(1, (end - start + 1) / kCharPixels);
}

// The label runs `length` characters down from world y raised by `lift` pixels.
int HangingLabelBottom(Real y, int length, int lift) { return WorldY(y) - lift + length * kCharPixels - 1; }

void DrawHangingLabel(Real x, Real y, const std::string& pcText, int lift) {
  DrawHangingLabelAtColumn(WorldX(x), y, pcText, lift);
}

void DrawHangingLabelAtColumn(int px, Real y, const std::string& pcText, int lift) {
  // Vertical text is placed by the bottom end of its first character.
  const int bottom = HangingLabelBottom(y, int(pcText.size()), lift);
  bool saved = Screen.pixelMode;
  Screen.pixelMode = true;
  DrawWorldText(px, bottom, pcText, kFontDefault, kVertical, 1, 1);
  Screen.pixelMode = saved;
}

}  // namespace zetstat
