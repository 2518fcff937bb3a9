/*
 * Records every drawing operation as an element and tells which element owns each lit pixel. The
 * graphics observer calls before() and after() around each operation, and imageTaken() when an
 * area is saved. after() compares the touched rectangle with a shadow copy of the framebuffer. It
 * gives each changed pixel to the current element, or back to the owners snapshotted for a saved
 * area when an image restores that area. faults() then reads the final ownership: elements whose
 * lit pixels went dark, texts whose ink box holds other owners' pixels, and texts outside their
 * window or the screen. A change of screen size discards everything recorded.
 */
#include "layout_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat::testing {

using platform::graph::DrawOp;

namespace {

const platform::Framebuffer& Picture() { return TheMachine().display().framebuffer(); }

// The elements whose cutting a user notices: texts and lines.
bool Draws(DrawOp::Kind kind) { return kind == DrawOp::Kind::Text || kind == DrawOp::Kind::Line; }

}  // namespace

// A fresh Box is inverted (huge minimum, negative maximum), so the first add sets both corners:
// add(3,5) on a fresh box gives (3,5)-(3,5), and empty() holds until then.
void LayoutCheck::Box::add(int x, int y) {
  x1 = std::min(x1, x);
  y1 = std::min(y1, y);
  x2 = std::max(x2, x);
  y2 = std::max(y2, y);
}

LayoutCheck::LayoutCheck() { Gfx().setObserver(this); }

LayoutCheck::~LayoutCheck() { Gfx().setObserver(nullptr); }

// The shadow is seeded from the pixels already shown, so the next after() sees only new changes;
// those earlier pixels stay at owner -1 and are described as of unknown origin.
void LayoutCheck::resetIfResized() {
  const platform::Framebuffer& f = Picture();
  if (f.width() == width_ && f.height() == height_) return;
  width_ = f.width();
  height_ = f.height();
  shadow_.assign(f.pixels().begin(), f.pixels().end());
  owner_.assign(shadow_.size(), -1);
  underBar_.assign(shadow_.size(), false);
  elements_.clear();
  saved_.clear();
}

// The new element stays current until after() resets current_. The window is captured here because
// the current window slot can change later. Non-text elements keep only their kind and window.
void LayoutCheck::before(const DrawOp& op) {
  resetIfResized();
  Element e;
  e.kind = op.kind;
  if (op.kind == DrawOp::Kind::Text) {
    e.text = platform::cp437ToUtf8(op.text);
    e.horizontal = op.direction == platform::graph::kHorizontal;
    e.x = op.x;
    e.y = op.y;
    e.width = Gfx().textWidth(op.text);
  }
  e.window = Screen.window[Screen.currentWindowSlot];
  elements_.push_back(std::move(e));
  current_ = int(elements_.size()) - 1;
}

// An area stops hiding pixels once it has been put back.
bool LayoutCheck::underSavedArea(int x, int y) const {
  for (const SavedArea& s : saved_)
    if (!s.restored && s.rect.contains(x, y)) return true;
  return false;
}

// The rectangle is clamped to the screen before snapshotting, row by row, so that after() can
// index owners as (y-y1)*width+(x-x1). For example, (-2,0)-(3,1) becomes (0,0)-(3,1) and stores 8
// owners.
void LayoutCheck::imageTaken(int ax1, int ay1, int ax2, int ay2) {
  resetIfResized();
  SavedArea s;
  s.rect.add(std::max(ax1, 0), std::max(ay1, 0));
  s.rect.add(std::min(ax2, width_ - 1), std::min(ay2, height_ - 1));
  for (int y = s.rect.y1; y <= s.rect.y2; ++y)
    for (int x = s.rect.x1; x <= s.rect.x2; ++x) s.owners.push_back(owner_[at(x, y)]);
  saved_.push_back(std::move(s));
}

