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
#include "platform/tests/storm_support.h"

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

constexpr const char* kMoveKeys[] = {"Left", "Right", "Up", "Down", "Space", "Space", "KP4", "KP6", "KP8", "KP2"};
constexpr const char* kInitialKeys[] = {"a", "b", "z", "q", "7", "Backspace", "Enter", "Space", "x"};
constexpr int kStormFailed = 99;
constexpr platform::Counts kTick = kTimerDivisor;

enum class Stage { Title, Game, GameOver };

class RaidersStorm {
 public:
  explicit RaidersStorm(const StormOptions& o)
      : options_(o), random_(o.seed ^ 0x5EED), keys_(kTick), end_(platform::Counts(o.minutes * 60 * platform::kPitHz)) {}

  StormReport run() {
    platform::MachineOptions mo;
    mo.scripted = false;
    mo.seed = uint32_t(options_.seed);
    host_.onSync = [this](platform::Machine& m) { watch(m); };
    platform::Machine machine(kProgramInfo, mo, host_);
    if (!options_.traceFile.empty()) machine.trace().open(options_.traceFile);
    game_ = std::make_shared<Raiders>(machine);
    try {
      report_.exitCode = RunRaiders(*game_);
    } catch (const platform::ProgramExit& e) {
      report_.exitCode = e.code;
    }
    machine.finish(report_.exitCode);
    report_.ticks = machine.tickCount();
    report_.keyEvents = keys_.events();
    report_.script = keys_.script("wait 1000\n");
    if (report_.failure.empty() && report_.exitCode != 0)
      report_.failure = "the program ended with exit code " + std::to_string(report_.exitCode);
    if (report_.failure.empty() && !keys_.onTicks()) report_.failure = "a key came between two ticks";
    host_.onSync = nullptr;
    return report_;
  }

 private:
  void fail(platform::Machine& m, const std::string& what) {
    const char* stage = stage_ == Stage::Title ? "title page" : stage_ == Stage::Game ? "game" : "game over";
    report_.failure = what + " (" + stage + ", tick " + std::to_string(m.tickCount()) + ")";
    if (!options_.failureShot.empty()) m.saveScreenshot(options_.failureShot);
    m.exit(kStormFailed);
  }

  void watch(platform::Machine& m) {
    // Checks and keys just before every other tick: the last main-loop pass has ended.
    const bool beforeTick = m.now() % kTick == 0 && m.tickCount() + 1 == m.now() / kTick;
    if (!beforeTick || m.tickCount() == checkedTick_ || m.tickCount() % 2) return;
    checkedTick_ = m.tickCount();
    const Raiders& g = *game_;
    ++report_.checks;

    // The title page may pass unseen when a key for it waits in the BIOS buffer.
    const Stage was = stage_;
    stage_ = ShowsTitlePage(g) ? Stage::Title : GameOverReached(g) ? Stage::GameOver : Stage::Game;
    if (stage_ == Stage::Game && was != Stage::Game) ++report_.games;
    if (g.formation.attackersLeft == kAttackerCount && wasLeft_ != kAttackerCount) ++report_.waves;
    wasLeft_ = g.formation.attackersLeft;

    if (stage_ != Stage::Title) {
      std::string problem = CheckObjects(g);
      if (problem.empty() && stage_ == Stage::Game) {
        ++report_.screenChecks;
        problem = CheckGameScreen(g);
      }
      if (stage_ == Stage::Game && 5u * g.score > report_.bestScore) report_.bestScore = 5u * g.score;
      if (!problem.empty()) fail(m, problem);
    }

    if (m.now() < nextDecision_) return;
    nextDecision_ = m.now() + kTick * (20 + random_.below(aiming_ ? 60 : 400));
    for (const char* k : taps_) keys_.up(m, k);
    taps_.clear();
    if (m.now() >= end_) return finish(m);
    switch (stage_) {
      case Stage::Title:
        keys_.releaseAll(m);
        if (random_.oneIn(4)) tap(m, "Enter");
        else if (random_.oneIn(4)) tap(m, random_.pick(kInitialKeys));
        break;
      case Stage::Game: play(m); break;
      case Stage::GameOver:
        keys_.releaseAll(m);
        tap(m, random_.pick(kInitialKeys));
        break;
    }
  }

  void tap(platform::Machine& m, const char* key) {
    keys_.down(m, key);
    taps_.push_back(key);
  }

