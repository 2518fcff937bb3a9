/*
 * Renders the PC graphics interface's operations into the machine's framebuffer, turning
 * viewport-relative coordinates into absolute pixels and colour numbers into framebuffer colours.
 * Every drawing path ends in plot, which clips, or writes the framebuffer directly, and records
 * what it wrote in touched_. Each public drawing call wraps its work in an Observed guard, so an
 * observer sees before, the pixels, then after. initGraph must run first: it sets the screen size,
 * colour range and all drawing state that the other calls read. Most drawing calls finish with
 * changed() so the display knows to refresh.
 */
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/font_data.h"
#include "platform/machine.h"

namespace platform::graph {

namespace {

// Builds the DrawOp an observer receives. Text fields are filled in by the caller when needed.
DrawOp Op(DrawOp::Kind kind, int colour, int x = 0, int y = 0) {
  DrawOp op;
  op.kind = kind;
  op.colour = colour;
  op.x = x;
  op.y = y;
  return op;
}

}  // namespace

// Grows the rectangle to include (x, y). Because a default rectangle starts inverted at ±2^20, the
// first add makes it exactly that one pixel.
void PixelRect::add(int x, int y) {
  x1 = std::min(x1, x);
  y1 = std::min(y1, y);
  x2 = std::max(x2, x);
  y2 = std::max(y2, y);
}

// Brackets one operation for the observer, if there is one.
class Graphics::Observed {
 public:
  // Resets touched_ only when an observer exists, so unobserved drawing keeps no rectangle. The
  // destructor reports after() even when the operation returns early, with whatever touched_ holds
  // by then.
  Observed(Graphics& g, const DrawOp& op) : g_(g), op_(op) {
    if (!g_.observer_) return;
    g_.touched_ = PixelRect{};
    g_.observer_->before(op_);
  }
  ~Observed() {
    if (g_.observer_) g_.observer_->after(op_, g_.touched_);
  }
  Observed(const Observed&) = delete;
  Observed& operator=(const Observed&) = delete;

 private:
  Graphics& g_;
  DrawOp op_;
};

namespace {

struct ModeInfo {
  int driver, mode, width, height, maxColor;
};

// Lookup table for initGraph: a driver and mode pair must match one entry to open. Each pair
// appears once; the two mode-0 entries belong to different drivers.
constexpr ModeInfo kModes[] = {
    {kCga, kCgaHi, 640, 200, 1},        {kEga, kEgaHi, 640, 350, 15},
    {kHercules, kHercMono, 720, 348, 1}, {kVga, kVgaHi, 640, 480, 15},
    {kAtt400, kAtt400Hi, 640, 400, 1},  {kPc3270, kPc3270Hi, 720, 350, 1},
};

// Fill patterns 1..11: 8 rows, bit 7 the leftmost pixel, anchored to the screen.
constexpr uint8_t kFillPatterns[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // light hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaving
    {0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0},              // wide dots
    {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0},              // close dots
};

// Line styles 0..3: one bit per pixel along the line, bit 15 first.
constexpr uint16_t kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xF8E4, 0xF0F0};

// The stroked font: pixels per font unit at size 1, and the font unit at the
// top of a character cell (capitals start 4 units below it).
constexpr double kStrokeScale = 0.3;
// Offsets stroke y values so the cell top maps to row 0. With the baseline, this gives a cell 27
// units tall; at scale 0.3 that is 8 pixels.
constexpr int kStrokeTop = -18;
constexpr int kStrokeBaseline = 9;

}  // namespace

void Graphics::detectGraph(int& driver, int& mode) const {
  const std::string& a = machine_.adapter();
  if (a == "none") { driver = grNotDetected; mode = 0; return; }
  // Any adapter name not listed falls through to VGA.
  if (a == "ega") { driver = kEga; mode = kEgaHi; }
  else if (a == "cga") { driver = kCga; mode = kCgaHi; }
  else if (a == "hercules") { driver = kHercules; mode = kHercMono; }
  else if (a == "att400") { driver = kAtt400; mode = kAtt400Hi; }
  else if (a == "pc3270") { driver = kPc3270; mode = kPc3270Hi; }
  else { driver = kVga; mode = kVgaHi; }
}

