#include "starduel/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/pixel_art.h"
#include "starduel/font_art.h"

namespace starduel {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A pixel of the 640 x 400 screen on a 4:3 tube is 1.2 times as tall as wide;
// round shapes are drawn in these physical units so that they look round.
constexpr double kPixelAspect = 1.2;

void SetPixel(Sprite16& s, int col, int row) {
  if (col >= 0 && col < 16 && row >= 0 && row < 16) s[row] |= uint16_t(0x8000 >> col);
}

// Sets the lit pixels of a drawing, its top-left pixel at (`left`, `top`) of the sprite.
template <size_t N>
void PutArt(Sprite16& s, const std::array<uint8_t, N>& rows, int left, int top) {
  for (int r = 0; r < int(N); ++r)
    for (int c = 0; c < 8; ++c)
      if (rows[r] & (0x80 >> c)) SetPixel(s, left + c, top + r);
}

void HLine(Sprite16& s, int row, int from, int to) {
  for (int c = from; c <= to; ++c) SetPixel(s, c, row);
}
// A vertical line of the double-line box glyphs: two pixels wide.
void VLine2(Sprite16& s, int col, int from, int to) {
  for (int r = from; r <= to; ++r) {
    SetPixel(s, col, r);
    SetPixel(s, col + 1, r);
  }
}

void DrawBoxGlyphs(std::array<Sprite16, 128>& font) {
  // Vertical lines in columns 2-3 (L) and 6-7 (R); horizontal lines in rows 6 (T) and 9 (B).
  constexpr int L = 2, R = 6, T = 6, B = 9;
  Sprite16* g;
  g = &font[glyph::BoxVertical];
  VLine2(*g, L, 0, 15), VLine2(*g, R, 0, 15);
  g = &font[glyph::BoxHorizontal];
  HLine(*g, T, 0, 9), HLine(*g, B, 0, 9);
  g = &font[glyph::BoxTopLeft];
  HLine(*g, T, 2, 9), VLine2(*g, L, T, 15), HLine(*g, B, 6, 9), VLine2(*g, R, B, 15);
  g = &font[glyph::BoxTopRight];
  HLine(*g, T, 0, 7), VLine2(*g, R, T, 15), HLine(*g, B, 0, 3), VLine2(*g, L, B, 15);
  g = &font[glyph::BoxBottomLeft];
  HLine(*g, B, 2, 9), VLine2(*g, L, 0, B), HLine(*g, T, 6, 9), VLine2(*g, R, 0, T);
  g = &font[glyph::BoxBottomRight];
  HLine(*g, B, 0, 7), VLine2(*g, R, 0, B), HLine(*g, T, 0, 3), VLine2(*g, L, 0, T);
  g = &font[glyph::BoxRightT];
  VLine2(*g, L, 0, 15), VLine2(*g, R, 0, T), VLine2(*g, R, B, 15), HLine(*g, T, 6, 9), HLine(*g, B, 6, 9);
  g = &font[glyph::BoxLeftT];
  VLine2(*g, R, 0, 15), VLine2(*g, L, 0, T), VLine2(*g, L, B, 15), HLine(*g, T, 0, 3), HLine(*g, B, 0, 3);
  g = &font[glyph::BoxDownT];
  HLine(*g, T, 0, 9), HLine(*g, B, 0, 3), HLine(*g, B, 6, 9), VLine2(*g, L, B, 15), VLine2(*g, R, B, 15);
  g = &font[glyph::BoxUpT];
  HLine(*g, B, 0, 9), HLine(*g, T, 0, 3), HLine(*g, T, 6, 9), VLine2(*g, L, 0, T), VLine2(*g, R, 0, T);
  g = &font[glyph::BoxCross];
  HLine(*g, T, 0, 3), HLine(*g, T, 6, 9), HLine(*g, B, 0, 3), HLine(*g, B, 6, 9);
  VLine2(*g, L, 0, T), VLine2(*g, L, B, 15), VLine2(*g, R, 0, T), VLine2(*g, R, B, 15);
}

void DrawSpecialGlyphs(std::array<Sprite16, 128>& font) {
  HLine(font[glyph::HLine], 15, 0, 9);
  for (int r = 0; r < 16; ++r) {
    SetPixel(font[glyph::LeftEdge], 0, r);
    SetPixel(font[glyph::RightEdge], 9, r);
  }
  for (int r = 0; r <= 14; ++r) HLine(font[glyph::Highlight], r, 0, 9);
  for (int r = 0; r < 16; ++r) HLine(font[glyph::Block], r, 0, 15);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      if (c + r >= 15) SetPixel(font[glyph::LowerRight], c, r);
      if (c <= r) SetPixel(font[glyph::LowerLeft], c, r);
      if (c + r <= 15) SetPixel(font[glyph::UpperLeft], c, r);
      if (c >= r) SetPixel(font[glyph::UpperRight], c, r);
    }
  SetPixel(font[glyph::Corner], 0, 15);
  // 01h-07h: the digits of the menu bar, in a frame open at the top.
  for (int k = 1; k <= 7; ++k) {
    Sprite16& g = font[k];
    for (int r = 0; r < 16; ++r) SetPixel(g, 0, r), SetPixel(g, 9, r);
    HLine(g, 15, 0, 9);
  }
  for (const GlyphArt& digit : kBoxDigitArt)
    if (digit.ch >= '1' && digit.ch <= '7') PutArt(font[digit.ch - '0'], digit.rows, 2, 5);
  // 7Fh: a letter C in a circle.
  static constexpr auto kCopyright = platform::packArt<9, 7>({
      "..###..",
      ".#...#.",
      "#..##.#",
      "#.#...#",
      "#.#...#",
      "#.#...#",
      "#..##.#",
      ".#...#.",
      "..###..",
  });
  PutArt(font[glyph::Copyright], kCopyright, 1, 2);
}

