// Composite window operations of the screens: opening an area in one call, a
// row of labels, and keeping the pixels under a pop-up to put them back.
#pragma once

#include <string>

#include "zetstat/toolkit/screen.h"

namespace zetstat {

// The labels of a menu bar: entries 1..10 of up to 32 characters.
using BarLabels = std::string[11];

void OpenArea(int window, int col1, int row1, int col2, int row2, int world, Real x1, Real y1, Real x2, Real y2);
void DrawBarLabels(const BarLabels& labels, int first, int last);

// The bytes a saved copy of window `slot` is estimated to take.
Real AreaEstimate(int slot);
void SaveArea(int slot);
// Puts the kept pixels back; a negative slot also releases them.
void RestoreArea(int slot);
void ReleaseArea(int slot);
void ReleaseAllAreas();
// Whether window `slot` holds a saved copy, and in how many parts (0, 1 or 2).
int SavedAreaParts(int slot);

}  // namespace zetstat
