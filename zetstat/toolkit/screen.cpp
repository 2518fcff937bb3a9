/*
 * Drives the graphics library for the whole screen. InitScreen opens graphics, sizes lines and
 * menu slots from the detected resolution, and fills every world and window slot with the full
 * screen. Drawing then maps a world (user coordinates) onto a window (8-pixel columns, pixel
 * rows): UseWindow derives the factors ax, bx, ay and by from the world current at that moment, so
 * UseWorld must come before UseWindow for a new pairing to apply. WorldX and WorldY apply those
 * factors, and ClipToWindow trims lines to the current window; pixelMode skips the mapping and
 * takes coordinates as pixels.
 */
#include "zetstat/toolkit/screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/exit_codes.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/fixed_texts.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/random.h"
#include "zetstat/toolkit/text_fit.h"

namespace zetstat {

namespace graph = platform::graph;

ScreenState Screen;
int16_t GraphicsSetting = 0;

namespace {

// These are the highest slots set so far. UseWorld and UseWindow refuse any slot above them, and
// InitScreen puts both back to 1.
int16_t highestWorld = 1, highestWindow = 1;
// These are copies of the slots last selected. A later SetWorld or SetWindow on the same slot
// changes them only once that slot is used again.
WorldRect currentWorld{0, 0, 639, 479};
WindowRect currentWindow{0, 0, 79, 479};


// Clamps to ±32767 before truncating toward zero, so the 16-bit cast cannot wrap: 40000.7 gives
// 32767 and -2.9 gives -2.
int16_t limitToPixels(Real v) { return int16_t(std::trunc(std::clamp(v, -32767.0, 32767.0))); }

// A column is 8 pixels wide: column 2 spans pixels 16 .. 23, so the right edge adds 7.
int16_t left() { return int16_t(currentWindow.col1 * 8); }
int16_t right() { return int16_t(currentWindow.col2 * 8 + 7); }

// A moved end's other coordinate, from the first end, limited to 16 bits.
int16_t across(int16_t from, Real offset) {
  return limitToPixels(from + std::trunc(std::clamp(offset, -32767.0, 32767.0)));
}

}  // namespace

void ComputeScreenMetrics() {
  // Rounds maxY / 25 to the nearest pixel: maxY 479 gives 19.16 + 0.5, truncated to 19. The
  // columns split into five menu slots: 16 columns each for maxColumn 79.
  Screen.lineHeight = int16_t(std::trunc(Screen.maxY / 25.0 + 0.5));
  Screen.barSlotWidth = int16_t((Screen.maxColumn + 1) / 5);
}

void GraphicsError(int, int code) {
  // The first argument plays no part. Only codes -11 .. -1 close graphics, print the code and its
  // text on row 24 of the text screen, and end the program; any other code returns at once.
  if (code > -1 || code < -11) return;
  Gfx().closeGraph();
  Screen.graphicsActive = false;
  platform::TextScreen& text = TheMachine().textScreen();
  text.gotoXY(1, 24);
  text.clrEol();
  text.write("  Error # " + std::to_string(code) + GraphicsErrorText(code));
  TheMachine().exit(platform::kExitSuccess);
}

void OpenGraphics() {
  graph::Graphics& g = Gfx();
  int driver, mode;
  g.detectGraph(driver, mode);
  // The program ends when detection fails or reports either of these two drivers.
  if (driver < 0) TheMachine().exit(platform::kExitSuccess);
  if (driver == graph::kAtt400 || driver == graph::kPc3270) TheMachine().exit(platform::kExitSuccess);
  // GraphicsSetting 2 forces the CGA high-resolution mode. Any other value leaves initGraph to
  // detect the driver and mode itself.
  if (GraphicsSetting == 2) {
    driver = graph::kCga;
    mode = graph::kCgaHi;
  } else {
    driver = graph::kDetect;
  }
  g.initGraph(driver, mode);
  g.graphResult();
  Screen.graphDriver = int16_t(driver);
  Screen.graphMode = int16_t(mode);
  SetDrawColor(g.getMaxColor());
  Randomize();
  Screen.graphicsActive = true;
  Screen.maxX = int16_t(g.getMaxX());
  Screen.maxY = int16_t(g.getMaxY());
  Screen.drawColor = int16_t(g.getMaxColor());
  // Hercules gets columns 0 .. 89; every other driver gets 0 .. 79.
  Screen.maxColumn = Screen.graphDriver == graph::kHercules ? 89 : 79;
  // Each of the three listed drivers gets a fixed aspect ratio in the library and a factor of its
  // own in Screen. Any other driver keeps the library's ratio and a factor of 1.0.
  switch (Screen.graphDriver) {
    case graph::kHercules: g.setAspectRatio(6500, 10000); Screen.aspectFactor = 0.66; break;
    case graph::kEga: g.setAspectRatio(7450, 10000); Screen.aspectFactor = 0.8; break;
    case graph::kCga: g.setAspectRatio(4500, 10000); Screen.aspectFactor = 0.44; break;
    default: Screen.aspectFactor = 1.0; break;
  }
}

void InitScreen() {
  Screen.graphicsActive = false;
  OpenGraphics();
  // The metrics read maxY and maxColumn, which OpenGraphics has just set, so this order matters.
  ComputeScreenMetrics();
  graph::Graphics& g = Gfx();
  g.setLineStyle(graph::kSolidLine, 0, 1);
  g.setViewPort(0, 0, Screen.maxX, Screen.maxY, true);
  // Slots count from 1. Each world starts as the full pixel extent and each window as the full
  // screen. With maxX 639, maxY 479 and 80 columns, slot 1 maps one unit to one pixel: ax = 639 /
  // 639 and ay = 479 / 479.
  for (int i = 1; i <= kWorldSlots; ++i) Screen.world[i] = WorldRect{0, 0, Real(Screen.maxX), Real(Screen.maxY)};
  highestWorld = 1;
  for (int i = 1; i <= kWindowSlots; ++i) Screen.window[i] = WindowRect{0, 0, Screen.maxColumn, Screen.maxY};
  ReleaseAllAreas();
  highestWindow = 1;
  UseWorld(WorldSlot::Panel);  // the first slots of each kind
  UseWindow(WindowSlot::MenuBarData);
  Screen.clippingOn = true;
  Screen.pixelMode = false;
}

void CloseGraphics() {
  Gfx().closeGraph();
  Screen.graphicsActive = false;
}

// Drivers other than CGA cap the colour at the highest the library reports. The result is kept in
// Screen.drawColor for point drawing.
void SetDrawColor(int colour) {
  // Two colours: every colour shows white but the background, which erases.
  if (Screen.graphDriver == graph::kCga) colour = colour == 0 ? 0 : 15;
  else colour = std::min(colour, Gfx().getMaxColor());
  Screen.drawColor = int16_t(colour);
  Gfx().setColor(colour);
}

void ClearScreen() { Gfx().clearViewPort(); }

void SetWorld(WorldSlot world, Real x1, Real y1, Real x2, Real y2) {
  const int slot = int(world);
  // Refuses slots outside 1 .. kWorldSlots and extents with equal x or equal y before any change,
  // leaving the slot as it was. An extent of zero width or height would divide by zero in
  // UseWindow.
  if (slot < 1 || slot > kWorldSlots) return GraphicsError(1, -11);
  if (x1 == x2 || y1 == y2) return GraphicsError(1, -12);
  Screen.world[slot] = WorldRect{x1, y1, x2, y2};
  // Raising highestWorld is what makes this slot selectable by UseWorld.
  highestWorld = std::max<int16_t>(highestWorld, int16_t(slot));
}

void SetWorld(WorldSlot slot, const WorldRect& extent) { SetWorld(slot, extent.x1, extent.y1, extent.x2, extent.y2); }

void UseWorld(WorldSlot world) {
  const int slot = int(world);
  if (slot < 1 || slot > highestWorld) return GraphicsError(2, -11);
  Screen.currentWorldSlot = int16_t(slot);
  currentWorld = Screen.world[slot];
}

void SetWindow(WindowSlot window, int col1, int row1, int col2, int row2) {
  const int slot = int(window);
  if (slot < 1 || slot > kWindowSlots) return GraphicsError(3, -11);
  // The rectangle must be ordered and lie within columns 0 .. maxColumn and rows 0 .. maxY;
  // otherwise the slot stays as it was.
  if (col1 > col2 || row1 > row2 || col1 < 0 || col2 > Screen.maxColumn || row1 < 0 || row2 > Screen.maxY)
    return GraphicsError(3, -12);
  Screen.window[slot] = WindowRect{col1, row1, col2, row2};
  highestWindow = std::max<int16_t>(highestWindow, int16_t(slot));
}

void SetWindow(WindowSlot slot, const WindowRect& rect) { SetWindow(slot, rect.col1, rect.row1, rect.col2, rect.row2); }

void UseWindow(WindowSlot window) {
  const int slot = int(window);
  if (slot < 1 || slot > highestWindow) return GraphicsError(4, -11);
  Screen.currentWindowSlot = int16_t(slot);
  currentWindow = Screen.window[slot];
  const WorldRect& w = currentWorld;
  const WindowRect& r = currentWindow;
  // The factors map the current world onto the window. A world 0 .. 240 across columns 0 .. 79
  // gives ax = 639 / 240 ≈ 2.66 pixels per unit and bx = 0. A world whose y1 exceeds its y2 gives
  // a negative ay, so its y axis runs upward.
  Screen.ax = ((r.col2 - r.col1) * 8 + 7) / (w.x2 - w.x1);
  Screen.bx = r.col1 * 8 - w.x1 * Screen.ax;
  Screen.ay = (r.row2 - r.row1) / (w.y2 - w.y1);
  Screen.by = r.row1 - w.y1 * Screen.ay;
}

void ClearWindow(WindowSlot window) {
  const int slot = int(window);
  graph::Graphics& g = Gfx();
  // The viewport is saved and restored, so clearing a slot leaves the library's drawing area as it
  // was. The slot cleared need not be the current one.
  graph::ViewPort saved = g.getViewSettings();
  const WindowRect& r = Screen.window[slot];
  g.setViewPort(r.col1 * 8, r.row1, r.col2 * 8 + 7, r.row2, true);
  g.clearViewPort();
  g.setViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
}

void FrameWindow() {
  // The frame is drawn in pixels on the window's outer bounds with clipping off, and both flags
  // are restored afterwards.
  bool savedPixel = Screen.pixelMode, savedClip = Screen.clippingOn;
  Screen.pixelMode = true;
  Screen.clippingOn = false;
  Gfx().setLineStyle(graph::kSolidLine, 0, 1);
  Gfx().rectangle(left(), currentWindow.row1, right(), currentWindow.row2);
  Screen.pixelMode = savedPixel;
  Screen.clippingOn = savedClip;
}

int16_t WorldX(Real x) { return limitToPixels(Screen.ax * x + Screen.bx); }
int16_t WorldY(Real y) { return limitToPixels(Screen.ay * y + Screen.by); }

bool ClipToWindow(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  // With clipping off every line is drawn as given.
  if (!Screen.clippingOn) return true;
  const int16_t xl = left(), xr = right(), yt = currentWindow.row1, yb = currentWindow.row2;
  auto inside = [&](int16_t x, int16_t y) { return x >= xl && x <= xr && y >= yt && y <= yb; };
  if (inside(x1, y1) && inside(x2, y2)) return true;
  // Horizontal pass: ends beyond the left or right bound move onto it, their y
  // following the line as seen from the first end.
  if (x1 != x2) {
    const int16_t fx = x1, fy = y1;
    const bool flat = y1 == y2;
    // The slope is taken once from the ends as they were, so each moved end stays on the original
    // line. From (0,0) to (100,50) with xr 79, the second end becomes (79,39): 79 × 0.5 truncated.
    const Real slope = Real(y2 - y1) / Real(x2 - x1);
    auto move = [&](int16_t& x, int16_t& y) {
      int16_t edge = x < xl ? xl : x > xr ? xr : x;
      if (edge == x) return;
      if (!flat) y = across(fy, (edge - fx) * slope);
      x = edge;
    };
    move(x1, y1);
    move(x2, y2);
  }
  // Vertical pass on the result, the same way.
  if (y1 != y2) {
    const int16_t fx = x1, fy = y1;
    const bool upright = x1 == x2;
    const Real slope = Real(x2 - x1) / Real(y2 - y1);
    auto move = [&](int16_t& x, int16_t& y) {
      int16_t edge = y < yt ? yt : y > yb ? yb : y;
      if (edge == y) return;
      if (!upright) x = across(fx, (edge - fy) * slope);
      y = edge;
    };
    move(x1, y1);
    move(x2, y2);
  }
  // The line is drawn only when both ends lie within the window after the two passes.
  return inside(x1, y1) && inside(x2, y2);
}

void DrawWorldPoint(Real x, Real y) {
  // In pixel mode the coordinates are already pixels, truncated, and neither mapping nor clipping
  // applies.
  if (Screen.pixelMode) return Gfx().putPixel(int(std::trunc(x)), int(std::trunc(y)), Screen.drawColor);
  int16_t px = WorldX(x), py = WorldY(y);
  if (Screen.clippingOn && !(px >= left() && px <= right() && py >= currentWindow.row1 && py <= currentWindow.row2)) return;
  Gfx().putPixel(px, py, Screen.drawColor);
}

void DrawWorldLine(Real x1, Real y1, Real x2, Real y2, int lineStyle) {
  graph::Graphics& g = Gfx();
  if (Screen.pixelMode) {
    g.setLineStyle(lineStyle, 0, 1);
    g.line(int(std::trunc(x1)), int(std::trunc(y1)), int(std::trunc(x2)), int(std::trunc(y2)));
    return;
  }
  int16_t px1 = WorldX(x1), py1 = WorldY(y1), px2 = WorldX(x2), py2 = WorldY(y2);
  // Clipping comes before the style is set, so a line that is refused leaves the line style
  // untouched.
  if (!ClipToWindow(px1, py1, px2, py2)) return;
  g.setLineStyle(lineStyle, 0, 1);
  g.line(px1, py1, px2, py2);
}

void DrawScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int lineStyle) {
  // Clips against the current window even though the drawing runs in pixel mode. DrawWorldLine
  // then takes the already whole coordinates as pixels.
  if (!ClipToWindow(x1, y1, x2, y2)) return;
  bool saved = Screen.pixelMode;
  Screen.pixelMode = true;
  DrawWorldLine(x1, y1, x2, y2, lineStyle);
  Screen.pixelMode = saved;
}

