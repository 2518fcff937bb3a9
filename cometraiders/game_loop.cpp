#include "cometraiders/game_loop.h"

#include "cometraiders/bombs.h"
#include "cometraiders/formation.h"
#include "cometraiders/game_over.h"
#include "cometraiders/hold.h"
#include "cometraiders/missile.h"
#include "cometraiders/random.h"
#include "cometraiders/saucer.h"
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

// The formation has reached the bottom: every remaining ship is lost, one
// after another, each brought in and blown up. The missile, the bombs and the
// saucer keep moving meanwhile, so that the hold, which waits for them to
// leave the screen, comes to an end.
void LoseAllShips(Raiders& g) {
  do {
    PlayerHit(g);
    do {
      g.machine.advance(kPassCounts);
      StepShip(g);
      StepMissile(g);
      StepBombs(g);
      StepSaucer(g);
      UpdateSequence(g);
      DrainOneKey(g);
      UpdateHold(g);
    } while (g.play.hold);
  } while (!RespawnShip(g));
}

}  // namespace

void KeepSoundSwitch(Raiders& g) { g.soundSwitch = g.toggledKeys & keybit::Q; }

void StartGame(Raiders& g) {
  // Scroll Lock and Q typed on the title page or into the initials do not
  // carry into the game: it starts unpaused, with the sound as the last game
  // left it.
  g.toggledKeys = uint8_t((g.toggledKeys & ~(keybit::ScrollLock | keybit::Q)) | g.soundSwitch);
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
}

PassEnd GamePass(Raiders& g) {
  g.machine.advance(kPassCounts);
  if (g.toggledKeys & keybit::ScrollLock) PauseGame(g);
  if (g.heldKeys & keybit::Esc) {  // abandoned: no high-score check
    KeepSoundSwitch(g);
    return PassEnd::Title;
  }

  if (!g.play.hold) {
    if (g.formation.attackersLeft == 0) SetUpWave(g);
    if (g.ship().flags == 0 && RespawnShip(g)) {
      GameOver(g);
      return PassEnd::Title;
    }
    LaunchSaucer(g);
    if (StepFormation(g)) {
      LoseAllShips(g);
      GameOver(g);
      return PassEnd::Title;
    }
  }
  FireControl(g);
  StepShip(g);
  StepMissile(g);
  StepBombs(g);
  StepSaucer(g);
  StepDyingAttackers(g);
  UpdateSequence(g);
  DrainOneKey(g);
  UpdateHold(g);
  return PassEnd::Continue;
}

void PauseGame(Raiders& g) {
  StopSound(g);
  g.machine.setStatus(kPausedStatus);
  const CountdownTimers saved = g.timers;
  while (g.toggledKeys & keybit::ScrollLock) {
    if (g.machine.keyAvailable()) g.machine.readKey();
    else g.machine.waitInput();
  }
  g.timers = saved;
  g.machine.setStatus("");
}

}  // namespace cometraiders
