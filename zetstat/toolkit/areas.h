// Composite window operations of the screens: opening an area in one call, a
// row of labels, and keeping the pixels under a pop-up to put them back.
#pragma once

#include <string>

#include "zetstat/toolkit/screen.h"

namespace zetstat {

// The labels of a menu bar: entries 1..10 of up to 32 characters.
using BarLabels = std::string[11];

// Gives `window` the rectangle and `world` the extent, and makes both current.
void OpenArea(WindowSlot window, const WindowRect& rect, WorldSlot world, const WorldRect& extent);
// Labels first..last into the menu-bar entries of those numbers.
void DrawBarLabels(const BarLabels& labels, int first, int last);

// The bytes a saved copy of window `slot` is estimated to take.
Real AreaEstimate(WindowSlot slot);
void SaveArea(WindowSlot slot);
// Puts the kept pixels back; with KeptCopy::Release it also releases them.
enum class KeptCopy { Keep, Release };
void RestoreArea(WindowSlot slot, KeptCopy copy = KeptCopy::Keep);
void ReleaseArea(WindowSlot slot);
void ReleaseAllAreas();
// Whether window `slot` holds a saved copy, and in how many parts (0, 1 or 2).
int SavedAreaParts(WindowSlot slot);

}  // namespace zetstat