void Graphics::initGraph(int& driver, int& mode) {
  int detected, detectedMode;
  detectGraph(detected, detectedMode);
  // With no adapter, both the caller's driver and the pending result become grNotDetected. No
  // state changes and active_ stays false.
  if (detected < 0) {
    driver = result_ = grNotDetected;
    return;
  }
  if (driver == kDetect) {
    driver = detected;
    mode = detectedMode;
  }
  const ModeInfo* info = nullptr;
  for (const ModeInfo& m : kModes)
    if (m.driver == driver && m.mode == mode) info = &m;
  // An unknown driver and mode pair leaves every earlier setting in place.
  if (!info) {
    result_ = grInvalidMode;
    return;
  }
  driver_ = driver;
  mode_ = mode;
  width_ = info->width;
  height_ = info->height;
  maxColor_ = info->maxColor;
  machine_.display().setMode(width_, height_);
  active_ = true;
  result_ = grOk;
  // Opening a mode resets colour, styles, viewport, aspect and text style to their defaults. The
  // glyph offset is not reset.
  colour_ = maxColor_;
  linePattern_ = kLinePatterns[kSolidLine];
  fillPattern_ = kSolidFill;
  fillColour_ = maxColor_;
  view_ = ViewPort{0, 0, width_ - 1, height_ - 1, true};
  xAsp_ = yAsp_ = 10000;
  font_ = kDefaultFont;
  direction_ = kHorizontal;
  textSize_ = multX_ = divX_ = multY_ = divY_ = 1;
}

// Read-and-clear: a second call right after an error returns grOk.
int Graphics::graphResult() {
  int r = result_;
  result_ = grOk;
  return r;
}

void Graphics::closeGraph() {
  if (!active_) return;
  active_ = false;
  machine_.textScreen().reset();
  machine_.enterTextMode();
}

void Graphics::changed() { machine_.display().changed(); }

// On two-colour modes any nonzero colour number shows as 15 (white). Elsewhere only the low four
// bits count, so colour 17 shows as 1.
uint8_t Graphics::shown(int colour) const {
  if (maxColor_ == 1) return colour ? 15 : 0;
  return uint8_t(colour & 15);
}

void Graphics::setColor(int colour) { colour_ = colour; }

void Graphics::setLineStyle(int style, uint16_t pattern, int) {
  // Styles 0..3 pick a preset pattern. Any other style uses the caller's own 16-bit pattern.
  linePattern_ = style >= 0 && style <= 3 ? kLinePatterns[style] : pattern;
}

void Graphics::setFillStyle(int pattern, int colour) {
  fillPattern_ = std::clamp(pattern, 0, 11);
  fillColour_ = colour;
}

void Graphics::setViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // An out-of-screen or inverted rectangle sets grError and keeps the previous viewport.
  if (x1 < 0 || y1 < 0 || x2 > getMaxX() || y2 > getMaxY() || x1 > x2 || y1 > y2) {
    result_ = grError;
    return;
  }
  view_ = ViewPort{x1, y1, x2, y2, clip};
}

void Graphics::clearViewPort() {
  Observed observed(*this, Op(DrawOp::Kind::Clear, 0));
  Framebuffer& f = machine_.display().framebuffer();
  touched_.add(view_.x1, view_.y1);
  touched_.add(view_.x2, view_.y2);
  // Clears the whole viewport rectangle to 0 whatever the clip flag says, writing rows directly
  // rather than through plot.
  for (int y = view_.y1; y <= view_.y2; ++y) std::fill(f.row(y) + view_.x1, f.row(y) + view_.x2 + 1, uint8_t(0));
  changed();
}

void Graphics::setAspectRatio(int xAsp, int yAsp) {
  xAsp_ = xAsp;
  yAsp_ = yAsp;
}

void Graphics::getAspectRatio(int& xAsp, int& yAsp) const {
  xAsp = xAsp_;
  yAsp = yAsp_;
}

bool Graphics::visible(int ax, int ay) const {
  if (ax < 0 || ay < 0 || ax >= width_ || ay >= height_) return false;
  // With clipping off, a pixel only has to be on screen, even outside the viewport.
  return !view_.clip || (ax >= view_.x1 && ax <= view_.x2 && ay >= view_.y1 && ay <= view_.y2);
}

void Graphics::plot(int ax, int ay, uint8_t shownColour) {
  if (!visible(ax, ay)) return;
  machine_.display().framebuffer().set(ax, ay, shownColour);
  if (observer_) touched_.add(ax, ay);
}

