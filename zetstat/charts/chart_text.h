// Texts of the result screens and charts, in the default bitmap font at size 1
// (8 x 8 pixels a character).
#pragma once

#include <string>

#include "zetstat/toolkit/screen.h"

namespace zetstat {

inline constexpr int kCharPixels = 8;

// Horizontal text with its top-left corner at world (x, y) of the current
// window; a text that would run past the window's right frame is moved left
// so that it ends inside it, one below its bottom edge moved up into it.
void DrawResultText(Real x, Real y, const std::string& pcText);

// How many characters a value may take on a result line after a label of
// `labelChars` characters at world x `labelX`: from one blank after the label
// to the window's right frame.
int RoomAfterLabel(Real labelX, int labelChars);

// Vertical text, reading upwards, that hangs below world (x, y): its first
// character at the bottom, its last one just under the pixel row of y, raised
// by `lift` pixels. Its left edge is at x.
void DrawHangingLabel(Real x, Real y, const std::string& pcText, int lift = 0);
// The same with its left edge at pixel column `px`.
void DrawHangingLabelAtColumn(int px, Real y, const std::string& pcText, int lift = 0);

// The pixel row of world y in the current window, raised by `lift` pixels,
// where a hanging label of `length` characters ends (its lowest row).
int HangingLabelBottom(Real y, int length, int lift = 0);

}  // namespace zetstat