// The four sides are drawn in world units, each clipped on its own.
void DrawWorldBox(Real x1, Real y1, Real x2, Real y2, int lineStyle) {
  DrawWorldLine(x1, y1, x2, y1, lineStyle);
  DrawWorldLine(x2, y1, x2, y2, lineStyle);
  DrawWorldLine(x1, y1, x1, y2, lineStyle);
  DrawWorldLine(x1, y2, x2, y2, lineStyle);
}

namespace {
// Sets the text style of a world text and returns its pixel position.
void StyleWorldText(Real x, Real y, int font, int direction, Real width, Real height, int& px, int& py) {
  graph::Graphics& g = Gfx();
  // Character sizes come from the world-to-pixel factors, so a text sized in world units scales
  // with the window. setUserCharSize gets an eighth of those pixel sizes, rounded.
  int pw = int(std::trunc(Screen.ax * width)), ph = int(std::trunc(Screen.ay * height));
  g.setTextStyle(font, direction, 1);
  // Worlds with an upward y axis give negative heights; the size is their magnitude.
  g.setUserCharSize(int(std::lround(std::abs(pw) / 8.0)), 1, int(std::lround(std::abs(ph) / 8.0)), 1);
  px = Screen.pixelMode ? int(std::trunc(x)) : WorldX(x);
  py = Screen.pixelMode ? int(std::trunc(y)) : WorldY(y);
}
}  // namespace

