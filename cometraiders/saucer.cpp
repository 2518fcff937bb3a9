/*
 * Runs the saucer record through three phases set by its flags. Zero lets LaunchSaucer count down
 * to a launch, and kActive lets StepSaucer move it a byte column per step. kDying, set by
 * HitSaucer, makes StepSaucer blink its points and then score them. Every step waits on the shared
 * saucer timer.
 */
#include "cometraiders/saucer.h"

#include "cometraiders/missile.h"
#include "cometraiders/random.h"
#include "cometraiders/score.h"
#include "cometraiders/score_digits.h"
#include "cometraiders/ship.h"
#include "cometraiders/sound.h"
#include "cometraiders/sprite_moves.h"

namespace cometraiders {
namespace {

constexpr int16_t kSaucerStep = 40;       // ticks a column
constexpr int16_t kBlinkTicks = 75;       // its points blink this slowly
constexpr int16_t kExplosionTicks = 160;  // the explosion before the first blink
constexpr int16_t kPointBlinks = 20;
constexpr uint16_t kLeftEnd = ScreenAddress(kSaucerRow, 0);
constexpr uint16_t kRightEnd = ScreenAddress(kSaucerRow, 74);

// Clearing the flags lets LaunchSaucer count down again.
void RemoveSaucer(Raiders& g) {
  RaiderObject& saucer = g.saucer();
  saucer.flags = 0;
  EraseSprite(g.video, saucer.sprite, saucer.screenAddress);
}

}  // namespace

void LaunchSaucer(Raiders& g) {
  RaiderObject& saucer = g.saucer();
  if (saucer.flags) return;
  // Only every second call reaches the countdown. Spare is set to 10 at launch, so the first call
  // after the saucer leaves makes it 9 and returns.
  if (--saucer.spare % 2 != 0) return;
  if (--saucer.waitCount != 0) return;
  // The delay before the next launch, counted in calls that pass the parity check.
  saucer.waitCount = RandomBetween(g, 11000, 40000);
  saucer.flags = kActive;
  if (RandomWord(g) & 1) {
    saucer.direction = 1;
    PlaceObject(saucer, kLeftEnd);
  } else {
    saucer.direction = -1;
    PlaceObject(saucer, kRightEnd);
  }
  saucer.sprite = (RandomWord(g) & 4) ? &kSaucerBSprite : &kSaucerASprite;
  saucer.spare = 10;
  // These are stored units of 5, so 40 shows as 200.
  saucer.points = RandomBetween(g, 40, 180);
}

void StepSaucer(Raiders& g) {
  if (g.timers.saucer > 0) return;
  RaiderObject& saucer = g.saucer();
  saucer.sprite = saucer.sprite->next;
  if (saucer.flags & kDying) {
    g.timers.saucer = kBlinkTicks;
    // The counter starts at 20. The odd values 19 down to 1 show the points ten times and the even
    // values erase them. The pass that takes it below 0 scores the points.
    if (--saucer.counter < 0) {
      AddScore(g, saucer.points);
      RemoveSaucer(g);
    } else if (saucer.counter & 1) {
      DrawNumber(g, saucer.points, saucer.screenAddress);
      StartSequence(g, kSaucerHitSound);
    } else {
      EraseSprite(g.video, saucer.sprite, saucer.screenAddress);
    }
    return;
  }
  g.timers.saucer = kSaucerStep;
  if (!(saucer.flags & kActive)) return;
  MoveResult moved;
  if (saucer.direction < 0) {
    if (saucer.screenAddress <= kLeftEnd) {
      RemoveSaucer(g);
      return;
    }
    moved = MoveLeft(g.video, saucer.sprite, saucer.screenAddress);
    --saucer.x;
  } else {
    if (saucer.screenAddress >= kRightEnd) {
      RemoveSaucer(g);
      return;
    }
    moved = MoveRight(g.video, saucer.sprite, saucer.screenAddress);
    ++saucer.x;
  }
  saucer.screenAddress = moved.address;
  if (!moved.collided) {
    // It starts only if idle, so a hit or explosion sound already playing is not cut short.
    StartSequenceIfIdle(g, kSaucerSound);
    return;
  }
  switch (ObjectAt(g, moved.hitAddress, kSaucer).kind) {
    case kShipKind:
      PlayerHit(g);
      HitSaucer(g);
      break;
    case kMissileKind:
      HitSaucer(g);
      RemoveMissile(g);
      break;
    case kAttackerKind: RemoveSaucer(g); break;  // no points
    default: break;
  }
}

void HitSaucer(Raiders& g) {
  StartSequence(g, kSaucerHitSound);
  g.timers.saucer = kExplosionTicks;
  RaiderObject& saucer = g.saucer();
  // kActive is dropped, so ObjectAt skips the saucer and StepSaucer takes the blink branch.
  saucer.flags = kDying;
  saucer.counter = kPointBlinks;
  saucer.sprite = &kExplosionSprite;
  DrawSpriteAt(g.video, saucer.sprite, saucer.screenAddress);
}

}  // namespace cometraiders
