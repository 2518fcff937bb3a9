// A small graphics library with the operations of the PC graphics interface
// that zetstat was written against: adapter detection and modes, colours, line
// styles, fill patterns, a viewport with clipping, lines, rectangles, bars,
// flood fill, pixels, text in the 8 x 8 bitmap font and the stroked font, and
// saving and putting back rectangles of the screen. It draws into the
// machine's framebuffer; coordinates are relative to the viewport.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Machine;

namespace graph {

// Driver numbers and results as the programs of the time knew them.
inline constexpr int kDetect = 0, kCga = 1, kEga = 3, kHercules = 7, kAtt400 = 8, kVga = 9, kPc3270 = 10;
inline constexpr int kCgaHi = 4, kEgaHi = 1, kHercMono = 0, kVgaHi = 2, kAtt400Hi = 5, kPc3270Hi = 0;
inline constexpr int grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grInvalidMode = -10, grError = -11;

inline constexpr int kDefaultFont = 0, kSmallFont = 2;
inline constexpr int kHorizontal = 0, kVertical = 1;
inline constexpr int kSolidLine = 0, kDottedLine = 1, kCenterLine = 2, kDashedLine = 3;
inline constexpr int kEmptyFill = 0, kSolidFill = 1;  // 2 .. 11: lines, slashes, hatches, dots

struct ViewPort {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool clip = true;
};

// A saved rectangle of pixels.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// One drawing operation, as an observer sees it.
struct DrawOp {
  enum class Kind { Pixel, Line, Bar, Fill, Text, Clear, Image };
  Kind kind = Kind::Pixel;
  int colour = 0;             // the colour number it draws with
  std::string_view text;      // Text: the PC characters
  int font = kDefaultFont, direction = kHorizontal;
  int x = 0, y = 0;           // Text, Image: the absolute position it was given
};

// A rectangle of absolute pixels; empty when x1 > x2.
struct PixelRect {
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
  bool empty() const { return x1 > x2 || y1 > y2; }
  void add(int x, int y);
};

// Watches what each operation does to the framebuffer: `before` and `after`
// bracket every operation that can change pixels (`touched` holds every
// pixel it may have written), and `imageTaken` reports each rectangle saved
// with getImage (absolute pixels). Layout tests use it to tell which element
// every pixel on the screen belongs to.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void before(const DrawOp& op) = 0;
  virtual void after(const DrawOp& op, const PixelRect& touched) = 0;
  virtual void imageTaken(int ax1, int ay1, int ax2, int ay2) = 0;
};

class Graphics {
 public:
  explicit Graphics(Machine& machine) : machine_(machine) {}

  // The adapter of the machine (the --adapter option); driver kDetect... or
  // grNotDetected when there is none.
  void detectGraph(int& driver, int& mode) const;
  // Opens a mode: driver kDetect opens the detected adapter's best mode.
  void initGraph(int& driver, int& mode);
  // The result of the last operation that can fail; reading it resets it.
  int graphResult();
  // Back to the text screen.
  void closeGraph();
  bool active() const { return active_; }
  int driver() const { return driver_; }

  int getMaxX() const { return width_ - 1; }
  int getMaxY() const { return height_ - 1; }
  int getMaxColor() const { return maxColor_; }

  void setColor(int colour);
  int getColor() const { return colour_; }
  void setLineStyle(int style, uint16_t pattern, int thickness);
  void setFillStyle(int pattern, int colour);
  void setViewPort(int x1, int y1, int x2, int y2, bool clip);
  ViewPort getViewSettings() const { return view_; }
  void clearViewPort();
  void setAspectRatio(int xAsp, int yAsp);
  void getAspectRatio(int& xAsp, int& yAsp) const;

  void putPixel(int x, int y, int colour);
  int getPixel(int x, int y) const;
  void line(int x1, int y1, int x2, int y2);
  void rectangle(int x1, int y1, int x2, int y2);
  // A filled rectangle in the fill style, without outline.
  void bar(int x1, int y1, int x2, int y2);
  // Fills the area around (x, y) up to pixels of the border colour.
  void floodFill(int x, int y, int border);

  // Text: font kDefaultFont (8 x 8 bitmap, `size` times) or kSmallFont (stroked);
  // direction kHorizontal or kVertical (reading upwards).
  void setTextStyle(int font, int direction, int size);
  // The stroked font's size per axis: multX / divX and multY / divY.
  void setUserCharSize(int multX, int divX, int multY, int divY);
  // Where the letters of the following texts stand from the position each
  // text is given (which stays the text's position, as traced): a program
  // that fits its letters into a cell moves them without moving the text.
  void setGlyphOffset(int dx, int dy) { glyphDx_ = dx, glyphDy_ = dy; }
  void getUserCharSize(int& multX, int& divX, int& multY, int& divY) const {
    multX = multX_, divX = divX_, multY = multY_, divY = divY_;
  }
  // Writes PC characters with their top-left corner (horizontal) or bottom-left
  // corner (vertical) at (x, y).
  void outTextXY(int x, int y, std::string_view pcText);
  int textWidth(std::string_view pcText) const;
  int textHeight(std::string_view pcText) const;
  // The rows a horizontal text inks, relative to the y it is drawn at, in the
  // current style: top and bottom inclusive (top > bottom for blank text).
  void textInkRows(std::string_view pcText, int& top, int& bottom) const;
  // The row, relative to a text's y, of a height in the stroked font's own
  // units (capitals reach from -12 to the baseline at 9, descenders to 16).
  int strokeUnitRow(int unit) const;

  // The bytes an image of this rectangle takes in the adapter's own format.
  long imageSize(int x1, int y1, int x2, int y2) const;
  Image getImage(int x1, int y1, int x2, int y2) const;
  // Puts an image back, replacing the pixels under it.
  void putImage(int x, int y, const Image& image);

  // At most one observer; nullptr removes it.
  void setObserver(DrawObserver* observer) { observer_ = observer; }

 private:
  class Observed;
  uint8_t shown(int colour) const;  // the framebuffer colour of a colour number
  bool visible(int ax, int ay) const;  // absolute pixel, inside screen and clip
  void plot(int ax, int ay, uint8_t shownColour);
  void lineAbsolute(int ax, int ay, int bx, int by, uint16_t pattern);
  bool fillBit(int ax, int ay) const;
  void strokeText(int x, int y, std::string_view pcText);
  void bitmapText(int x, int y, std::string_view pcText);
  double strokeScaleX() const;
  double strokeScaleY() const;
  void changed();

  Machine& machine_;
  DrawObserver* observer_ = nullptr;
  PixelRect touched_;  // what the observed operation wrote so far
  bool active_ = false;
  int driver_ = 0, mode_ = 0;
  int result_ = grOk;
  int width_ = 640, height_ = 480, maxColor_ = 15;
  int colour_ = 15;
  uint16_t linePattern_ = 0xFFFF;
  int fillPattern_ = kSolidFill, fillColour_ = 15;
  ViewPort view_{0, 0, 639, 479, true};
  int xAsp_ = 10000, yAsp_ = 10000;
  int font_ = kDefaultFont, direction_ = kHorizontal, textSize_ = 1;
  int multX_ = 1, divX_ = 1, multY_ = 1, divY_ = 1;
  int glyphDx_ = 0, glyphDy_ = 0;
};

}  // namespace graph
}  // namespace platform
