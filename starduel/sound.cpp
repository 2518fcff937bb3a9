#include "starduel/sound.h"

#include "starduel/random.h"

namespace starduel {

void Tone(Game& g, uint16_t divisor) {
  auto& speaker = g.machine.speaker();
  speaker.setDivisor(divisor);
  speaker.setPort61(speaker.port61() | platform::kSpeakerGate | platform::kSpeakerData);
}

void SpeakerOff(Game& g) { g.machine.speaker().setPort61(0); }

void Silence(Game& g) {
  g.soundFlags = 0;
  g.soundCounter = 0;
  SpeakerOff(g);
}

void StartPhaserSound(Game& g) {
  g.soundCounter = 0;
  g.soundFlags |= kSoundPhaser;
}

void UpdateSound(Game& g) {
  if (g.soundOn == 0) return Silence(g);
  if (g.soundFlags & kSoundShipExplosion) return;  // the explosion drives the speaker itself
  if (g.soundFlags == 0) return Silence(g);
  if (g.soundFlags & kSoundHyperspace) {
    // One jump sweeps from 4661 Hz down to 72.8 Hz.
    return Tone(g, uint16_t(uint8_t(g.hyperCounterLeft + g.hyperCounterRight) * 256));
  }
  if (g.soundFlags & kSoundPhaser) {
    // 16 ticks rising from 601 Hz to 1165 Hz, then silence.
    if (g.soundCounter >= 128) return Silence(g);
    g.soundCounter += 8;
    return Tone(g, uint16_t(uint8_t(256 - g.soundCounter) * 8));
  }
  if (g.soundFlags & kSoundPhoton) {
    // A 2-tick click at about 9.3 kHz.
    if (g.soundCounter == 0) {
      g.soundCounter = 2;
      return Tone(g, 128);
    }
    if (--g.soundCounter == 0) Silence(g);
    return;
  }
  if (g.soundFlags & kSoundWarning) {
    // 1165 Hz and 583 Hz in turn, each for 32 ticks.
    if (g.tickCount % 32 == 0) Tone(g, (g.tickCount / 32) % 2 ? 2048 : 1024);
    return;
  }
  if (g.soundFlags & kSoundTorpedoExplosion) {
    // A low rumble, a new pitch every tick: the divisor is never below 8192 (146 Hz).
    constexpr uint16_t kLowPitch = 0x2000;
    return Tone(g, RandomWord(g) | kLowPitch);
  }
}

}  // namespace starduel
