#include "starduel/screens.h"

#include <array>
#include <string>

#include "starduel/drawing.h"
#include "starduel/sprites.h"
#include "starduel/text.h"

namespace starduel {

void DrawPlanet(Game& g, int cx, int cy, int frame) {
  // The picture is written at the pixel where it belongs, centred on (cx, cy)
  // like the planet's contact zone, its pull and the phaser's stop; when that
  // is not on a byte boundary, the edge bytes keep the pixels beside it.
  const PlanetFrame& p = Sprites().planet[frame & 15];
  const int x0 = cx - 16, shift = x0 % 8;
  uint16_t address = uint16_t(rowOffset[cy - 16] + x0 / 8);
  const uint64_t mask = uint64_t(0xFFFFFFFFu) << (8 - shift);  // 40 bits, the picture's within them
  for (int r = 0; r < 32; ++r) {
    const uint64_t bits = (uint64_t(p[r * 2]) << 16 | p[r * 2 + 1]) << (8 - shift);
    for (int b = 0; b < 5; ++b) {
      const uint8_t m = uint8_t(mask >> (32 - 8 * b)), v = uint8_t(bits >> (32 - 8 * b));
      if (m == 0xFF) g.video.write(address + b, v);
      else if (m) g.video.write(address + b, uint8_t((g.video.read(address + b) & ~m) | v));
    }
    address = NextRow(address);
  }
}

void TurnPlanet(Game& g, int cx, int cy) {
  ++g.planetFrame;
  DrawPlanet(g, cx, cy, g.planetFrame);
}

namespace {
struct LetterPlace {
  int x, y;
  const char* text;
};
constexpr LetterPlace kLetters[4] = {{10, 368, "S"}, {630, 368, "S"}, {10, 384, "E"}, {630, 384, "E"}};

// A bar of `value` pixels: whole words of 16 pixels, a partial word and a
// cleared word that wipes what a longer bar left. The left bars start at
// x = 24 and grow right; the right bars end at x = 615 and grow left.
void DrawBar(Game& g, int row, int8_t value, bool left) {
  if (value < 0) return;
  uint16_t rowStart = rowOffset[row];
  int full = value / 16, rest = value % 16;
  auto put = [&](int wordIndex, uint16_t pixels) {  // pixels: bit 15 leftmost
    int column = left ? 3 + 2 * wordIndex : 75 - 2 * wordIndex;
    g.video.write(rowStart + column, uint8_t(pixels >> 8));
    g.video.write(rowStart + column + 1, uint8_t(pixels));
  };
  int i = 0;
  for (; i < full; ++i) put(i, 0xFFFF);
  uint16_t partial = left ? uint16_t(0xFFFF0000u >> rest) : uint16_t((1u << rest) - 1);
  put(i++, partial);
  put(i, 0);
}
}  // namespace

void ToggleStatusLetter(Game& g, int letter) {
  const LetterPlace& p = kLetters[letter];
  DrawText(g, p.x, p.y, p.text);
  g.statusLetters ^= uint8_t(1 << letter);
}

bool StatusLetterShown(const Game& g, int letter) { return g.statusLetters & (1 << letter); }

void DrawStatusBars(Game& g) {
  const DuelObject& l = g.objects[kLeftShip];
  const DuelObject& r = g.objects[kRightShip];
  DrawBar(g, 368, l.shields, true);
  DrawBar(g, 384, l.energy, true);
  DrawBar(g, 368, r.shields, false);
  DrawBar(g, 384, r.energy, false);
}

namespace {

// A frame line of glyphs: a blank, `count` times `middle`, then `last`.
std::string FrameLine(bool leadingBlank, uint8_t first, int count, uint8_t middle, uint8_t last) {
  std::string s;
  if (leadingBlank) s += ' ';
  else s += char(first);
  s.append(size_t(count), char(middle));
  s += char(last);
  return s;
}

// A title in a frame: the top line at (x, 16), the title at (x, 32) with the
// sides and the bottom line drawn over it.
void FramedTitle(Game& g, int x, int width, std::string_view title) {
  DrawText(g, x, 16, FrameLine(true, 0, width, glyph::HLine, glyph::Corner));
  DrawText(g, x, 32, title);
  DrawText(g, x, 32, FrameLine(false, glyph::RightEdge, width, glyph::HLine, glyph::LeftEdge));
}

const std::string& KeyTableLine(int i) {
  static const std::array<std::string, 13> lines = [] {
    const char* left[] = {
        "╔═══════╦═══════╦═══════╗", "║   Q   ║   W   ║   E   ║", "║½ FIRE ½║       ║½ FIRE ½║",
        "║PHASERS║ CLOAK ║PHOTONS║", "╠═══════╬═══════╬═══════╣", "║   A   ║   S   ║   D   ║",
        "║½ROTATE½║IMPULSE║½ROTATE½║", "║  CCW  ║ENGINES║½  CW  ½║", "╠═══════╬═══════╬═══════╣",
        "║   Z   ║   X   ║   C   ║", "║½WEAPON½║ HYPER ║½SHIELD½║", "║½ENERGY½║ SPACE ║½ENERGY½║",
        "╚═══════╩═══════╩═══════╝"};
    const char* right[] = {nullptr, "║   7   ║   8   ║   9   ║", nullptr, nullptr, nullptr,
                           "║   4   ║   5   ║   6   ║", nullptr, nullptr, nullptr,
                           "║   1   ║   2   ║   3   ║", nullptr, nullptr, nullptr};
    std::array<std::string, 13> out;
    for (int k = 0; k < 13; ++k) out[k] = GlyphText(std::string(left[k]) + "    " + (right[k] ? right[k] : left[k]));
    return out;
  }();
  return lines[i];
}

}  // namespace

void DrawKeyScreen(Game& g) {
  FramedTitle(g, 200, 23, "   G A M E    K E Y S  ");
  DrawText(g, 80, 80, "LEFT PLAYER KEYS");
  DrawSprite(g, 260, 80, 16, Sprites().leftShip[ShipFrame(128)].data());
  DrawText(g, 370, 80, "RIGHT PLAYER KEYS");
  DrawSprite(g, 550, 80, 16, Sprites().rightShip[ShipFrame(128)].data());
  for (int i = 0; i < 13; ++i) DrawText(g, 50, 112 + 16 * i, KeyTableLine(i));
}

void DrawInstructionScreen(Game& g) {
  static const char* const kText =
      "OBJECT: Destroy the other ship with PHOTON TORPEDOS or\r\n"
      "        PHASERS until all its SHIELD energy is gone.\r\n"
      "\r\n"
      "WEAPONS:PHOTON TORPEDOS - Use = 1 unit, Damage = 4 units.\r\n"
      "        PHASERS         - Use = 1 unit, Damage = 2 units.\r\n"
      "\r\n"
      "DEFENSE:IMPULSE ENGINES - Use = 1 unit every 1/2 second.\r\n"
      "        CLOAK           - Use = 1 unit every 1/2 second.\r\n"
      "        HYPER SPACE     - Use = 8 units.\r\n"
      "COMMENT:You must have energy to use WEAPONS or DEFENCES.\r\n"
      "        ENERGY is recharged at 1 unit every 2 seconds.\r\n"
      "        Use PHASERS to shoot incoming PHOTON TORPEDOS.\r\n"
      "        The WARNING sound indicates SHIELD power too low.\r\n"
      "        Touching the PLANET will drain your SHIELDS.\r\n"
      "        The Left Robot player is defensive.\r\n"
      "        The Right Robot player is offensive.\r\n"
      "        Function key 8 toggles sound on or off.";
  FramedTitle(g, 120, 39, "   G A M E    I N S T R U C T I O N S  ");
  DrawText(g, 10, 48, kText);
}

}  // namespace starduel
