// Watches zetstat draw and tells what a user would see wrong with the screen:
// an element partly erased by a later drawing (a text or line cut, or the rest
// of a cleared text left behind), a text over another text, a line or a chart,
// a text outside its window or off the screen.
//
// Every pixel on the screen is attributed to the drawing operation that last
// lit it. An element that still shows but has lost some of its pixels to the
// background is cut (or, when it was being cleared, left behind); pixels under
// a pop-up whose area was saved count as hidden, and come back to their owner
// when the area is put back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat::testing {

class LayoutCheck : public platform::graph::DrawObserver {
 public:
  // Watches the graphics of the machine set with SetMachine.
  LayoutCheck();
  ~LayoutCheck() override;
  LayoutCheck(const LayoutCheck&) = delete;
  LayoutCheck& operator=(const LayoutCheck&) = delete;

  // What is wrong with the screen as it stands now, one line a fault.
  std::vector<std::string> faults() const;

  // A text still showing, with the pixels its letters take.
  struct ShownText {
    std::string text;  // UTF-8
    bool horizontal = true;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  // The texts on the screen as it stands now, in the order they were drawn.
  std::vector<ShownText> shownTexts() const;
  // The filled bars drawn, in order, as the pixel rectangles they cover.
  std::vector<platform::graph::PixelRect> bars() const;

  void before(const platform::graph::DrawOp& op) override;
  void after(const platform::graph::DrawOp& op, const platform::graph::PixelRect& touched) override;
  void imageTaken(int ax1, int ay1, int ax2, int ay2) override;

 private:
  struct Box {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
    bool empty() const { return x1 > x2; }
    void add(int x, int y);
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  };
  struct Element {
    platform::graph::DrawOp::Kind kind = platform::graph::DrawOp::Kind::Pixel;
    std::string text;    // UTF-8, for texts
    bool horizontal = true;
    int x = 0, y = 0;    // where a text was drawn
    int width = 0;       // a horizontal text's advance in pixels
    WindowRect window{};  // the window current when it was drawn
    int owned = 0;            // pixels it still lights
    std::vector<int> pixels;  // every pixel it lit
    Box ink;
    platform::graph::PixelRect area;  // what a bar covers
  };
  struct SavedArea {
    Box rect;
    std::vector<int32_t> owners;
    bool restored = false;
  };

  void resetIfResized();
  int at(int x, int y) const { return y * width_ + x; }
  bool underSavedArea(int x, int y) const;
  Box textBox(const Element& e) const;
  std::string describe(int element) const;

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> shadow_;   // the framebuffer as last seen
  std::vector<int32_t> owner_;    // element owning each lit pixel, or -1
  std::vector<bool> underBar_;    // a dark pixel of a bar's or fill's pattern
  std::vector<Element> elements_;
  std::vector<SavedArea> saved_;
  int current_ = -1;
};

}  // namespace zetstat::testing
