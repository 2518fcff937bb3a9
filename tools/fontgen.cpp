// Build-time tool: turns Debian's console fonts (PSF with a Unicode table) and a
// Hershey stroke font (.jhf) into C++ tables indexed by the PC character set, so
// that the programs carry their fonts with them.
//
// usage: fontgen STROKES.jhf OUTPUT.cpp FONT.psf.gz...
// The PSF fonts are searched in the order given; 8 x 8 and 8 x 16 fonts may be mixed.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437_table.h"
#include "platform/font_data.h"

using platform::fontdata::kPenUpMarker;

namespace {

std::vector<uint8_t> readGzip(const std::string& path) {
  std::vector<uint8_t> data;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return data;
  uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}

// Glyph bitmaps of a PSF font, looked up by Unicode code point.
struct PsfFont {
  int height = 0;
  std::map<char32_t, std::vector<uint8_t>> byCodePoint;
};

bool loadPsf(const std::string& path, PsfFont& font) {
  std::vector<uint8_t> d = readGzip(path);
  if (d.size() < 4) return false;
  size_t glyphCount, glyphBytes, headerSize, width;
  bool psf2 = false;
  if (d[0] == 0x36 && d[1] == 0x04) {
    glyphCount = (d[2] & 1) ? 512 : 256;
    glyphBytes = d[3];
    headerSize = 4;
    width = 8;
    if (!(d[2] & 2)) return false;  // no Unicode table
  } else if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xb5 && d[2] == 0x4a && d[3] == 0x86) {
    auto u32 = [&](size_t at) { return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24; };
    psf2 = true;
    headerSize = u32(8);
    glyphCount = u32(16);
    glyphBytes = u32(20);
    width = u32(28);
    if (!(u32(12) & 1)) return false;
  } else {
    return false;
  }
  if (width != 8) return false;
  font.height = int(glyphBytes);
  size_t table = headerSize + glyphCount * glyphBytes;
  if (d.size() < table) return false;
  size_t at = table;
  for (size_t g = 0; g < glyphCount && at < d.size(); ++g) {
    std::vector<uint8_t> bits(d.begin() + headerSize + g * glyphBytes,
                              d.begin() + headerSize + (g + 1) * glyphBytes);
    bool inSequence = false;
    while (at < d.size()) {
      char32_t cp;
      if (!psf2) {
        if (at + 1 >= d.size()) { at = d.size(); break; }
        cp = d[at] | d[at + 1] << 8;
        at += 2;
        if (cp == 0xFFFF) break;
        if (cp == 0xFFFE) { inSequence = true; continue; }
      } else {
        uint8_t b = d[at];
        if (b == 0xFF) { ++at; break; }
        if (b == 0xFE) { ++at; inSequence = true; continue; }
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        cp = len == 1 ? b : b & (0xFF >> (len + 1));
        for (int i = 1; i < len && at + i < d.size(); ++i) cp = cp << 6 | (d[at + i] & 0x3F);
        at += len;
      }
      if (!inSequence && !font.byCodePoint.count(cp)) font.byCodePoint[cp] = bits;
    }
  }
  return true;
}

// Box-drawing and block glyphs that a console font may lack are drawn from their
// Unicode names' geometry rather than left blank.
std::vector<uint8_t> fallbackGlyph(char32_t cp, int h) {
  std::vector<uint8_t> g(h, 0);
  if (cp == 0x20 || cp == 0xA0) return g;
  // an outlined box marks a character the font does not have
  for (int y = 1; y < h - 1; ++y) g[y] = 0x42;
  g[1] = g[h - 2] = 0x7E;
  return g;
}

struct Stroke {
  int left = 0, right = 0;
  std::vector<std::vector<std::pair<int, int>>> lines;
};

std::vector<Stroke> loadHershey(const std::string& path) {
  std::ifstream in(path);
  std::vector<Stroke> glyphs;
  std::string line, record;
  std::vector<std::string> records;
  // A record may continue over several physical lines; its length field tells.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record += line;
    if (record.size() < 8) continue;
    int pairs = std::atoi(record.substr(5, 3).c_str());
    if (int(record.size()) >= 8 + 2 * pairs) {
      records.push_back(record);
      record.clear();
    }
  }
  for (const std::string& r : records) {
    int pairs = std::atoi(r.substr(5, 3).c_str());
    Stroke s;
    s.left = r[8] - 'R';
    s.right = r[9] - 'R';
    std::vector<std::pair<int, int>> current;
    for (int i = 1; i < pairs; ++i) {
      char cx = r[8 + 2 * i], cy = r[9 + 2 * i];
      if (cx == ' ' && cy == 'R') {
        if (!current.empty()) s.lines.push_back(current);
        current.clear();
        continue;
      }
      current.push_back({cx - 'R', cy - 'R'});
    }
    if (!current.empty()) s.lines.push_back(current);
    glyphs.push_back(s);
  }
  return glyphs;
}

