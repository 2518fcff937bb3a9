#include "duel_storm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/session.h"
#include "starduel/drawing.h"
#include "starduel/menu.h"
#include "starduel/motion.h"
#include "starduel/program.h"
#include "starduel/screens.h"
#include "starduel/title.h"
#include "starduel/weapons.h"

namespace starduel::storm {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kLeftBarColumn = 3, kRightBarColumn = 75, kBarWords = 9;
constexpr int kShieldRow = 368, kEnergyRow = 384;

std::string At(const char* what, int slot, int value) {
  return std::string(what) + " (slot " + std::to_string(slot) + ": " + std::to_string(value) + ")";
}

// A copy of the game to draw on, so that the program's own drawing erases what
// it drew; it shares the machine but never lets time pass.
std::unique_ptr<Game> Scratch(const Game& g) { return std::make_unique<Game>(g); }

// The bytes that are written rather than XOR-drawn: the planets (in the
// match, or in the menu's corner) and the status bars.
Bytes Mask(bool matchPlanet, bool menuPlanet, bool bars) {
  Bytes mask(VideoMemory::kFullSize, 0);
  if (matchPlanet)  // x 303-334: bytes 37-41, the edge ones shared with what lies beside it
    for (int y = 183; y < 215; ++y)
      for (int c = 37; c < 42; ++c) mask[rowOffset[y] + c] = 1;
  if (menuPlanet)
    for (int y = 8; y < 40; ++y)
      for (int c = 72; c < 76; ++c) mask[rowOffset[y] + c] = 1;
  if (bars)
    for (int row : {kShieldRow, kEnergyRow})
      for (int w = 0; w < kBarWords; ++w)
        for (int b = 0; b < 2; ++b) {
          mask[rowOffset[row] + kLeftBarColumn + 2 * w + b] = 1;
          mask[rowOffset[row] + kRightBarColumn - 2 * w + b] = 1;
        }
  return mask;
}

// The first byte at which two pictures differ outside the mask, or -1.
int FirstDifference(const Bytes& a, const Bytes& b, const Bytes& mask) {
  for (size_t i = 0; i < a.size(); ++i)
    if (!mask[i] && a[i] != b[i]) return int(i);
  return -1;
}

std::string Where(int offset) {
  int bank = offset / 0x2000, within = offset % 0x2000;
  return "y " + std::to_string(4 * (within / kBytesPerRow) + bank) + ", x " + std::to_string(8 * (within % kBytesPerRow));
}

// A status bar as DrawBar leaves it: `value` lit pixels from its start, the
// rest of its word and the next word clear. It is written over whatever was
// XOR-drawn there, so it is looked for both in the video memory and in the copy
// with everything XOR-drawn erased (`erased`). Beyond its cleared word the row
// may keep what a sprite left when a longer bar was written over it and the
// sprite was then XOR-erased: nothing is said about those bytes.
bool BarValid(const VideoMemory& video, const VideoMemory& erased, const Bytes& stars, int row, bool left) {
  auto byteAt = [&](int word, int b) {
    int column = left ? kLeftBarColumn + 2 * word + b : kRightBarColumn - 2 * word + b;
    return uint32_t(rowOffset[row] + column);
  };
  auto wordIn = [&](const VideoMemory& v, int word) { return uint16_t(v.read(byteAt(word, 0)) << 8 | v.read(byteAt(word, 1))); };
  bool untouched = true;  // before the first pass has drawn it
  for (int w = 0; w < kBarWords; ++w)
    for (int b = 0; b < 2; ++b) untouched = untouched && erased.read(byteAt(w, b)) == stars[byteAt(w, b)];
  if (untouched) return true;
  for (int value = 0; value <= 127; ++value) {
    const int full = value / 16, rest = value % 16;
    bool ok = true;
    for (int w = 0; w < kBarWords && ok; ++w) {
      if (w > full + 1) break;
      uint16_t expected = w < full ? 0xFFFF : w == full + 1 ? 0 : left ? uint16_t(0xFFFF0000u >> rest) : uint16_t((1u << rest) - 1);
      ok = wordIn(video, w) == expected || wordIn(erased, w) == expected;
    }
    if (ok) return true;
  }
  return false;
}

// A ship is being destroyed: its shields ran out and it left the table (the
// sound flag of the explosion is no sign: with the sound off the tick clears it).
bool Destroying(const Game& g) {
  for (int ship : {kLeftShip, kRightShip})
    if (g.objects[ship].state == 0 && g.objects[ship].shields < 0) return true;
  return false;
}

}  // namespace

