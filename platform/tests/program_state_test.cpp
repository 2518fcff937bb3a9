// The program's state that the machine keeps: it outlives the program's entry,
// so the picture its display source renders after the end is still the
// program's, and it goes with the machine.
#include <gtest/gtest.h>

#include <memory>

#include "platform/session.h"

namespace platform {
namespace {

const ProgramInfo kInfo{"state", "1", "", {"default"}, 1310, false, {}};

// A program's state: a colour its display source paints the picture with.
struct Painter {
  Painter(uint8_t colour, bool& gone) : colour(colour), gone(gone) {}
  ~Painter() { gone = true; }
  uint8_t colour;
  bool& gone;
};

bool painterGone = false;

int paintingProgram(Machine& m) {
  Painter& state = m.keepState(std::make_unique<Painter>(uint8_t(5), painterGone));
  m.display().setMode(320, 200);
  m.display().setSource([&state](Framebuffer& frame) {
    frame.fill(state.colour);
    return true;
  });
  return kExitSuccess;
}

MachineOptions unscripted() {
  MachineOptions o;
  o.scripted = false;
  return o;
}

TEST(ProgramState, OutlivesTheEntryForTheLastPicture) {
  painterGone = false;
  {
    Host host;
    Machine m(kInfo, unscripted(), host);
    EXPECT_EQ(runSession(m, paintingProgram, ""), kExitSuccess);
    EXPECT_FALSE(painterGone);
    EXPECT_EQ(m.display().picture().at(0, 0), 5);
    EXPECT_EQ(m.display().picture().at(319, 199), 5);
  }
  EXPECT_TRUE(painterGone);  // with the machine
}

TEST(ProgramState, ANewStateReplacesTheOldOne) {
  bool firstGone = false, secondGone = false;  // outlive the machine that sets them
  Host host;
  Machine m(kInfo, unscripted(), host);
  Painter& first = m.keepState(std::make_unique<Painter>(uint8_t(1), firstGone));
  EXPECT_EQ(first.colour, 1);
  Painter& second = m.keepState(std::make_unique<Painter>(uint8_t(2), secondGone));
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(second.colour, 2);
}

}  // namespace
}  // namespace platform
