// The world shader's light worked out on the CPU, for what never moves: the static city is lit
// once when it is merged, so that its vertex shader has only the fog left to do. On the software
// rasteriser the vertex work runs on the game's own thread, and the city is most of it.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Sun.h"

namespace gh {

// A colour in the sun and the sky and ground light, as the world shader lights it, unfogged.
Vec3 sunlit(Vec3 colour, Vec3 normal, const Lighting& light);
// Lights every vertex's colour in place.
void bakeLight(MeshData& mesh, const Lighting& light);
// Whether two lightings light things the same (fog and sky aside).
bool sameLight(const Lighting& a, const Lighting& b);

}  // namespace gh