// --- the checks ---------------------------------------------------------------

std::string CheckObjects(const Game& g, bool hyperspaceInExplosion) {
  for (int slot = 0; slot < kObjectCount; ++slot) {
    const DuelObject& o = g.objects[slot];
    const bool ship = slot == kLeftShip || slot == kRightShip;
    // A ship that came back from hyperspace while the other exploded stands
    // where an explosion particle was; the match is over and it is not drawn.
    if (ship && hyperspaceInExplosion) continue;
    // Two ships that meet are pushed 2 pixels apart, which may leave one just
    // outside the playfield until the next tick's move brings it back.
    const int margin = ship ? 2 : 0;
    auto outside = [margin](int x, int y) { return x < 8 - margin || x >= 632 + margin || y < 8 - margin || y >= 392 + margin; };
    if (Alive(o) && outside(o.x, o.y)) return At("outside the playfield (x * 1000 + y)", slot, o.x * 1000 + o.y);
    if ((o.drawn & 1) && outside(o.drawnX, o.drawnY))
      return At("drawn outside the playfield (x * 1000 + y)", slot, o.drawnX * 1000 + o.drawnY);
    if (!ship && Alive(o) && (o.energy < 0 || o.energy > 40)) return At("torpedo life out of range", slot, o.energy);
    if (ship && o.state != 0) {
      // Shields are 8-bit: above 127 they would wrap to a negative value.
      if (o.shields < 0 && !Destroying(g)) return At("shields out of range", slot, o.shields);
      // Energy goes slightly negative: a photon fired at 0, then the engine's
      // and the cloak's charges of a tick that comes before the next pass
      // switches them off. While the other ship explodes no pass runs, and the
      // survivor's engine and cloak go on charging every 32 ticks (at most
      // seven times in the 201 ticks of the explosion and the wait after it).
      const int lowest = Destroying(g) ? -3 - 2 * 7 : -3;
      if (o.energy < lowest) return At("energy below its least", slot, o.energy);
      if (o.rotation != 0 && o.rotation != 2 && o.rotation != -2) return At("rotation", slot, o.rotation);
    }
  }
  for (int ship : {kLeftShip, kRightShip}) {
    const uint8_t counter = ship == kLeftShip ? g.hyperCounterLeft : g.hyperCounterRight;
    if (counter > 64) return At("hyperspace counter", ship, counter);
    if (counter == 0) continue;
    for (int i = FirstHyperParticle(ship); i < FirstHyperParticle(ship) + 32; ++i) {
      const Particle& p = g.particles[i];
      if (p.px < 0 || p.px >= kScreenWidth || p.py < 0 || p.py >= kScreenHeight)
        return At("hyperspace particle off the screen", i, p.px * 1000 + p.py);
    }
  }
  return "";
}

std::vector<uint8_t> MatchStars(const Game& g) {
  auto s = Scratch(g);
  for (int ship : {kLeftShip, kRightShip})
    if (s->objects[ship].drawn & 1) DrawShip(*s, ship);
  for (int letter = 0; letter < 4; ++letter)
    if (StatusLetterShown(*s, letter)) ToggleStatusLetter(*s, letter);
  return s->video.bytes();
}

