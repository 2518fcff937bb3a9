// XOR drawing into video memory: pixels, sprites, the objects of the duel,
// the stars and the cleared screen. Drawing a thing twice at the same place
// erases it.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// XORs one pixel (0 <= x < 640, 0 <= y < 400).
void PlotPixel(Game& g, int x, int y);
// XORs a 16-pixel-wide sprite of `rows` rows (8 or 16) centred at (cx, cy).
void DrawSprite(Game& g, int cx, int cy, int rows, const uint16_t* sprite);

// The object's sprite at (drawnX, drawnY) with the frame of drawnHeading;
// flips its `drawn` bit.
void DrawShip(Game& g, int slot);
void DrawTorpedo(Game& g, int slot);
void DrawObject(Game& g, int slot);  // ship or torpedo by slot
void DrawObjectIfNotDrawn(Game& g, int slot);
void EraseObjectIfDrawn(Game& g, int slot);
// Explosion frame k centred at the object's (x, y).
void DrawExplosionFrame(Game& g, int slot, int k);

void ClearDuelScreen(Game& g);
// 1024 random stars inside the playfield.
void DrawStars(Game& g);

}  // namespace starduel