void DrawWorldText(Real x, Real y, const std::string& text, int font, int direction, Real width, Real height) {
  int px, py;
  StyleWorldText(x, y, font, direction, width, height, px, py);
  // Small horizontal text goes through DrawTextInWindow. Other fonts or directions go straight to
  // the library at the mapped point.
  if (font == kFontSmall && direction == kHorizontal) DrawTextInWindow(px, py, text);
  else Gfx().outTextXY(px, py, text);
}

void DrawWorldTextInBand(Real x, Real y, const std::string& text, int font, int direction, Real width, Real height,
                         Real bandTop, Real bandBottom) {
  int px, py;
  StyleWorldText(x, y, font, direction, width, height, px, py);
  if (font == kFontSmall && direction == kHorizontal) {
    // The band is mapped to pixel rows and kept one row inside the window's top and bottom bounds.
    // The text is fitted with right() - 1 as its limit.
    const int top = std::max<int>(WorldY(bandTop), currentWindow.row1 + 1);
    const int bottom = std::min<int>(WorldY(bandBottom) - 1, currentWindow.row2 - 1);
    FitTextWidth(text, px, right() - 1);
    DrawTextInRows(px, py, text, top, bottom);
  } else {
    Gfx().outTextXY(px, py, text);
  }
}

// Draws straight in pixels, with neither mapping nor clipping.
void DrawHLine(int16_t x1, int16_t x2, int16_t y) { Gfx().line(x1, y, x2, y); }