std::array<Sprite16, 128> MakeFont() {
  std::array<Sprite16, 128> font{};
  // The art's column 0 and row 0 sit at column 1 and row 2 of the cell, so that
  // the letters centre in the 10-pixel advance and on the text line.
  for (const GlyphArt& letter : kFontArt)
    if (uint8_t(letter.ch) < 128) PutArt(font[uint8_t(letter.ch)], letter.rows, 1, 2);
  DrawBoxGlyphs(font);
  DrawSpecialGlyphs(font);
  return font;
}

// Rasterises a shape given in physical units around the sprite's centre pixel
// (column 8, row 8), with 4 x 4 samples per pixel.
Sprite16 Rasterise(const std::function<bool(double, double)>& ink) {
  Sprite16 s{};
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          double x = c - 8 + (sx + 0.5) / 4 - 0.5;
          double y = (r - 8 + (sy + 0.5) / 4 - 0.5) * kPixelAspect;
          if (ink(x, y)) ++hits;
        }
      if (hits >= 7) SetPixel(s, c, r);
    }
  return s;
}

// The heading's direction in physical units: headings count in screen pixels.
void Direction(int frame, double& ux, double& uy) {
  double a = 2 * kPi * frame / 16;
  ux = std::cos(a);
  uy = std::sin(a) * kPixelAspect;
  double n = std::hypot(ux, uy);
  ux /= n;
  uy /= n;
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The left ship: a round saucer with a hub and a gun barrel from the hub to the rim.
Sprite16 LeftShip(int frame) {
  double ux, uy;
  Direction(frame, ux, uy);
  return Rasterise([&](double x, double y) {
    double r = std::hypot(x, y);
    if (std::abs(r - 6.6) < 0.8) return true;                       // rim
    if (r < 2.0) return true;                                         // hub
    return SegmentDistance(x, y, 0, 0, 7.2 * ux, 7.2 * uy) < 0.75;  // barrel
  });
}

// The right ship: a pointed hull between two round engine pods, a barrel forward.
Sprite16 RightShip(int frame) {
  double ux, uy;
  Direction(frame, ux, uy);
  return Rasterise([&](double x, double y) {
    double u = x * ux + y * uy;    // along the heading
    double v = -x * uy + y * ux;   // across it
    double hull = (u + 0.3) * (u + 0.3) / (4.4 * 4.4) + v * v / (1.9 * 1.9);
    if (hull <= 1) return true;
    for (double side : {-1.0, 1.0}) {
      double d = std::hypot(u + 3.4, v - side * 5.0);
      if (d < 2.5 && d > 1.0) return true;                                       // pod
      if (std::abs(u + 3.4) < 0.6 && side * v > 1.0 && side * v < 3.0) return true;  // pylon
    }
    return std::abs(v) < 0.7 && u > 3 && u < 7.6;         // barrel
  });
}

// 7 x 7 drawings of the torpedoes for headings 0 (right) and 32 (down-right);
// the other frames are these turned by quarter turns.
using TorpedoArt = std::array<platform::PackedArt<7, 7>, 2>;
constexpr TorpedoArt kLeftTorpedoArt = {
    platform::packArt<7, 7>({".......", "....#..", ".....#.", "#######", ".....#.", "....#..", "......."}),
    platform::packArt<7, 7>({"#......", ".#.....", "..#....", "...#.#.", "....##.", "...###.", "......."}),
};
constexpr TorpedoArt kRightTorpedoArt = {
    platform::packArt<7, 7>({".......", "...###.", "..#....", "#######", "..#....", "...###.", "......."}),
    platform::packArt<7, 7>({"#......", ".#...#.", "..#.#.#", "...#...", "..#.#..", ".#...#.", "..#...#"}),
};

std::array<Sprite8, 8> Torpedo(const TorpedoArt& art) {
  std::array<Sprite8, 8> frames{};
  for (int base = 0; base < 2; ++base)
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c) {
        if (!(art[base][r] & (0x80 >> c))) continue;
        // Around the centre pixel (column 4, row 4 of the 8 x 8 sprite).
        int dx = c - 3, dy = r - 3;
        for (int turn = 0; turn < 4; ++turn) {
          frames[base + 2 * turn][4 + dy] |= uint16_t(0x8000 >> (4 + dx));
          int t = dx;  // a quarter turn clockwise on the screen
          dx = -dy;
          dy = t;
        }
      }
  return frames;
}

