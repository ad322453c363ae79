// The colours of the game's world: bright, a little warm, readable from a moving vehicle.
#pragma once

#include "engine/render/Mesh.h"

namespace gh::palette {

inline constexpr Rgba kAsphalt = Rgba::hex(0x50555e);
inline constexpr Rgba kLaneWhite = Rgba::hex(0xf0f0ea);
inline constexpr Rgba kLaneYellow = Rgba::hex(0xf2c230);
inline constexpr Rgba kPavement = Rgba::hex(0xcdc7bb);
inline constexpr Rgba kKerb = Rgba::hex(0xa8a296);
inline constexpr Rgba kGrass = Rgba::hex(0x7cc35a);
inline constexpr Rgba kGrassDark = Rgba::hex(0x5ea447);
inline constexpr Rgba kSand = Rgba::hex(0xe6d49e);
inline constexpr Rgba kWater = Rgba::hex(0x3c9ee0);
inline constexpr Rgba kStone = Rgba::hex(0xb3ada3);
inline constexpr Rgba kTrunk = Rgba::hex(0x7a5234);
inline constexpr Rgba kGlass = Rgba::hex(0x3d5f86);
// Windows of buildings whose style leaves remainder 2 on division by 3, and the doors.
inline constexpr Rgba kGlassDark = Rgba::hex(0x2b4058);
// Also the glowing underside of a street lamp.
inline constexpr Rgba kLitWindow = Rgba::hex(0xffe6a0);
inline constexpr Rgba kMetal = Rgba::hex(0x5b6068);
inline constexpr Rgba kTyre = Rgba::hex(0x26282c);
inline constexpr Rgba kWhite = Rgba::hex(0xf6f7f9);
inline constexpr Rgba kRed = Rgba::hex(0xd8302f);
inline constexpr Rgba kBlue = Rgba::hex(0x2f6fe0);
// A tree picks its entry by style modulo 3, so the array's length and that divisor must change
// together.
inline constexpr Rgba kLeaves[3] = {Rgba::hex(0x4caf50), Rgba::hex(0x3e9142), Rgba::hex(0x74c04c)};
// A building picks its wall by style modulo 8, folded to stay non-negative: style 9 takes entry 1
// and style -1 entry 7. A shorter array would be read past its end unless the divisor in CityArt
// changes too.
inline constexpr Rgba kBuildings[8] = {Rgba::hex(0xf2e6c9), Rgba::hex(0xe8a87c), Rgba::hex(0x8fc1b5), Rgba::hex(0xf4b6a6),
                                       Rgba::hex(0xd9c8a9), Rgba::hex(0xa9bcd6), Rgba::hex(0xc7b8e0), Rgba::hex(0xb8d8a8)};

}  // namespace gh::palette