// The font is drawn as small as 0.3 pixels a unit, where the bars of "="
// (6 units apart) fall on neighbouring rows and read as one thick dash. They
// are set 8 units apart, about the baseline's middle as before, so that a
// blank row always parts them.
void openEqualsSign(Stroke& equals) {
  for (auto& line : equals.lines)
    for (auto& point : line) point.second = point.second < 0 ? -4 : 4;
}

// Accented letters of the PC set are built from their base letter and an accent.
enum class Accent { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

struct Composite {
  uint8_t code;
  char base;
  Accent accent;
};

const Composite kComposites[] = {
    {0x80, 'C', Accent::Cedilla},    {0x81, 'u', Accent::Diaeresis}, {0x82, 'e', Accent::Acute},
    {0x83, 'a', Accent::Circumflex}, {0x84, 'a', Accent::Diaeresis}, {0x85, 'a', Accent::Grave},
    {0x86, 'a', Accent::Ring},       {0x87, 'c', Accent::Cedilla},   {0x88, 'e', Accent::Circumflex},
    {0x89, 'e', Accent::Diaeresis},  {0x8A, 'e', Accent::Grave},     {0x8B, 'i', Accent::Diaeresis},
    {0x8C, 'i', Accent::Circumflex}, {0x8D, 'i', Accent::Grave},     {0x8E, 'A', Accent::Diaeresis},
    {0x8F, 'A', Accent::Ring},       {0x90, 'E', Accent::Acute},     {0x93, 'o', Accent::Circumflex},
    {0x94, 'o', Accent::Diaeresis},  {0x95, 'o', Accent::Grave},     {0x96, 'u', Accent::Circumflex},
    {0x97, 'u', Accent::Grave},      {0x98, 'y', Accent::Diaeresis}, {0x99, 'O', Accent::Diaeresis},
    {0x9A, 'U', Accent::Diaeresis},  {0xA0, 'a', Accent::Acute},     {0xA1, 'i', Accent::Acute},
    {0xA2, 'o', Accent::Acute},      {0xA3, 'u', Accent::Acute},     {0xA4, 'n', Accent::Tilde},
    {0xA5, 'N', Accent::Tilde},
};

Stroke compose(const Stroke& base, char baseChar, Accent accent) {
  Stroke s = base;
  if (baseChar == 'i') {  // drop the dot: keep only the strokes that reach below the x-height
    std::vector<std::vector<std::pair<int, int>>> kept;
    for (auto& l : s.lines) {
      bool low = false;
      for (auto& p : l) low |= p.second > -4;
      if (low) kept.push_back(l);
    }
    s.lines = kept;
  }
  int cx = (s.left + s.right) / 2;
  bool upper = baseChar >= 'A' && baseChar <= 'Z';
  int top = upper ? -14 : -7;  // lowest point of an accent above the letter
  using L = std::vector<std::pair<int, int>>;
  switch (accent) {
    case Accent::Acute: s.lines.push_back(L{{cx - 1, top}, {cx + 2, top - 4}}); break;
    case Accent::Grave: s.lines.push_back(L{{cx + 1, top}, {cx - 2, top - 4}}); break;
    case Accent::Circumflex: s.lines.push_back(L{{cx - 3, top}, {cx, top - 3}, {cx + 3, top}}); break;
    case Accent::Diaeresis:
      s.lines.push_back(L{{cx - 3, top - 1}, {cx - 2, top - 1}, {cx - 2, top - 2}, {cx - 3, top - 2}, {cx - 3, top - 1}});
      s.lines.push_back(L{{cx + 2, top - 1}, {cx + 3, top - 1}, {cx + 3, top - 2}, {cx + 2, top - 2}, {cx + 2, top - 1}});
      break;
    case Accent::Ring:
      s.lines.push_back(L{{cx, top - 4}, {cx + 2, top - 2}, {cx, top}, {cx - 2, top - 2}, {cx, top - 4}});
      break;
    case Accent::Tilde: s.lines.push_back(L{{cx - 3, top - 1}, {cx - 1, top - 3}, {cx + 1, top - 1}, {cx + 3, top - 3}}); break;
    case Accent::Cedilla: s.lines.push_back(L{{cx, 9}, {cx, 11}, {cx + 2, 12}, {cx - 1, 14}}); break;
  }
  return s;
}

// Looks a code point up in the fonts of the wanted height first, then in those of
// the other height (8 x 8 rows doubled, or 8 x 16 row pairs merged).
bool findGlyph(char32_t cp, int height, const std::vector<PsfFont>& fonts, std::vector<uint8_t>& g) {
  for (const PsfFont& f : fonts) {
    auto it = f.byCodePoint.find(cp);
    if (f.height == height && it != f.byCodePoint.end()) { g = it->second; return true; }
  }
  for (const PsfFont& f : fonts) {
    auto it = f.byCodePoint.find(cp);
    if (it == f.byCodePoint.end()) continue;
    g.assign(height, 0);
    for (int y = 0; y < height; ++y) {
      if (f.height == 2 * height) g[y] = it->second[2 * y] | it->second[2 * y + 1];
      else if (2 * f.height == height) g[y] = it->second[y / 2];
      else return false;
    }
    return true;
  }
  return false;
}

// Look-alikes for pointers that console fonts often carry only in their other form.
char32_t alternative(char32_t cp) {
  switch (cp) {
    case 0x25BA: return 0x25B6;  // black right-pointing pointer -> triangle
    case 0x25C4: return 0x25C0;  // black left-pointing pointer -> triangle
    default: return cp;
  }
}

void writeBitmap(std::ostream& out, const char* name, const std::vector<PsfFont>& fonts, int height) {
  out << "const uint8_t " << name << "[256][" << height << "] = {\n";
  for (int c = 0; c < 256; ++c) {
    char32_t cp = platform::kCp437ToUnicode[c];
    std::vector<uint8_t> g;
    if (c == 0 || c == 0x20 || c == 0xFF) g.assign(height, 0);
    else if (!findGlyph(cp, height, fonts, g) && !findGlyph(alternative(cp), height, fonts, g)) {
      g = fallbackGlyph(cp, height);
      std::fprintf(stderr, "fontgen: no font has U+%04X, drawn as a box\n", unsigned(cp));
    }
    g.resize(height, 0);
    out << "  {";
    for (int y = 0; y < height; ++y) out << (y ? "," : "") << "0x" << std::hex << int(g[y]) << std::dec;
    out << "},\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: fontgen STROKES.jhf OUTPUT.cpp FONT.psf.gz...\n");
    return 2;
  }
  std::vector<PsfFont> fonts;
  for (int i = 3; i < argc; ++i) {
    PsfFont f;
    if (!loadPsf(argv[i], f) || (f.height != 8 && f.height != 16)) {
      std::fprintf(stderr, "fontgen: cannot read 8 x 8 or 8 x 16 PSF font %s\n", argv[i]);
      return 1;
    }
    fonts.push_back(f);
  }
  std::vector<Stroke> hershey = loadHershey(argv[1]);
  if (hershey.size() < 95) { std::fprintf(stderr, "fontgen: cannot read stroke font %s\n", argv[1]); return 1; }