std::string CheckMatchScreen(const Game& g, const Bytes& stars, bool hyperspaceInExplosion) {
  auto s = Scratch(g);
  for (int slot = 0; slot < kObjectCount; ++slot)
    if (s->objects[slot].drawn & 1) DrawObject(*s, slot);
  for (int letter = 0; letter < 4; ++letter)
    if (StatusLetterShown(*s, letter)) ToggleStatusLetter(*s, letter);
  for (int ship : {kLeftShip, kRightShip})
    if (s->objects[ship].phaserTimer >= 20) ErasePhaserBeam(*s, ship);
  bool hyperspace = false;
  for (int ship : {kLeftShip, kRightShip}) {
    if (!HyperCounter(*s, ship)) continue;
    hyperspace = true;
    for (int i = FirstHyperParticle(ship); i < FirstHyperParticle(ship) + 32; ++i)
      PlotPixel(*s, s->particles[i].px, s->particles[i].py);
  }
  for (int slot = 0; slot < kObjectCount; ++slot) {
    const DuelObject& o = s->objects[slot];
    if (!(o.state & 0x80)) continue;
    for (int j = 1; j <= o.explosionCounter / 8; ++j) DrawExplosionFrame(*s, slot, j % 8);
  }
  const Bytes mask = Mask(g.planetOptions & 1, false, true);
  int diff = FirstDifference(s->video.bytes(), stars, mask);
  if (diff >= 0 && Destroying(g)) {
    // The explosion's particles are on the screen while they fly, and gone
    // once they have stopped. When the other ship was in hyperspace meanwhile,
    // its cloud and the explosion shared the particle pool and the tick moved
    // both: its pixels stay until the menu clears the screen.
    if (hyperspace || hyperspaceInExplosion) return "";
    for (const Particle& p : s->particles) PlotPixel(*s, p.px, p.py);
    diff = FirstDifference(s->video.bytes(), stars, mask);
  }
  if (diff >= 0) return "stray pixels in the match at " + Where(diff);
  // While a ship explodes the bars are not drawn again, and the particles
  // fly over them.
  if (Destroying(g)) return "";
  for (int row : {kShieldRow, kEnergyRow})
    for (bool left : {true, false})
      if (!BarValid(g.video, s->video, stars, row, left))
        return std::string("a broken ") + (row == kShieldRow ? "shield" : "energy") + " bar on the " +
               (left ? "left" : "right");
  return "";
}

std::vector<uint8_t> MenuStars(const Game& g) {
  auto s = Scratch(g);
  DrawMenuBar(*s);
  DrawScoreLine(*s);
  for (int i = 0; i < TitleGlyphCount(); ++i) {
    s->particles[i].px = TitleGlyphAt(i).homeX;
    s->particles[i].py = TitleGlyphAt(i).homeY;
  }
  DrawTitleGlyphs(*s);
  return s->video.bytes();
}

std::string CheckMenuScreen(const Game& g, const Bytes& stars) {
  auto base = Scratch(g);
  for (size_t i = 0; i < stars.size(); ++i) base->video.write(uint32_t(i), stars[i]);
  DrawMenuBar(*base);
  const Bytes mask = Mask(false, true, false);
  for (int phase = 0; phase < 4; ++phase) {
    auto s = Scratch(*base);
    switch (phase) {
      case 0:
        DrawScoreLine(*s);
        DrawTitleGlyphs(*s);
        break;
      case 1: DrawInstructionScreen(*s); break;
      case 2: DrawKeyScreen(*s); break;
      default: break;
    }
    if (FirstDifference(s->video.bytes(), g.video.bytes(), mask) < 0) return "";
  }
  auto s = Scratch(*base);
  return "the menu's screen is none of its phases; first difference from the empty phase at " +
         Where(FirstDifference(s->video.bytes(), g.video.bytes(), mask));
}

// --- the storm ------------------------------------------------------------------

namespace {

using platform::storm::KeyStorm;

constexpr const char* kShipKeys[] = {"q",   "w",   "e",   "a",   "s",   "d",   "z",    "x",  "c",
                                     "KP7", "KP8", "KP9", "KP4", "KP5", "KP6", "KP1",  "KP2", "KP3",
                                     "Home", "Up", "PgUp", "Left", "Right", "End", "Down", "PgDn"};
constexpr const char* kSwitchKeys[] = {"F3", "F4", "F5", "F6", "F7", "F8"};
constexpr const char* kIdleMatchKeys[] = {"F2", "F3", "F4", "F5", "F6"};

// The duel's part of the storm: a new stage's star field, the checks of the
// match and of the menu, and the keys of each.
class DuelStorm : public platform::storm::StormGame {
 public:
  explicit DuelStorm(StormReport& report) : report_(report) {}

  int run(platform::Machine& machine) override {
    game_ = std::make_unique<Game>(machine);
    return RunDuel(*game_);
  }

  std::string stage() const override { return game_->timerHandler == TimerHandler::Match ? "match" : "menu"; }

