// The game's sprite sheet, painted by code at start-up: alpha masks that an image tints with its
// colour. Sliced sprites (rounded panels) keep their corners when stretched.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gh {

struct SpriteInfo {
  const char* name;
  int slot;
  float border;  // texture pixels kept unstretched at each edge; 0 for a sprite that stretches whole
  // A sliced sprite whose middle is clear (a frame): its centre piece is left out, since blending
  // clear pixels still costs their fill.
  bool hollow = false;
  // A sliced sprite whose middle is filled throughout (a panel): its centre piece is drawn plain.
  bool solid = false;
};

// The sprite sheet: a square of kSpriteSlot-pixel slots, laid out in rows below kSpriteTop of
// an atlas that is kAtlasSize wide (the font's glyphs fill the part above).
inline constexpr int kAtlasSize = 1024;
inline constexpr int kSpriteTop = 640;
inline constexpr int kSpriteSlot = 128;

const SpriteInfo* findSprite(std::string_view name);
const std::vector<SpriteInfo>& allSprites();
// Paints every sprite into an 8-bit atlas of kAtlasSize x kAtlasSize.
void paintSprites(std::vector<uint8_t>& atlas);
// The painted sprite rows of the atlas, from kSpriteTop down, kAtlasSize texels a row: painted
// once and kept, so that the UI can tell the clear, solid and edged parts of a sprite apart.
const std::vector<uint8_t>& spriteSheet();
// The atlas pixel rectangle of a slot: x, y of the top-left corner.
inline int slotX(int slot) { return (slot % (kAtlasSize / kSpriteSlot)) * kSpriteSlot; }
inline int slotY(int slot) { return kSpriteTop + (slot / (kAtlasSize / kSpriteSlot)) * kSpriteSlot; }

}  // namespace gh