void Graphics::putPixel(int x, int y, int colour) {
  Observed observed(*this, Op(DrawOp::Kind::Pixel, colour));
  plot(x + view_.x1, y + view_.y1, shown(colour));
  changed();
}

int Graphics::getPixel(int x, int y) const {
  int ax = x + view_.x1, ay = y + view_.y1;
  // Reads any on-screen pixel, ignoring the viewport clip. On two-colour modes it reports 0 or 1,
  // undoing the 15 that shown() stored.
  if (ax < 0 || ay < 0 || ax >= width_ || ay >= height_) return 0;
  uint8_t c = machine_.display().framebuffer().at(ax, ay);
  return maxColor_ == 1 ? (c ? 1 : 0) : c;
}

void Graphics::lineAbsolute(int ax, int ay, int bx, int by, uint16_t pattern) {
  // Bresenham, the style pattern stepping once per pixel.
  int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  // Steps toward the end point one pixel per iteration, moving on x, y or both; err tracks the
  // error term of an all-octant Bresenham.
  int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int err = dx + dy;
  uint8_t c = shown(colour_);
  for (int i = 0;; ++i) {
    // The pattern bit for pixel i is 15 - (i mod 16). With dotted 0xCCCC, pixels 0 and 1 are
    // drawn, 2 and 3 skipped, and so on. Skipped pixels still advance the pattern.
    if (pattern & (0x8000 >> (i & 15))) plot(ax, ay, c);
    if (ax == bx && ay == by) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; ax += sx; }
    if (e2 <= dx) { err += dx; ay += sy; }
  }
}

void Graphics::line(int x1, int y1, int x2, int y2) {
  Observed observed(*this, Op(DrawOp::Kind::Line, colour_));
  lineAbsolute(x1 + view_.x1, y1 + view_.y1, x2 + view_.x1, y2 + view_.y1, linePattern_);
  changed();
}

void Graphics::rectangle(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

// Uses absolute coordinates, so patterns line up across separate bars. Example: ax=10 tests bit
// 0x80>>2 = 0x20 of row ay&7.
bool Graphics::fillBit(int ax, int ay) const { return kFillPatterns[fillPattern_][ay & 7] & (0x80 >> (ax & 7)); }

void Graphics::bar(int x1, int y1, int x2, int y2) {
  Observed observed(*this, Op(DrawOp::Kind::Bar, fillColour_));
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Pattern gaps are painted colour 0 rather than left untouched, so a bar fully overwrites its
  // area.
  uint8_t c = shown(fillColour_);
  for (int y = y1 + view_.y1; y <= y2 + view_.y1; ++y)
    for (int x = x1 + view_.x1; x <= x2 + view_.x1; ++x) plot(x, y, fillBit(x, y) ? c : 0);
  changed();
}

void Graphics::floodFill(int x, int y, int border) {
  Observed observed(*this, Op(DrawOp::Kind::Fill, fillColour_));
  int ax = x + view_.x1, ay = y + view_.y1;
  Framebuffer& f = machine_.display().framebuffer();
  uint8_t edge = shown(border), c = shown(fillColour_);
  // Starting on the border colour, or off screen, draws nothing and skips changed(); the observer
  // still gets after() with an empty rectangle.
  if (!visible(ax, ay) || f.at(ax, ay) == edge) return;
  // Span fill over the pixels that are not border, each visited once, so a
  // pattern that paints in the border's colour cannot run away.
  std::vector<uint8_t> seen(size_t(width_) * height_, 0);
  std::vector<std::pair<int, int>> stack{{ax, ay}};
  // A pixel is open when it is visible, not yet in a filled span, and not border. Checking seen
  // stops pixels just painted from being taken again.
  auto open = [&](int px, int py) { return visible(px, py) && !seen[size_t(py) * width_ + px] && f.at(px, py) != edge; };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (open(left - 1, sy)) --left;
    while (open(right + 1, sy)) ++right;
    // Marks the span as seen before looking at its neighbours, so later scans never push it again.
    for (int px = left; px <= right; ++px) seen[size_t(sy) * width_ + px] = 1;
    for (int px = left; px <= right; ++px) {
      if (open(px, sy - 1)) stack.push_back({px, sy - 1});
      if (open(px, sy + 1)) stack.push_back({px, sy + 1});
    }
    // Paints only after the neighbour rows are queued. Pattern gaps get colour 0, which is not the
    // border unless the border is 0.
    for (int px = left; px <= right; ++px) f.set(px, sy, fillBit(px, sy) ? c : 0);
    touched_.add(left, sy);
    touched_.add(right, sy);
  }
  changed();
}