  void observe(platform::Machine& m, KeyStorm& storm) override {
    const Game& g = *game_;
    // A new stage: its star field, taken before anything moves.
    if (g.timerHandler != stage_) {
      stage_ = g.timerHandler;
      hyperspaceInExplosion_ = false;
      if (stage_ == TimerHandler::Match) {
        stars_ = MatchStars(g);
        ++report_.matches;
      } else if (stage_ == TimerHandler::Menu) {
        stars_ = MenuStars(g);
        if (g.scoreLeft + g.scoreRight != report_.shipsDestroyed)
          storm.fail(m, "the scores do not count the ships destroyed");
      }
    }
    if (stage_ == TimerHandler::Match && Destroying(g) && !destroying_) ++report_.shipsDestroyed;
    destroying_ = stage_ == TimerHandler::Match && Destroying(g);
  }

  // Every tick: the main loop's passes since the last tick have ended, so the
  // status bars are fresh.
  std::string check(platform::Machine&) override {
    const Game& g = *game_;
    std::string problem;
    if (Destroying(g) && (g.hyperCounterLeft || g.hyperCounterRight)) hyperspaceInExplosion_ = true;
    if (stage_ == TimerHandler::Match) problem = CheckObjects(g, hyperspaceInExplosion_);
    if (problem.empty() && stage_ == TimerHandler::Match) problem = CheckMatchScreen(g, stars_, hyperspaceInExplosion_);
    if (problem.empty() && stage_ == TimerHandler::Menu) problem = CheckMenuScreen(g, stars_);
    return problem;
  }

  uint32_t ticksToNextDecision(platform::storm::Random& random) override { return 1 + random.below(16); }

  void press(platform::Machine& m, KeyStorm& storm) override {
    if (stage_ == TimerHandler::Match) match(m, storm);
    else if (stage_ == TimerHandler::Menu) menu(m, storm);
  }

  // F1 back to the menu and F1 again.
  void leave(platform::Machine& m, KeyStorm& storm) override {
    if (stage_ == TimerHandler::Match || stage_ == TimerHandler::Menu) storm.tap(m, "F1");
  }

 private:
  void match(platform::Machine& m, KeyStorm& storm) {
    platform::storm::Random& random = storm.random();
    platform::storm::KeyRecorder& keys = storm.keys();
    if (random.below(100) < 40) {
      const char* k = random.pick(kShipKeys);
      if (!keys.held(k)) keys.down(m, k);
    }
    if (random.below(100) < 35 && !keys.heldKeys().empty())
      keys.up(m, keys.heldKeys()[random.below(uint32_t(keys.heldKeys().size()))]->name);
    if (random.oneIn(60)) storm.tap(m, "F7");
    if (random.oneIn(80)) storm.tap(m, "F8");
    if (random.oneIn(200)) storm.tap(m, random.pick(kIdleMatchKeys));
    if (random.oneIn(400)) storm.tap(m, "F1");
  }

  void menu(platform::Machine& m, KeyStorm& storm) {
    platform::storm::Random& random = storm.random();
    platform::storm::KeyRecorder& keys = storm.keys();
    if (!keys.heldKeys().empty() && random.oneIn(3))
      keys.up(m, keys.heldKeys()[random.below(uint32_t(keys.heldKeys().size()))]->name);
    if (random.oneIn(12)) storm.tap(m, random.pick(kSwitchKeys));
    if (random.oneIn(25)) storm.tap(m, "F2");
  }

  StormReport& report_;
  std::unique_ptr<Game> game_;
  TimerHandler stage_ = TimerHandler::System;
  std::vector<uint8_t> stars_;
  bool destroying_ = false;
  bool hyperspaceInExplosion_ = false;
};

}  // namespace

StormReport RunDuelStorm(const StormOptions& options) {
  StormReport report;
  DuelStorm game(report);
  platform::storm::StormSetup setup;
  setup.info = &StarduelInfo();
  setup.machine.adapter = "default";
  setup.keySeed = options.seed;
  setup.tick = kTickCounts;
  setup.leaveSeconds = 120;
  setup.leaveKeys = "F1";
  KeyStorm(options, setup, game, report).run();
  return report;
}

// --- a robot match left to itself ---------------------------------------------------

namespace {

class RobotMatch {
 public:
  RobotMatch(uint64_t seed, double hours) : seed_(seed), ticks_(uint64_t(hours * 3600 * 72.8)) {}

