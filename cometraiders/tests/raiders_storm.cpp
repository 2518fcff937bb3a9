#include "raiders_storm.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cometraiders/formation.h"
#include "cometraiders/game_loop.h"
#include "cometraiders/program.h"
#include "cometraiders/saucer.h"
#include "cometraiders/score.h"
#include "cometraiders/score_digits.h"
#include "cometraiders/ship.h"
#include "cometraiders/sound.h"
#include "cometraiders/sprite_moves.h"
#include "cometraiders/text.h"

namespace cometraiders::storm {
namespace {

std::string At(const char* what, int record, int value) {
  return std::string(what) + " (record " + std::to_string(record) + ": " + std::to_string(value) + ")";
}

// Zeroes a rectangle of byte columns and pixel rows.
void Clear(VideoMemory& video, int y0, int y1, int x0, int x1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) VideoByte(video, ScreenAddress(y, x)) = 0;
}

bool GameOverReached(const Raiders& g) { return int8_t(g.objects[kShip].spare) < 0; }

}  // namespace

std::string CheckObjects(const Raiders& g) {
  int attackers = 0, bombs = 0;
  for (int i = 0; i < kObjectCount; ++i) {
    const RaiderObject& o = g.objects[i];
    if (!(o.flags & kActive)) continue;
    if (o.y != RowOf(o.screenAddress) || o.x != ColumnOf(o.screenAddress))
      return At("position and screen address disagree", i, o.y * 1000 + o.x);
    if (o.x + o.sprite->width > kBytesPerRow) return At("beyond the right edge", i, o.x);
    switch (o.kind) {
      case kShipKind:
        if (o.y < kShipTop || o.y > kShipBottom || o.x > kShipRightmost) return At("ship outside its lane", i, o.y * 1000 + o.x);
        break;
      case kAttackerKind:
        ++attackers;
        if (o.y + o.sprite->height > kScreenHeight) return At("attacker below the screen", i, o.y);
        break;
      case kBombKind:
        ++bombs;
        if (o.y > 198) return At("bomb below its floor", i, o.y);
        break;
      case kSaucerKind:
        if (o.y != kSaucerRow || o.x > 74) return At("saucer off its row", i, o.y * 1000 + o.x);
        break;
      default:
        if (o.y + o.sprite->height > kScreenHeight) return At("below the screen", i, o.y);
        break;
    }
  }
  // Between StartGame and the first pass, which sets up the wave, the table
  // still holds the last game's attackers.
  if (attackers != g.formation.attackersLeft && g.formation.attackersLeft != 0) return At("attackers counted wrong", 0, g.formation.attackersLeft);
  if (bombs != g.play.bombsActive) return At("bombs counted wrong", 0, g.play.bombsActive);
  if (int8_t(g.objects[kShip].spare) > kMaxReserveShips) return At("too many reserve ships", 0, g.objects[kShip].spare);
  // The dying attackers: a list of dying records that ends.
  int steps = 0, last = 0;
  for (int r = g.formation.dyingHead; r != 0; last = r, r = g.objects[r].link) {
    if (r < kFirstAttacker || r >= kFirstAttacker + kAttackerCount) return At("dying list names no attacker", r, r);
    if (!(g.objects[r].flags & kDying)) return At("a record on the dying list is not dying", r, g.objects[r].flags);
    if (++steps > kAttackerCount) return At("the dying list does not end", r, steps);
  }
  if (last != g.formation.dyingTail) return At("the dying list's tail", last, g.formation.dyingTail);
  return "";
}

std::string CheckGameScreen(const Raiders& g) {
  VideoMemory v = g.video;
  for (int i = 0; i < kObjectCount; ++i) {
    const RaiderObject& o = g.objects[i];
    // The ship is on the screen while it comes down from its icon, before it is active.
    if ((o.flags & (kActive | kDying)) || i == kShip) EraseSprite(v, o.sprite, o.screenAddress);
  }
  for (int k = 0; k < int8_t(g.objects[kShip].spare); ++k)
    EraseSprite(v, &kShipSprite, uint16_t(kFirstIconAddress + k * kIconSpacing));
  Clear(v, 2, 14, 0, 11);    // the score
  Clear(v, 2, 14, 64, 75);   // the high score
  Clear(v, 8, 15, 76, 78);   // the initials
  if (g.sound.playing && g.sound.firstNote == kBonusSound.notes) Clear(v, 16, 23, 30, 34);  // "BONUS" blinks
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kBytesPerRow; ++x)
      if (VideoByte(v, ScreenAddress(y, x)))
        return "a lit byte that no object, icon or score explains at y " + std::to_string(y) + ", x " +
               std::to_string(8 * x);
  return "";
}

