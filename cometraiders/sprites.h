// The game's pictures: each sprite is one animation frame that names the frame
// after it, so an object animates by replacing its sprite with sprite->next.
#pragma once

#include <cstdint>

namespace cometraiders {

struct Sprite {
  const Sprite* next;   // the next animation frame; a still picture names itself
  uint8_t height;       // rows
  uint8_t width;        // bytes of 8 pixels
  const uint8_t* rows;  // height rows of width bytes, bit 7 the leftmost pixel
};

inline constexpr int kFormationRows = 5;

extern const Sprite kShipSprite;                     // 18 x 6, two frames (the second with exhaust)
extern const Sprite kMissileSprite;                  // 13 x 1, two frames
extern const Sprite kAttackerSprites[kFormationRows][2];  // 16 x 6, one design per formation row
extern const Sprite kBombSprite;                     // 6 x 2, two frames
extern const Sprite kSaucerASprite;                  // 14 x 6 and 13 x 6: a dome on a wide disc
extern const Sprite kSaucerBSprite;                  // 10 x 6, two frames: a flatter saucer
extern const Sprite kBunkerSprite;                   // 16 x 6, still
extern const Sprite kExplosionSprite;                // 16 x 6, two frames
extern const Sprite kDigitSprites[10];               // 13 x 2 each, still

}  // namespace cometraiders
