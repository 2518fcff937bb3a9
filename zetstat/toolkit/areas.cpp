/*
 * Keeps, per window slot, a copy of the pixels under a window so they can be put back later,
 * charging each copy to the memory budget. SaveArea estimates the size, refuses when the largest
 * free block is smaller, and captures one image or, above the largest image size, two halves split
 * at the middle row. RestoreArea puts the parts back at the same rows, and ReleaseArea returns
 * their bytes to the budget. Opening an area and labelling a menu bar are small compositions of
 * the window and world calls.
 */
#include "zetstat/toolkit/areas.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {

struct SavedImage {
  platform::graph::Image image;
  size_t bytes = 0;  // taken from the memory budget
};

struct SavedArea {
  WindowRect rect{};
  Real estimate = 0;
  std::optional<SavedImage> part1, part2;
};

// Indexed by slot number 1..kWindowSlots; index 0 is never used.
SavedArea saved[kWindowSlots + 1];

constexpr Real kLargestImage = 65520;

// The bytes are claimed from the budget before the pixels are taken; if the budget refuses,
// nothing is captured and no bytes are held.
std::optional<SavedImage> capture(int x1, int y1, int x2, int y2) {
  SavedImage s;
  s.bytes = size_t(Gfx().imageSize(x1, y1, x2, y2));
  if (!Memory().allocate(s.bytes)) return std::nullopt;
  s.image = Gfx().getImage(x1, y1, x2, y2);
  return s;
}

// Returns a part's bytes to the budget only when it holds an image, then empties it.
void free(std::optional<SavedImage>& part) {
  if (part) Memory().release(part->bytes);
  part.reset();
}

bool inRange(WindowSlot slot) { return int(slot) >= 1 && int(slot) <= kWindowSlots; }

}  // namespace

void OpenArea(WindowSlot window, const WindowRect& rect, WorldSlot world, const WorldRect& extent) {
  SetWindow(window, rect);
  SetWorld(world, extent);
  UseWorld(world);
  UseWindow(window);
}

// Label i-first+1 goes to entry i: with first=3 and last=5, labels 1..3 go to entries 3..5.
void DrawBarLabels(const BarLabels& labels, int first, int last) {
  for (int i = first; i <= last; ++i) {
    UseWorld(WorldSlot::Panel);
    UseWindow(MenuBarSlot(i));
    SetDrawColor(15);
    DrawWorldText(4, 0.1, labels[i - first + 1], kFontSmall, kHorizontal, 4, 2);
  }
}

// Columns are 8-pixel cells, divided by 2 on EGA and by 8 otherwise, plus 6. For 80 columns by 200
// rows this gives 16006, and 64006 on EGA.
Real AreaEstimate(WindowSlot slot) {
  const WindowRect& r = Screen.window[int(slot)];
  int k = Screen.graphDriver == platform::graph::kEga ? 2 : 8;
  return Real(r.col2 - r.col1 + 1) * Real(r.row2 - r.row1 + 1) * 8 / k + 6;
}

void SaveArea(WindowSlot slot) {
  if (!inRange(slot)) return GraphicsError(-11, -11);
  SavedArea& a = saved[int(slot)];
  // A copy already kept is released first, so its bytes are not charged twice.
  if (a.part1) ReleaseArea(slot);
  Real estimate = AreaEstimate(slot);
  if (Real(Memory().largestFreeBlock()) < estimate) return GraphicsError(-11, -14);
  a.rect = Screen.window[int(slot)];
  a.estimate = estimate;
  // x2 is the last pixel of the last cell, so whole cells are captured.
  const int x1 = a.rect.col1 * 8, x2 = a.rect.col2 * 8 + 7;
  if (estimate <= kLargestImage) {
    a.part1 = capture(x1, a.rect.row1, x2, a.rect.row2);
  } else {
    // The second half starts at mid+1, the same row RestoreArea puts it back at.
    int mid = (a.rect.row1 + a.rect.row2) / 2;
    a.part1 = capture(x1, a.rect.row1, x2, mid);
    a.part2 = capture(x1, mid + 1, x2, a.rect.row2);
    if (!a.part1 || !a.part2) ReleaseArea(slot);  // half a screen put back would be worse than none
  }
  // With no copy kept, the estimate is zeroed as well.
  if (!a.part1) a.estimate = 0;
}

void RestoreArea(WindowSlot slot, KeptCopy copy) {
  if (!inRange(slot)) return GraphicsError(-11, -11);
  SavedArea& a = saved[int(slot)];
  // Restoring a slot with nothing kept is error -11/-12.
  if (!a.part1) return GraphicsError(-11, -12);
  Gfx().putImage(a.rect.col1 * 8, a.rect.row1, a.part1->image);
  if (a.part2) Gfx().putImage(a.rect.col1 * 8, (a.rect.row1 + a.rect.row2) / 2 + 1, a.part2->image);
  if (copy == KeptCopy::Release) ReleaseArea(slot);
  if (int(slot) == Screen.currentWindowSlot) UseWindow(slot);
}

void ReleaseArea(WindowSlot slot) {
  if (!inRange(slot)) return GraphicsError(-11, -11);
  SavedArea& a = saved[int(slot)];
  free(a.part1);
  free(a.part2);
  a.estimate = 0;
}

void ReleaseAllAreas() {
  for (int s = 1; s <= kWindowSlots; ++s) ReleaseArea(WindowSlot(s));
}

// Returns 0 for a slot out of range, as for one with nothing kept.
int SavedAreaParts(WindowSlot slot) {
  if (!inRange(slot)) return 0;
  const SavedArea& a = saved[int(slot)];
  return (a.part1 ? 1 : 0) + (a.part2 ? 1 : 0);
}

}  // namespace zetstat
