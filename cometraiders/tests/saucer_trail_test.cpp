// A saucer flying across the screen, in either design and either direction,
// leaves nothing behind: its two frames are drawn, moved and erased so that no
// pixel of either stays on its rows.
#include <gtest/gtest.h>

#include "cometraiders/saucer.h"
#include "test_support.h"

namespace cometraiders {
namespace {

struct Flight {
  const char* name;
  const Sprite* design;
  int8_t direction;
};
void PrintTo(const Flight& c, std::ostream* os) { *os << c.name; }

class SaucerFlight : public ::testing::TestWithParam<Flight> {};

TEST_P(SaucerFlight, LeavesNoPixelBehind) {
  testing::Bench b;
  Raiders& g = *b.g;
  RaiderObject& saucer = g.saucer();
  saucer.flags = kActive;
  saucer.direction = GetParam().direction;
  saucer.sprite = GetParam().design;
  PlaceObject(saucer, ScreenAddress(kSaucerRow, saucer.direction > 0 ? 0 : 74));
  for (int step = 0; step < 200 && saucer.flags; ++step) {
    g.timers.saucer = 0;
    StepSaucer(g);
    // While it flies, only its own rectangle is lit.
    for (int row = kSaucerRow; row < kSaucerRow + 16; ++row) {
      for (int x = 0; x < kBytesPerRow; ++x) {
        if (saucer.flags && (row >= kSaucerRow + saucer.sprite->height || x < saucer.x || x >= saucer.x + 6)) {
          ASSERT_EQ(g.video[ScreenAddress(row, x)], 0) << "row " << row << ", column " << x << ", step " << step;
        }
      }
    }
  }
  ASSERT_EQ(saucer.flags, 0);
  for (int row = kSaucerRow; row < kSaucerRow + 16; ++row)
    for (int x = 0; x < kBytesPerRow; ++x) ASSERT_EQ(g.video[ScreenAddress(row, x)], 0) << "row " << row << ", column " << x;
}

INSTANTIATE_TEST_SUITE_P(BothDesignsBothWays, SaucerFlight,
                         ::testing::Values(Flight{"ARight", &kSaucerASprite, 1}, Flight{"ALeft", &kSaucerASprite, -1},
                                           Flight{"BRight", &kSaucerBSprite, 1}, Flight{"BLeft", &kSaucerBSprite, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cometraiders