  std::vector<Stroke> strokes(256);
  std::vector<bool> present(256, false);
  for (int c = 32; c < 127; ++c) { strokes[c] = hershey[c - 32]; present[c] = true; }
  openEqualsSign(strokes['=']);
  for (const Composite& k : kComposites) {
    strokes[k.code] = compose(hershey[k.base - 32], k.base, k.accent);
    present[k.code] = true;
  }

  std::ostringstream out;
  out << "// Generated by tools/fontgen from Debian's console-setup and hershey-fonts data.\n"
         "#include \"platform/font_data.h\"\n\nnamespace platform::fontdata {\n\n";
  writeBitmap(out, "kBitmap8x8", fonts, 8);
  writeBitmap(out, "kBitmap8x16", fonts, 16);

  std::vector<std::pair<int, int>> points;
  out << "const StrokeGlyph kStrokeGlyphs[256] = {\n";
  for (int c = 0; c < 256; ++c) {
    const Stroke& s = present[c] ? strokes[c] : strokes[' '];
    size_t first = points.size();
    for (auto& l : s.lines) {
      for (auto& p : l) points.push_back(p);
      points.push_back({kPenUpMarker, kPenUpMarker});
    }
    out << "  {" << s.left << "," << s.right << "," << first << "," << points.size() - first << "},\n";
  }
  out << "};\n\nconst int8_t kStrokePoints[][2] = {\n";
  for (size_t i = 0; i < points.size(); ++i)
    out << "{" << points[i].first << "," << points[i].second << "}," << ((i % 12 == 11) ? "\n" : "");
  out << "{0,0}};\n\n}  // namespace platform::fontdata\n";

  std::ofstream file(argv[2]);
  file << out.str();
  return file ? 0 : 1;
}