// Frame k of a torpedo explosion: a ring of dots further out for every frame.
std::array<Sprite8, 8> Explosion() {
  std::array<Sprite8, 8> frames{};
  for (int k = 0; k < 8; ++k) {
    int dots = 3 + k / 2;
    double radius = 0.5 + k * 0.45;
    for (int j = 0; j < dots; ++j) {
      double a = 2 * kPi * j / dots + k * 0.9;
      int dx = int(std::lround(radius * std::cos(a)));
      int dy = int(std::lround(radius * std::sin(a) / kPixelAspect * 1.1));
      dx = std::clamp(dx, -3, 3);
      dy = std::clamp(dy, -3, 3);
      frames[k][4 + dy] |= uint16_t(0x8000 >> (4 + dx));
    }
  }
  return frames;
}

// Frame f of the planet: a shaded globe with bands, a turning storm spot, and a
// small moon that crosses in front from lower left to upper right (frames 15
// and 0-8) and is hidden behind the globe in frames 9-14.
PlanetFrame Planet(int f) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  PlanetFrame p{};
  auto set = [&](int c, int r, bool on) {
    uint16_t& w = p[r * 2 + c / 16];
    uint16_t bit = uint16_t(0x8000 >> (c % 16));
    w = on ? (w | bit) : (w & ~bit);
  };
  const double radius = 13.0;
  const double spin = 2 * kPi * f / 16;
  for (int r = 0; r < 32; ++r)
    for (int c = 0; c < 32; ++c) {
      double nx = (c + 0.5 - 16) / radius, ny = (r + 0.5 - 16) * kPixelAspect / radius;
      double d2 = nx * nx + ny * ny;
      if (d2 > 1) continue;
      double nz = std::sqrt(1 - d2);
      double light = std::max(0.0, -0.5 * nx - 0.5 * ny + 0.7 * nz);
      double band = std::fmod((ny + 1) * 3.0, 1.0) < 0.55 ? 1.0 : 0.45;
      double lon = std::atan2(nx, nz) + spin;
      double spotU = std::remainder(lon, 2 * kPi), spotV = ny - 0.3;
      if (nz > 0.2 && spotU * spotU / 0.15 + spotV * spotV / 0.025 < 1) band = 0.1;
      double level = (0.3 + 0.8 * light) * band;
      if (d2 > 0.86) level = 1;  // the rim
      set(c, r, level * 16 > kBayer[r % 4][c % 4] + 0.5);
    }
  int step = (f + 1) % 16;  // 0 (frame 15) .. 9 (frame 8) in front
  if (step <= 9) {
    double t = step / 9.0;
    double mx = 3.5 + t * (28.0 - 3.5), my = 26.5 + t * (5.0 - 26.5);
    for (int r = 0; r < 32; ++r)
      for (int c = 0; c < 32; ++c) {
        double d = std::hypot(c + 0.5 - mx, (r + 0.5 - my) * kPixelAspect);
        if (d < 2.6) set(c, r, true);
        else if (d < 3.8) set(c, r, false);  // a dark edge parts the moon from the globe
      }
  }
  return p;
}

SpriteSets MakeSprites() {
  SpriteSets s{};
  for (int f = 0; f < 16; ++f) {
    s.leftShip[f] = LeftShip(f);
    s.rightShip[f] = RightShip(f);
    s.planet[f] = Planet(f);
  }
  s.leftTorpedo = Torpedo(kLeftTorpedoArt);
  s.rightTorpedo = Torpedo(kRightTorpedoArt);
  s.explosion = Explosion();
  s.font = MakeFont();
  return s;
}

}  // namespace

const SpriteSets& Sprites() {
  static const SpriteSets sets = MakeSprites();
  return sets;
}

}  // namespace starduel