void Graphics::setTextStyle(int font, int direction, int size) {
  // Unknown fonts fall back to the bitmap font, and unknown directions to horizontal.
  font_ = font == kSmallFont ? kSmallFont : kDefaultFont;
  direction_ = direction == kVertical ? kVertical : kHorizontal;
  textSize_ = std::clamp(size, 1, 10);
  // Also overwrites any setUserCharSize ratios with the plain size.
  multX_ = multY_ = textSize_;
  divX_ = divY_ = 1;
}

void Graphics::setUserCharSize(int multX, int divX, int multY, int divY) {
  // A size of 0 would draw nothing readable; the smallest size stands in for it.
  multX_ = std::max(multX, 1);
  divX_ = std::max(divX, 1);
  multY_ = std::max(multY, 1);
  divY_ = std::max(divY, 1);
}

// Example: multX 3, divX 2 gives 0.3 * 3 / 2 = 0.45 pixels per font unit.
double Graphics::strokeScaleX() const { return kStrokeScale * multX_ / divX_; }
double Graphics::strokeScaleY() const { return kStrokeScale * multY_ / divY_; }

int Graphics::textWidth(std::string_view pcText) const {
  // Example: "AB" at size 2 is 2 * 8 * 2 = 32 pixels.
  if (font_ == kDefaultFont) return int(pcText.size()) * 8 * textSize_;
  double w = 0;
  for (char ch : pcText) {
    const fontdata::StrokeGlyph& g = fontdata::kStrokeGlyphs[uint8_t(ch)];
    w += (g.right - g.left) * strokeScaleX();
  }
  // Sums unrounded advances and rounds once, matching how strokeText advances its pen.
  return int(std::lround(w));
}

int Graphics::textHeight(std::string_view) const {
  if (font_ == kDefaultFont) return 8 * textSize_;
  // At size 1: (9 + 18) * 0.3 = 8.1, which rounds to 8.
  return int(std::lround((kStrokeBaseline - kStrokeTop) * strokeScaleY()));
}

void Graphics::textInkRows(std::string_view pcText, int& top, int& bottom) const {
  // Sentinels left in place mark a blank text, with top above bottom.
  top = 1 << 20;
  bottom = -(1 << 20);
  if (font_ == kDefaultFont) {
    if (!pcText.empty()) top = 0, bottom = 8 * textSize_ - 1;
    return;
  }
  const double sy = strokeScaleY();
  for (char ch : pcText) {
    const fontdata::StrokeGlyph& g = fontdata::kStrokeGlyphs[uint8_t(ch)];
    for (int k = 0; k < g.count; ++k) {
      const int8_t* p = fontdata::kStrokePoints[g.first + k];
      if (p[0] == fontdata::kPenUpMarker) continue;
      // Only stroke points count, so rows are where line ends fall. Pen-up markers carry no
      // position.
      const int v = int(std::lround((p[1] - kStrokeTop) * sy));
      top = std::min(top, v);
      bottom = std::max(bottom, v);
    }
  }
}

// Example: unit -12 (capital top) at size 1 gives (-12 + 18) * 0.3 = 1.8, which rounds to row 2.
int Graphics::strokeUnitRow(int unit) const { return int(std::lround((unit - kStrokeTop) * strokeScaleY())); }

void Graphics::outTextXY(int x, int y, std::string_view pcText) {
  DrawOp op = Op(DrawOp::Kind::Text, colour_, x + view_.x1, y + view_.y1);
  op.text = pcText;
  op.font = font_;
  op.direction = direction_;
  Observed observed(*this, op);
  // Traces the position the text was given, not including the glyph offset, so traced positions
  // stay put when letters are shifted.
  machine_.trace().text(x + view_.x1, y + view_.y1, colour_, cp437ToUtf8(pcText));
  if (font_ == kDefaultFont) bitmapText(x, y, pcText);
  else strokeText(x, y, pcText);
  changed();
}