  void play(platform::Machine& m) {
    // Now and then the storm plays on purpose for a while: down to the bottom,
    // under an attacker, firing; otherwise it holds and lets go of keys at random.
    if (random_.oneIn(aiming_ ? 40 : 6)) aiming_ = !aiming_;
    if (aiming_) aim(m);
    else {
      if (random_.below(100) < 45) {
        const char* k = random_.pick(kMoveKeys);
        if (!keys_.held(k)) keys_.down(m, k);
      }
      if (random_.below(100) < 40 && !keys_.heldKeys().empty())
        keys_.up(m, keys_.heldKeys()[random_.below(uint32_t(keys_.heldKeys().size()))]->name);
    }
    if (random_.oneIn(40)) tap(m, random_.oneIn(2) ? "F12" : "ScrollLock");
    if (random_.oneIn(60)) tap(m, "q");
    if (random_.oneIn(30)) tap(m, random_.pick(kInitialKeys));  // keys no game reads, into the BIOS buffer
    if (random_.oneIn(900)) tap(m, "Esc");
  }

  // Down a side lane that the formation leaves free, then along the bottom to
  // a gap between the bunkers under an attacker, and fire.
  void aim(platform::Machine& m) {
    const Raiders& game = g();
    const RaiderObject& ship = game.objects[kShip];
    auto alive = [&](int i) { return (game.objects[i].flags & (kActive | kDying)) == kActive; };
    hold(m, "Up", false);
    if (ship.y < kShipBottom) {
      int leftmost = kBytesPerRow, rightmost = 0;
      for (int i = kFirstAttacker; i < kFirstAttacker + kAttackerCount; ++i)
        if (game.objects[i].flags & kActive) {
          leftmost = std::min<int>(leftmost, game.objects[i].x);
          rightmost = std::max<int>(rightmost, game.objects[i].x + 6);
        }
      const int lane = leftmost >= 7 ? 0 : rightmost <= 73 ? kShipRightmost : -1;
      hold(m, "Space", false);
      hold(m, "Left", lane >= 0 && ship.x > lane);
      hold(m, "Right", lane >= 0 && ship.x < lane);
      hold(m, "Down", lane >= 0 && ship.x == lane);
      return;
    }
    // The missile leaves 3 columns right of the ship; bunkers stand on 12 + 13k .. +5.
    auto freeColumn = [](int c) { return c < 12 || (c - 12) % 13 > 5; };
    if (target_ < 0 || !alive(target_) || targetColumn_ < 0) {
      target_ = targetColumn_ = -1;
      for (int tries = 0; tries < 20 && target_ < 0; ++tries) {
        int i = kFirstAttacker + int(random_.below(kAttackerCount));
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
    hold(m, "Down", false);
    hold(m, "Left", ship.x > want);
    hold(m, "Right", ship.x < want);
    hold(m, "Space", ship.x == want);
  }

  void hold(platform::Machine& m, const char* key, bool down) {
    if (down && !keys_.held(key)) keys_.down(m, key);
    if (!down && keys_.held(key)) keys_.up(m, key);
  }

  // The end of the storm: every key up, out of the game and Ctrl-C on the title page.
  void finish(platform::Machine& m) {
    keys_.releaseAll(m);
    if (m.now() > end_ + 300 * platform::kPitHz) fail(m, "the program did not end after Ctrl-C");
    if (stage_ == Stage::Title) {
      keys_.down(m, "LCtrl");
      tap(m, "c");
      taps_.push_back("LCtrl");
    } else if (stage_ == Stage::Game) {
      tap(m, (g().toggledKeys & keybit::ScrollLock) ? "ScrollLock" : "Esc");
    } else {
      tap(m, "Enter");
    }
  }

  const Raiders& g() const { return *game_; }

  StormOptions options_;
  platform::storm::Random random_;
  platform::storm::KeyRecorder keys_;
  platform::storm::WatchingHost host_;
  platform::Counts end_;
  platform::Counts nextDecision_ = 0;
  std::shared_ptr<Raiders> game_;
  StormReport report_;
  Stage stage_ = Stage::Title;
  uint64_t checkedTick_ = ~0ull;
  uint8_t wasLeft_ = 0;
  bool aiming_ = true;
  int target_ = -1, targetColumn_ = -1;
  std::vector<const char*> taps_;
};

}  // namespace

StormReport RunRaidersStorm(const StormOptions& options) { return RaidersStorm(options).run(); }

}  // namespace cometraiders::storm
