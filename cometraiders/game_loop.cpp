#include "cometraiders/game_loop.h"

#include "cometraiders/random.h"
#include "cometraiders/score.h"
#include "cometraiders/ship.h"
#include "cometraiders/sound.h"

namespace cometraiders {
namespace {

constexpr int kStartingShips = 3;

// Takes one waiting key out of the BIOS buffer so that it never fills.
void DrainOneKey(Raiders& g) {
  if (g.machine.keyAvailable()) g.machine.readKey();
}

}  // namespace

void StartGame(Raiders& g) {
  ClearScreen(g.video);
  g.seed = uint16_t(g.timers.ship);  // the free-running ship timer
  ClearGameVariables(g);
  g.score = 0;

  RaiderObject& missile = g.missile();
  missile.flags = 0;
  missile.counter = 0;
  missile.spare = 0;
  RaiderObject& saucer = g.saucer();
  saucer.flags = 0;
  saucer.spare = 0;
  saucer.waitCount = RandomBetween(g, 11000, 40000);
  RaiderObject& ship = g.ship();
  ship.flags = 0;
  ship.spare = 0;
  ship.link = kFirstIconAddress;
  for (int i = 0; i < kBombCount; ++i) g.objects[kFirstBomb + i].flags = 0;
  g.timers.bombDrop = int16_t(RandomBetween(g, 280, 650));

  for (int i = 0; i < kStartingShips; ++i) AddReserveShip(g);
  AddScore(g, 0);
  DrawHighScore(g);

  while (GamePass(g) == PassEnd::Continue) {
  }
}

PassEnd GamePass(Raiders& g) {
  g.machine.advance(kPassCounts);
  if (g.toggledKeys & keybit::ScrollLock) PauseGame(g);
  if (g.heldKeys & keybit::Esc) return PassEnd::Title;
  UpdateSequence(g);
  DrainOneKey(g);
  return PassEnd::Continue;
}

void PauseGame(Raiders& g) {
  StopSound(g);
  const CountdownTimers saved = g.timers;
  while (g.toggledKeys & keybit::ScrollLock) {
    if (g.machine.keyAvailable()) g.machine.readKey();
    else g.machine.waitTick();
  }
  g.timers = saved;
}

}  // namespace cometraiders