void Graphics::bitmapText(int x, int y, std::string_view pcText) {
  const int s = textSize_, cell = 8 * s;
  const int ax = x + view_.x1 + glyphDx_, ay = y + view_.y1 + glyphDy_;
  uint8_t c = shown(colour_);
  for (size_t i = 0; i < pcText.size(); ++i) {
    const uint8_t* glyph = fontdata::kBitmap8x8[uint8_t(pcText[i])];
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        if (!(glyph[gy] & (0x80 >> gx))) continue;
        for (int dy = 0; dy < s; ++dy)
          for (int dx = 0; dx < s; ++dx) {
            // In vertical text, glyph rows become x offsets and glyph columns run upward from ay,
            // so characters follow each other up the screen.
            if (direction_ == kHorizontal) plot(ax + int(i) * cell + gx * s + dx, ay + gy * s + dy, c);
            else plot(ax + gy * s + dy, ay - int(i) * cell - gx * s - dx, c);
          }
      }
  }
}

void Graphics::strokeText(int x, int y, std::string_view pcText) {
  const double sx = strokeScaleX(), sy = strokeScaleY();
  const int ax = x + view_.x1 + glyphDx_, ay = y + view_.y1 + glyphDy_;
  double pen = 0;  // along the reading direction, in pixels
  for (char ch : pcText) {
    const fontdata::StrokeGlyph& g = fontdata::kStrokeGlyphs[uint8_t(ch)];
    bool drawing = false;
    int lastX = 0, lastY = 0;
    for (int k = 0; k < g.count; ++k) {
      const int8_t* p = fontdata::kStrokePoints[g.first + k];
      if (p[0] == fontdata::kPenUpMarker) {
        drawing = false;
        continue;
      }
      // Glyph x is measured from the glyph's left edge. pen carries unrounded advances so rounding
      // does not accumulate.
      int u = int(std::lround(pen + (p[0] - g.left) * sx));  // along the text
      int v = int(std::lround((p[1] - kStrokeTop) * sy));    // down from the top of the cell
      int px = direction_ == kHorizontal ? ax + u : ax + v;
      int py = direction_ == kHorizontal ? ay + v : ay - u;
      // The first point after a pen-up only sets the start; segments are always solid, whatever
      // the line style.
      if (drawing) lineAbsolute(lastX, lastY, px, py, kLinePatterns[kSolidLine]);
      lastX = px;
      lastY = py;
      drawing = true;
    }
    pen += (g.right - g.left) * sx;
  }
}

long Graphics::imageSize(int x1, int y1, int x2, int y2) const {
  long w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
  long planes = maxColor_ == 15 ? 4 : 1;
  // 6 header bytes plus bytes per row, rounded up to whole bytes, times planes and rows. Example:
  // 10 x 2 on a 16-colour mode gives 6 + 2 * 4 * 2 = 22.
  return 6 + (w + 7) / 8 * planes * h;
}

Image Graphics::getImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Image img;
  img.width = x2 - x1 + 1;
  img.height = y2 - y1 + 1;
  img.pixels.assign(size_t(img.width) * img.height, 0);
  // Reports absolute corners after normalising, before copying.
  if (observer_) observer_->imageTaken(x1 + view_.x1, y1 + view_.y1, x2 + view_.x1, y2 + view_.y1);
  const Framebuffer& f = machine_.display().framebuffer();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      int ax = x1 + view_.x1 + x, ay = y1 + view_.y1 + y;
      // Off-screen parts stay 0; the viewport clip is not applied.
      if (ax >= 0 && ay >= 0 && ax < width_ && ay < height_) img.pixels[size_t(y) * img.width + x] = f.at(ax, ay);
    }
  return img;
}

void Graphics::putImage(int x, int y, const Image& image) {
  Observed observed(*this, Op(DrawOp::Kind::Image, 0, x + view_.x1, y + view_.y1));
  Framebuffer& f = machine_.display().framebuffer();
  // The reported rectangle is clamped to the screen. Writes below ignore the viewport clip and
  // skip only off-screen pixels.
  touched_.add(std::max(x + view_.x1, 0), std::max(y + view_.y1, 0));
  touched_.add(std::min(x + view_.x1 + image.width - 1, width_ - 1), std::min(y + view_.y1 + image.height - 1, height_ - 1));
  for (int iy = 0; iy < image.height; ++iy)
    for (int ix = 0; ix < image.width; ++ix) {
      int ax = x + view_.x1 + ix, ay = y + view_.y1 + iy;
      if (ax >= 0 && ay >= 0 && ax < width_ && ay < height_) f.set(ax, ay, image.pixels[size_t(iy) * image.width + ix]);
    }
  changed();
}

}  // namespace platform::graph
