// The animated title: "STARDUEL" in block letters made of glyphs that fly
// apart and come back.
#pragma once

#include "starduel/game.h"

namespace starduel {

struct TitleGlyph {
  uint8_t code;
  int16_t homeX, homeY;
};

// The glyphs of the title word, one particle each.
int TitleGlyphCount();
const TitleGlyph& TitleGlyphAt(int i);

// Every glyph to its home and drawn there.
void PlaceTitleGlyphs(Game& g);
// Draws every glyph where it is (a second call erases them).
void DrawTitleGlyphs(Game& g);
// A random velocity for every glyph.
void ScatterTitleGlyphs(Game& g);
// 30 steps of 8 velocities each; waits while paused.
void MoveTitleGlyphs(Game& g);
void ReverseTitleGlyphs(Game& g);

}  // namespace starduel