void LayoutCheck::after(const DrawOp& op, const platform::graph::PixelRect& touched) {
  const platform::Framebuffer& f = Picture();
  // A resize between before() and after() drops this operation's pixels along with all other
  // state.
  if (f.width() != width_ || f.height() != height_) return resetIfResized();
  // The saved area a put-back image restores: the latest one it starts on.
  SavedArea* restoring = nullptr;
  // Searching from the newest area and matching the top-left corner means nested pop-ups are put
  // back innermost first.
  if (op.kind == DrawOp::Kind::Image)
    for (auto s = saved_.rbegin(); s != saved_.rend() && !restoring; ++s)
      if (!s->restored && s->rect.x1 == op.x && s->rect.y1 == op.y) restoring = &*s;
  for (int y = std::max(touched.y1, 0); y <= std::min(touched.y2, height_ - 1); ++y) {
    const uint8_t* row = f.row(y);
    for (int x = std::max(touched.x1, 0); x <= std::min(touched.x2, width_ - 1); ++x) {
      const int p = at(x, y);
      const uint8_t now = row[x];
      const bool restored = restoring && restoring->rect.contains(x, y);
      // A restored pixel is processed even when its value did not change, because its ownership
      // must still return to the saved owner.
      if (now == shadow_[p] && !restored) continue;
      shadow_[p] = now;
      int newOwner = -1;
      if (restored) {
        const Box& r = restoring->rect;
        newOwner = restoring->owners[size_t((y - r.y1) * (r.x2 - r.x1 + 1) + (x - r.x1))];
      } else if (now != 0) {
        newOwner = current_;
      }
      // A dark pixel is never owned, even when its saved owner was an element.
      if (now == 0) newOwner = -1;
      // A patterned bar or fill covers what was there; its dark pixels are
      // part of the bar, not an erasure.
      underBar_[p] = now == 0 && !restored && op.colour != 0 &&
                     (op.kind == DrawOp::Kind::Bar || op.kind == DrawOp::Kind::Fill);
      const int old = owner_[p];
      if (old == newOwner) continue;
      // owned counts the pixels an element lights now, while pixels and ink only grow. A pixel
      // later taken by another element stays in the first element's list, which lets faults() find
      // the loss.
      if (old >= 0) --elements_[old].owned;
      if (newOwner >= 0) {
        Element& n = elements_[newOwner];
        ++n.owned;
        // Pixels handed back by a restore do not extend the older element's list or ink.
        if (newOwner == current_) {
          n.pixels.push_back(p);
          n.ink.add(x, y);
        }
      }
      owner_[p] = newOwner;
    }
  }
  if (restoring) restoring->restored = true;
  // Only bars keep their touched rectangle; bars() reports it.
  if (current_ >= 0 && op.kind == DrawOp::Kind::Bar) elements_[current_].area = touched;
  current_ = -1;
}

std::vector<LayoutCheck::ShownText> LayoutCheck::shownTexts() const {
  std::vector<ShownText> shown;
  for (const Element& e : elements_)
    if (e.kind == DrawOp::Kind::Text && e.owned > 0)
      shown.push_back({e.text, e.horizontal, e.ink.x1, e.ink.y1, e.ink.x2, e.ink.y2});
  return shown;
}

std::vector<platform::graph::PixelRect> LayoutCheck::bars() const {
  std::vector<platform::graph::PixelRect> bars;
  for (const Element& e : elements_)
    if (e.kind == DrawOp::Kind::Bar) bars.push_back(e.area);
  return bars;
}

// The ink of a text: where its letters are. (The 8 x 8 font's blank cell
// margins may touch an axis or a frame without covering it.)
LayoutCheck::Box LayoutCheck::textBox(const Element& e) const { return e.ink; }

// Index -1 is the owner of pixels no recorded element lit.
std::string LayoutCheck::describe(int element) const {
  if (element < 0) return "pixels of unknown origin";
  const Element& e = elements_[element];
  auto where = [&] {
    return " at (" + std::to_string(e.ink.x1) + "," + std::to_string(e.ink.y1) + ")-(" + std::to_string(e.ink.x2) +
           "," + std::to_string(e.ink.y2) + ")";
  };
  switch (e.kind) {
    case DrawOp::Kind::Text: return "\"" + e.text + "\"" + where();
    case DrawOp::Kind::Line: return "a line" + where();
    case DrawOp::Kind::Bar: return "a bar" + where();
    case DrawOp::Kind::Fill: return "a fill" + where();
    default: return "pixels" + where();
  }
}