  RobotMatchReport run() {
    platform::ProgramInfo info = StarduelInfo();
    platform::MachineOptions mo;
    mo.seed = uint32_t(seed_);
    std::string error;
    const std::string script = "F3 F4 F2 wait " + std::to_string(ticks_) + " F1 wait 300 F1 wait 300";
    if (!platform::loadKeyScript(script, info, mo.script, error)) {
      report_.failure = error;
      return report_;
    }
    host_.onSync = [this](platform::Machine& m) { watch(m); };
    platform::Machine machine(info, mo, host_);
    game_ = std::make_unique<Game>(machine);
    try {
      report_.exitCode = RunDuel(*game_);
    } catch (const platform::ProgramExit& e) {
      report_.exitCode = e.code;
    }
    report_.ticks = machine.tickCount();
    if (report_.failure.empty() && report_.exitCode != 0)
      report_.failure = "the program ended with exit code " + std::to_string(report_.exitCode);
    host_.onSync = nullptr;
    return report_;
  }

 private:
  void fail(platform::Machine& m, const std::string& what) {
    report_.failure = what + " (tick " + std::to_string(m.tickCount()) + ")";
    m.exit(platform::storm::kStormFailed);
  }

  void watch(platform::Machine& m) {
    const Game& g = *game_;
    if (g.timerHandler != TimerHandler::Match) {
      stage_ = g.timerHandler;
      return;
    }
    if (stage_ != TimerHandler::Match) {  // the match begins
      stage_ = TimerHandler::Match;
      stars_ = MatchStars(g);
    }
    if (Destroying(g)) {
      if (!destroying_) ++report_.shipsDestroyed;
      destroying_ = true;
      return;
    }
    // Just before each tick: the passes since the last tick have ended.
    const bool beforeTick = m.now() % kTickCounts == 0 && m.tickCount() + 1 == m.now() / kTickCounts;
    if (!beforeTick || m.tickCount() == checkedTick_) return;
    checkedTick_ = m.tickCount();

    if (g.tickCount % 32 == 0 && g.soundFlags == kSoundWarning && g.soundOn == 1) {
      // The warning alone: 1165 Hz while bit 5 of the tick count is clear,
      // 583 Hz while it is set, and the letter of each low ship turned over.
      ++report_.warningTicks;
      const platform::SpeakerState& tone = m.speaker().state();
      const double hz = 1193182.0 / ((g.tickCount & 0x20) ? 2048 : 1024);
      if (!tone.toneOn() || std::abs(tone.hz - hz) > 0.5)
        fail(m, "the warning tone is " + std::to_string(tone.toneOn() ? tone.hz : 0) + " Hz, not " + std::to_string(hz));
      for (int ship : {kLeftShip, kRightShip}) {
        const DuelObject& s = g.objects[ship];
        const int letter = ship == kLeftShip ? LeftShieldLetter : RightShieldLetter;
        const bool shown = StatusLetterShown(g, letter);
        if (Alive(s)) {  // a ship in hyperspace is passed over
          const bool low = s.shields >= 0 && s.shields <= 15;
          if (low && lastWarning_ && shown == shownBefore_[ship]) fail(m, "a low ship's shield letter does not blink");
          if (!low && !shown) fail(m, "the shield letter of a ship that is not low is hidden");
        }
        shownBefore_[ship] = shown;
      }
      lastWarning_ = true;
    } else if (g.tickCount % 32 == 0) {
      lastWarning_ = false;
    }

    if (m.tickCount() % 61 != 0) return;
    ++report_.screenChecks;
    std::string problem = CheckObjects(g);
    if (problem.empty()) problem = CheckMatchScreen(g, stars_);
    if (!problem.empty()) fail(m, problem);
  }

  uint64_t seed_, ticks_;
  platform::storm::WatchingHost host_;
  std::unique_ptr<Game> game_;
  RobotMatchReport report_;
  TimerHandler stage_ = TimerHandler::System;
  std::vector<uint8_t> stars_;
  uint64_t checkedTick_ = ~0ull;
  bool destroying_ = false;
  bool lastWarning_ = false;
  bool shownBefore_[16] = {};
};

}  // namespace

RobotMatchReport RunRobotMatch(uint64_t seed, double hours) { return RobotMatch(seed, hours).run(); }

}  // namespace starduel::storm
