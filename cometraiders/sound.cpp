/*
 * Plays note sequences on the speaker. StartSequence points at a sequence's first note and sounds
 * it. UpdateSequence sounds each following note once the note timer runs out and restarts the list
 * for each repeat. StopSound turns the speaker off. Each Note is a duration in ticks and a timer
 * divisor, and a zero duration ends the list.
 */
#include "cometraiders/sound.h"

namespace cometraiders {
namespace {

constexpr Note kLaunchNotes[] = {{3, 1000},  {4, 1250},  {5, 1500},  {6, 1750},  {7, 2000}, {8, 2250},
                                 {9, 2500},  {10, 2750}, {11, 3000}, {12, 3500}, {0, 0}};
constexpr Note kBlockedNotes[] = {{2, 3900}, {2, 1000}, {2, 1500}, {0, 0}};
constexpr Note kMarchNotes[] = {{1, 0}, {0, 0}};
constexpr Note kHitNotes[] = {{2, 1800}, {1, 1535}, {2, 1279}, {1, 1023}, {2, 767}, {1, 511}, {2, 255}, {0, 0}};
// Divisor 10 is far above hearing: a rest.
constexpr Note kSaucerNotes[] = {{32, 10}, {64, 2150}, {64, 1900}, {64, 10}, {0, 0}};
constexpr Note kSaucerHitNotes[] = {{5, 1670}, {8, 1400}, {16, 1120}, {0, 0}};
constexpr Note kPlayerExplosionNotes[] = {{8, 2550},  {12, 2750}, {8, 3100}, {12, 3350},
                                          {8, 3700},  {12, 3900}, {8, 4200}, {0, 0}};
constexpr Note kBonusNotes[] = {{10, 3000}, {15, 2000}, {18, 1200}, {20, 1500}, {18, 2000},
                                {3, 2000},  {6, 1200},  {10, 1500}, {3, 2000},  {0, 0}};

// Both bits must be set for the speaker to sound; the other bits of port 61h are kept.
constexpr uint8_t kSpeakerOn = 0x03;  // port 61h: timer 2 gate and speaker data

bool SoundSwitchedOff(const Raiders& g) { return g.toggledKeys & keybit::Q; }

// Sounds the current note and moves on to the next.
void PlayNote(Raiders& g) {
  const Note& note = *g.sound.currentNote;
  platform::Speaker& speaker = g.machine.speaker();
  speaker.setDivisor(note.divisor);
  g.timers.note = int16_t(note.duration);
  // Writes the port only when one of the bits is missing.
  if ((speaker.port61() & kSpeakerOn) != kSpeakerOn) speaker.setPort61(kSpeakerOn);
  ++g.sound.currentNote;
}

}  // namespace

const Sequence kLaunchSound{1, kLaunchNotes};
const Sequence kBlockedSound{5, kBlockedNotes};
const Sequence kMarchSound{1, kMarchNotes};
const Sequence kHitSound{1, kHitNotes};
const Sequence kSaucerSound{2, kSaucerNotes};
const Sequence kSaucerHitSound{2, kSaucerHitNotes};
const Sequence kPlayerExplosionSound{2, kPlayerExplosionNotes};
const Sequence kBonusSound{1, kBonusNotes};

void StartSequence(Raiders& g, const Sequence& sequence) {
  if (SoundSwitchedOff(g)) return;
  g.sound.playing = 1;
  g.sound.repeatsLeft = sequence.repeats;
  g.sound.firstNote = g.sound.currentNote = sequence.notes;
  PlayNote(g);
}

void StartSequenceIfIdle(Raiders& g, const Sequence& sequence) {
  if (!g.sound.playing) StartSequence(g, sequence);
}

void UpdateSequence(Raiders& g) {
  if (!g.sound.playing) return;
  // Switching the sound off with Q silences a sequence that is already playing.
  if (SoundSwitchedOff(g)) {
    StopSound(g);
    return;
  }
  // Holds the current note until its timer has run out.
  if (g.timers.note > 0) return;
  // CurrentNote already points past the note that is sounding, and a zero duration marks the end
  // of the list.
  if (g.sound.currentNote->duration != 0) {
    PlayNote(g);
    return;
  }
  // Repeats counts whole passes: kBlockedSound's 5 drops to 0 at the end of its fifth pass.
  if (--g.sound.repeatsLeft != 0) {
    g.sound.currentNote = g.sound.firstNote;
    PlayNote(g);
  } else {
    StopSound(g);
  }
}

void StopSound(Raiders& g) {
  g.sound.playing = 0;
  platform::Speaker& speaker = g.machine.speaker();
  speaker.setPort61(uint8_t(speaker.port61() & ~kSpeakerOn));
}

}  // namespace cometraiders
