#include "starduel/title.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "starduel/drawing.h"
#include "starduel/random.h"
#include "starduel/sprites.h"
#include "starduel/timing.h"

namespace starduel {
namespace {

// A step of the glyphs' flight takes this long: the PC took about as long to
// erase, move and redraw all of them.
constexpr int kTitleStepTicks = 2;

// The letters on a grid of 16-pixel cells, 3 cells wide and 5 high: 'B' a
// solid block, 'r' 'l' 'L' 'R' the triangles filled at the lower right, lower
// left, upper left and upper right.
constexpr const char* kLetters[8][5] = {
    {"rBB", "B..", "RBl", "..B", "BBL"},  // S
    {"BBB", ".B.", ".B.", ".B.", ".B."},  // T
    {"rBl", "B.B", "BBB", "B.B", "B.B"},  // A
    {"BBl", "B.B", "BBL", "BRl", "B.B"},  // R
    {"BBl", "B.B", "B.B", "B.B", "BBL"},  // D
    {"B.B", "B.B", "B.B", "B.B", "RBL"},  // U
    {"BBB", "B..", "BB.", "B..", "BBB"},  // E
    {"B..", "B..", "B..", "B..", "BBB"},  // L
};

std::vector<TitleGlyph> MakeTitle() {
  std::vector<TitleGlyph> glyphs;
  for (int letter = 0; letter < 8; ++letter)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        uint8_t code;
        switch (kLetters[letter][row][col]) {
          case 'B': code = glyph::Block; break;
          case 'r': code = glyph::LowerRight; break;
          case 'l': code = glyph::LowerLeft; break;
          case 'L': code = glyph::UpperLeft; break;
          case 'R': code = glyph::UpperRight; break;
          default: continue;
        }
        glyphs.push_back({code, int16_t(64 + 16 * (4 * letter + col)), int16_t(160 + 16 * row)});
      }
  return glyphs;
}

const std::vector<TitleGlyph>& Title() {
  static const std::vector<TitleGlyph> glyphs = MakeTitle();
  return glyphs;
}

void DrawGlyph(Game& g, int i) {
  const Particle& p = g.particles[i];
  DrawSprite(g, p.px, p.py, 16, Sprites().font[Title()[i].code].data());
}

}  // namespace

int TitleGlyphCount() { return int(Title().size()); }
const TitleGlyph& TitleGlyphAt(int i) { return Title()[i]; }

void PlaceTitleGlyphs(Game& g) {
  for (int i = 0; i < TitleGlyphCount(); ++i) {
    Particle& p = g.particles[i];
    p.px = Title()[i].homeX;
    p.py = Title()[i].homeY;
    p.pxFraction = p.pyFraction = 0;
    DrawGlyph(g, i);
  }
}

void DrawTitleGlyphs(Game& g) {
  for (int i = 0; i < TitleGlyphCount(); ++i) DrawGlyph(g, i);
}

void ScatterTitleGlyphs(Game& g) {
  // -32768 has no opposite in 16 bits; it is left out so that every glyph
  // comes back exactly home after the reversal.
  auto velocity = [&g] {
    int16_t v = int16_t(RandomWord(g));
    return v == INT16_MIN ? int16_t(INT16_MIN + 1) : v;
  };
  for (int i = 0; i < TitleGlyphCount(); ++i) {
    g.particles[i].pvx = velocity();
    g.particles[i].pvy = velocity();
  }
}

void MoveTitleGlyphs(Game& g) {
  const int n = TitleGlyphCount();
  const platform::Counts stepCounts = kTitleStepTicks * kTickCounts;
  for (int step = 0; step < 30; ++step) {
    platform::Counts stepStart = g.machine.now();
    for (int i = 0; i < n; ++i) {
      WaitWhilePaused(g);
      DrawGlyph(g, i);
      Particle& p = g.particles[i];
      int32_t x = Fixed(p.px, p.pxFraction) + 8 * int32_t(p.pvx);
      int32_t y = Fixed(p.py, p.pyFraction) + 8 * int32_t(p.pvy);
      p.px = WholePart(x), p.pxFraction = FractionPart(x);
      p.py = WholePart(y), p.pyFraction = FractionPart(y);
      DrawGlyph(g, i);
      g.machine.advanceTo(std::max(g.machine.now(), stepStart + stepCounts * (i + 1) / n));
    }
  }
}

void ReverseTitleGlyphs(Game& g) {
  for (int i = 0; i < TitleGlyphCount(); ++i) {
    g.particles[i].pvx = int16_t(-g.particles[i].pvx);
    g.particles[i].pvy = int16_t(-g.particles[i].pvy);
  }
}

}  // namespace starduel