bool ShowsTitlePage(const Raiders& g) {
  auto s = std::make_unique<Raiders>(g);
  ClearScreen(s->video);
  PrintTextRecord(*s, kTitleRecord);
  DrawHighScore(*s);
  DrawNumber(*s, s->score, kScoreAddress);
  return s->video == g.video;
}

// --- the storm ------------------------------------------------------------------

namespace {

using platform::storm::KeyStorm;

constexpr const char* kMoveKeys[] = {"Left", "Right", "Up", "Down", "Space", "Space", "KP4", "KP6", "KP8", "KP2"};
constexpr const char* kInitialKeys[] = {"a", "b", "z", "q", "7", "Backspace", "Enter", "Space", "x"};

enum class Stage { Title, Game, GameOver };

// The raiders game's part of the storm: its stages told apart by the screen,
// the checks of a game, and keys for the title page, a game and the initials.
class RaidersStorm : public platform::storm::StormGame {
 public:
  explicit RaidersStorm(StormReport& report) : report_(report) {}

  int run(platform::Machine& machine) override {
    game_ = std::make_shared<Raiders>(machine);
    return RunRaiders(*game_);
  }

  std::string stage() const override {
    return stage_ == Stage::Title ? "title page" : stage_ == Stage::Game ? "game" : "game over";
  }

  // Every other tick: the last main-loop pass has ended.
  std::string check(platform::Machine&) override {
    const Raiders& g = *game_;
    // The title page may pass unseen when a key for it waits in the BIOS buffer.
    const Stage was = stage_;
    stage_ = ShowsTitlePage(g) ? Stage::Title : GameOverReached(g) ? Stage::GameOver : Stage::Game;
    if (stage_ == Stage::Game && was != Stage::Game) ++report_.games;
    if (g.formation.attackersLeft == kAttackerCount && wasLeft_ != kAttackerCount) ++report_.waves;
    wasLeft_ = g.formation.attackersLeft;

    if (stage_ == Stage::Title) return "";
    std::string problem = CheckObjects(g);
    if (problem.empty() && stage_ == Stage::Game) {
      ++report_.screenChecks;
      problem = CheckGameScreen(g);
    }
    if (stage_ == Stage::Game && 5u * g.score > report_.bestScore) report_.bestScore = 5u * g.score;
    return problem;
  }

  uint32_t ticksToNextDecision(platform::storm::Random& random) override { return 20 + random.below(aiming_ ? 60 : 400); }

  void press(platform::Machine& m, KeyStorm& storm) override {
    switch (stage_) {
      case Stage::Title:
        storm.keys().releaseAll(m);
        if (storm.random().oneIn(4)) storm.tap(m, "Enter");
        else if (storm.random().oneIn(4)) storm.tap(m, storm.random().pick(kInitialKeys));
        break;
      case Stage::Game: play(m, storm); break;
      case Stage::GameOver:
        storm.keys().releaseAll(m);
        storm.tap(m, storm.random().pick(kInitialKeys));
        break;
    }
  }

  // Out of the game and Ctrl-C on the title page.
  void leave(platform::Machine& m, KeyStorm& storm) override {
    if (stage_ == Stage::Title) {
      storm.keys().down(m, "LCtrl");
      storm.tap(m, "c");
      storm.releaseAtNextDecision("LCtrl");
    } else if (stage_ == Stage::Game) {
      storm.tap(m, (g().toggledKeys & keybit::ScrollLock) ? "ScrollLock" : "Esc");
    } else {
      storm.tap(m, "Enter");
    }
  }

