/*
 * Converts UTF-8 text to glyph codes, draws strings of glyph codes at a moving pen and names each
 * code for the trace. DrawText walks the string with a Pen and draws each glyph with DrawSprite. A
 * TraceRun gathers the characters drawn since the pen last jumped, so each unbroken run reaches
 * the trace as one line at its top-left pixel. kGlyphNames works both ways: TraceCharacter looks
 * codes up in it, and GlyphText matches its box characters in the input.
 */
#include "starduel/text.h"

#include "starduel/drawing.h"
#include "starduel/sprites.h"

namespace starduel {
namespace {

struct GlyphName {
  uint8_t code;
  const char* utf8;
};

// Glyphs outside printable ASCII and how the trace shows them.
constexpr GlyphName kGlyphNames[] = {
    {0x01, "①"}, {0x02, "②"}, {0x03, "③"}, {0x04, "④"}, {0x05, "⑤"}, {0x06, "⑥"}, {0x07, "⑦"},
    {glyph::HLine, "▁"}, {glyph::LeftEdge, "▏"}, {glyph::RightEdge, "▕"}, {glyph::Highlight, "█"},
    {glyph::Block, "█"}, {glyph::LowerRight, "◢"}, {glyph::LowerLeft, "◣"}, {glyph::UpperLeft, "◤"},
    {glyph::UpperRight, "◥"}, {glyph::Corner, "▖"},
    {glyph::BoxLeftT, "╣"}, {glyph::BoxVertical, "║"}, {glyph::BoxTopRight, "╗"}, {glyph::BoxBottomRight, "╝"},
    {glyph::BoxBottomLeft, "╚"}, {glyph::BoxTopLeft, "╔"}, {glyph::BoxUpT, "╩"}, {glyph::BoxDownT, "╦"},
    {glyph::BoxRightT, "╠"}, {glyph::BoxHorizontal, "═"}, {glyph::BoxCross, "╬"},
    {glyph::HalfBlank, "\u2002"}, {glyph::Copyright, "©"},
};

// Traces the characters drawn since the pen last jumped, at their top-left pixel.
struct TraceRun {
  // x and y mark the top-left of the run's first cell, 8 pixels up and to the left of the pen,
  // which stands at the cell's centre.
  Game& g;
  int x = 0, y = 0;
  std::string text;
  void start(const Pen& pen) {
    x = pen.x - 8;
    y = pen.y - 8;
  }
  // An empty run writes nothing, so a \r or a wrap at the start of a run leaves no empty trace
  // line.
  void flush() {
    if (!text.empty()) g.machine.trace().text(x, y, 15, text);
    text.clear();
  }
};

}  // namespace

// A code listed twice returns its first name; any code not in the table gives "?".
std::string TraceCharacter(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return std::string(1, char(code));
  for (const GlyphName& n : kGlyphNames)
    if (n.code == code) return n.utf8;
  return "?";
}

// '½' is tried first. From the table, only codes BoxLeftT to BoxCross are matched, and every other
// byte, including each byte of other UTF-8 characters, is copied unchanged.
std::string GlyphText(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    bool matched = false;
    if (utf8.substr(i).starts_with("½")) {
      out += char(glyph::HalfBlank);
      i += std::string_view("½").size();
      continue;
    }
    for (const GlyphName& n : kGlyphNames) {
      std::string_view name = n.utf8;
      if (n.code >= glyph::BoxLeftT && n.code <= glyph::BoxCross && utf8.substr(i).starts_with(name)) {
        out += char(n.code);
        i += name.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += utf8[i++];
  }
  return out;
}

// The run is flushed before \r, \n and a wrap, then restarted at the new pen. Codes index the font
// through their low 7 bits, and a space moves the pen without drawing. Past the right edge the pen
// keeps its overhang, so 635 + 10 = 645 becomes 5 on the next line, and y wraps from the bottom
// back to the top.
Pen DrawText(Game& g, int x, int y, std::string_view codes) {
  Pen pen{x, y};
  TraceRun run{g, 0, 0, {}};
  run.start(pen);
  const auto& font = Sprites().font;
  for (char ch : codes) {
    uint8_t c = uint8_t(ch);
    if (c == 0) break;
    if (c == 0x0D || c == 0x0A) {
      run.flush();
      if (c == 0x0D) pen.x = 10;
      else pen.y += 16;
      run.start(pen);
      continue;
    }
    run.text += TraceCharacter(c);
    if (c == glyph::HalfBlank) {
      pen.x += 5;
    } else {
      if (c != ' ') DrawSprite(g, pen.x, pen.y, 16, font[c & 0x7F].data());
      pen.x += 10;
    }
    if (pen.x >= kScreenWidth) {
      pen.x -= kScreenWidth;
      pen.y += 16;
      if (pen.y >= kScreenHeight) pen.y -= kScreenHeight;
      run.flush();
      run.start(pen);
    }
  }
  run.flush();
  return pen;
}

// std::to_string writes no leading zeros, so 7 is one glyph and 65535 is five.
Pen DrawDecimal(Game& g, int x, int y, uint16_t value) {
  std::string digits = std::to_string(value);
  return DrawText(g, x, y, digits);
}

}  // namespace starduel