std::vector<std::string> LayoutCheck::faults() const {
  std::vector<std::string> faults;
  if (getenv("LAYOUT_DEBUG"))
    for (size_t i = 0; i < elements_.size(); ++i)
      if (elements_[i].kind == DrawOp::Kind::Text)
        fprintf(stderr, "%zu %s owned %d lit %zu at %d,%d\n", i, describe(int(i)).c_str(), elements_[i].owned, elements_[i].pixels.size(), elements_[i].x, elements_[i].y);
  std::vector<bool> partlyHidden(elements_.size(), false);
  for (size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    if (!Draws(e.kind) || e.owned <= 0) continue;
    int dark = 0;
    // Counts pixels this element once lit that are now background and not part of a bar's pattern.
    // Those under an unrestored saved area mark the element hidden instead of counting as erased.
    for (int p : e.pixels) {
      if (shadow_[p] != 0 || underBar_[p]) continue;
      if (underSavedArea(p % width_, p / width_)) partlyHidden[i] = true;
      else ++dark;
    }
    if (dark > 0)
      faults.push_back(describe(int(i)) + " is cut: " + std::to_string(dark) + " of its " +
                       std::to_string(e.pixels.size()) + " pixels erased");
  }
  // Pairs are stored smaller index first, so two texts overlapping each other are reported once.
  std::set<std::pair<int, int>> reported;
  for (size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    // A text partly under a pop-up is covered, not overlapped.
    if (e.kind != DrawOp::Kind::Text || e.owned <= 0 || partlyHidden[i]) continue;
    const Box b = textBox(e);
    bool covered = false;
    for (const SavedArea& s : saved_)
      covered = covered || (!s.restored && b.x1 <= s.rect.x2 && s.rect.x1 <= b.x2 && b.y1 <= s.rect.y2 && s.rect.y1 <= b.y2);
    if (covered) continue;
    for (int y = std::max(b.y1, 0); y <= std::min(b.y2, height_ - 1); ++y)
      for (int x = std::max(b.x1, 0); x <= std::min(b.x2, width_ - 1); ++x) {
        const int o = owner_[at(x, y)];
        // Only lit pixels of another owner count; unowned lit pixels (-1) are reported too.
        if (shadow_[at(x, y)] == 0 || o == int(i)) continue;
        auto pair = std::minmax(int(i), o);
        if (!reported.insert(pair).second) continue;
        faults.push_back(describe(int(i)) + " lies over " + describe(o));
      }
    // A text that starts inside the window it was drawn in stays inside it.
    const WindowRect& w = e.window;
    // Window columns are 8-pixel cells while rows are already pixels: col1=2 and col2=5 give x
    // from 16 to 47.
    const int wx1 = w.col1 * 8, wx2 = w.col2 * 8 + 7;
    const bool startsInside = e.x >= wx1 && e.x <= wx2 && e.y >= w.row1 && e.y <= w.row2;
    if (startsInside && !b.empty() && (b.x1 < wx1 || b.x2 > wx2 || b.y1 < w.row1 || b.y2 > w.row2))
      faults.push_back(describe(int(i)) + " leaves its window (" + std::to_string(wx1) + "," +
                       std::to_string(w.row1) + ")-(" + std::to_string(wx2) + "," + std::to_string(w.row2) + ")");
    // For example, a text at x=600 with a width of 48 on a 640-pixel screen ends at 648 and runs
    // off.
    if (e.horizontal && (e.x < 0 || e.x + e.width > width_))
      faults.push_back(describe(int(i)) + " runs off the screen");
  }
  return faults;
}

}  // namespace zetstat::testing