namespace {
// Draws pixel lines around (x, y) mapped to pixels, unclipped, in solid style.
template <typename Lines>
void drawMarker(Real x, Real y, Lines lines) {
  // The world point is mapped once, and the marker's lines are drawn as pixel offsets around it,
  // so markers keep their size at any world scale.
  int16_t px = WorldX(x), py = WorldY(y);
  bool saved = Screen.pixelMode;
  Screen.pixelMode = true;
  lines(Real(px), Real(py));
  Screen.pixelMode = saved;
}
}  // namespace

// A triangle pointing right: a 7-pixel upright base at the point, and a tip 8 pixels to its right.
void DrawMarkRight(Real x, Real y) {
  drawMarker(x, y, [](Real px, Real py) {
    DrawWorldLine(px, py - 3, px, py + 3, 0);
    DrawWorldLine(px, py + 3, px + 8, py, 0);
    DrawWorldLine(px + 8, py, px, py - 3, 0);
  });
}

// A triangle pointing up: a 7-pixel flat base at the point, and a tip 8 rows above it.
void DrawMarkUp(Real x, Real y) {
  drawMarker(x, y, [](Real px, Real py) {
    DrawWorldLine(px - 3, py, px + 3, py, 0);
    DrawWorldLine(px + 3, py, px, py - 8, 0);
    DrawWorldLine(px, py - 8, px - 3, py, 0);
  });
}

// Unlike the triangles, these lines are clipped to the current window, and the colour stays set
// afterwards. With s = 2, the cross reaches 4 pixels each way and the diagonals 2 pixels each way.
void DrawMarkStar(Real x, Real y, int s, int colour) {
  SetDrawColor(colour);
  DrawWorldPoint(x, y);
  int16_t px = WorldX(x), py = WorldY(y);
  auto l = [](int a, int b, int c, int d) { DrawScreenLine(int16_t(a), int16_t(b), int16_t(c), int16_t(d), 0); };
  l(px, py + 2 * s, px, py - 2 * s);
  l(px - 2 * s, py, px + 2 * s, py);
  l(px + s, py + s, px - s, py - s);
  l(px - s, py + s, px + s, py - s);
}

}  // namespace zetstat