 private:
  void play(platform::Machine& m, KeyStorm& storm) {
    platform::storm::Random& random = storm.random();
    platform::storm::KeyRecorder& keys = storm.keys();
    // Now and then the storm plays on purpose for a while: down to the bottom,
    // under an attacker, firing; otherwise it holds and lets go of keys at random.
    if (random.oneIn(aiming_ ? 40 : 6)) aiming_ = !aiming_;
    if (aiming_) aim(m, storm);
    else {
      if (random.below(100) < 45) {
        const char* k = random.pick(kMoveKeys);
        if (!keys.held(k)) keys.down(m, k);
      }
      if (random.below(100) < 40 && !keys.heldKeys().empty())
        keys.up(m, keys.heldKeys()[random.below(uint32_t(keys.heldKeys().size()))]->name);
    }
    if (random.oneIn(40)) storm.tap(m, random.oneIn(2) ? "F12" : "ScrollLock");
    if (random.oneIn(60)) storm.tap(m, "q");
    if (random.oneIn(30)) storm.tap(m, random.pick(kInitialKeys));  // keys no game reads, into the BIOS buffer
    if (random.oneIn(900)) storm.tap(m, "Esc");
  }

  // Down a side lane that the formation leaves free, then along the bottom to
  // a gap between the bunkers under an attacker, and fire.
  void aim(platform::Machine& m, KeyStorm& storm) {
    const Raiders& game = g();
    const RaiderObject& ship = game.objects[kShip];
    auto alive = [&](int i) { return (game.objects[i].flags & (kActive | kDying)) == kActive; };
    auto hold = [&](const char* key, bool down) {
      platform::storm::KeyRecorder& keys = storm.keys();
      if (down && !keys.held(key)) keys.down(m, key);
      if (!down && keys.held(key)) keys.up(m, key);
    };
    hold("Up", false);
    if (ship.y < kShipBottom) {
      int leftmost = kBytesPerRow, rightmost = 0;
      for (int i = kFirstAttacker; i < kFirstAttacker + kAttackerCount; ++i)
        if (game.objects[i].flags & kActive) {
          leftmost = std::min<int>(leftmost, game.objects[i].x);
          rightmost = std::max<int>(rightmost, game.objects[i].x + 6);
        }
      const int lane = leftmost >= 7 ? 0 : rightmost <= 73 ? kShipRightmost : -1;
      hold("Space", false);
      hold("Left", lane >= 0 && ship.x > lane);
      hold("Right", lane >= 0 && ship.x < lane);
      hold("Down", lane >= 0 && ship.x == lane);
      return;
    }
    // The missile leaves 3 columns right of the ship; bunkers stand on 12 + 13k .. +5.
    auto freeColumn = [](int c) { return c < 12 || (c - 12) % 13 > 5; };
    if (target_ < 0 || !alive(target_) || targetColumn_ < 0) {
      target_ = targetColumn_ = -1;
      for (int tries = 0; tries < 20 && target_ < 0; ++tries) {
        int i = kFirstAttacker + int(storm.random().below(kAttackerCount));
        if (!alive(i)) continue;
        for (int c = game.objects[i].x + 1; c < game.objects[i].x + 5; ++c)
          if (freeColumn(c) && c >= 3 && c - 3 <= kShipRightmost) {
            target_ = i;
            targetColumn_ = c;
            break;
          }
      }
    }
    const int want = target_ < 0 ? ship.x : targetColumn_ - 3;
    if (target_ >= 0 && (game.objects[target_].x > targetColumn_ - 1 || game.objects[target_].x + 5 < targetColumn_))
      target_ = -1;  // it marched away: choose again next time
    hold("Down", false);
    hold("Left", ship.x > want);
    hold("Right", ship.x < want);
    hold("Space", ship.x == want);
  }

  const Raiders& g() const { return *game_; }

  StormReport& report_;
  std::shared_ptr<Raiders> game_;
  Stage stage_ = Stage::Title;
  uint8_t wasLeft_ = 0;
  bool aiming_ = true;
  int target_ = -1, targetColumn_ = -1;
};

}  // namespace

StormReport RunRaidersStorm(const StormOptions& options) {
  StormReport report;
  RaidersStorm game(report);
  platform::storm::StormSetup setup;
  setup.info = &kProgramInfo;
  setup.keySeed = options.seed ^ 0x5EED;
  setup.tick = kTimerDivisor;
  setup.checkEvery = 2;
  setup.leaveSeconds = 300;
  setup.leaveKeys = "Ctrl-C";
  KeyStorm(options, setup, game, report).run();
  return report;
}

}  // namespace cometraiders::storm
