// The sky: a coarse dome round the eye whose vertex colours carry the gradient from the horizon
// to the top and the glow round the sun. Colours per vertex rather than per pixel leave the
// software rasteriser almost nothing to do for the largest thing on screen.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Sun.h"

namespace gh {

// The colour of the sky in a direction (unit length, y up).
Vec3 skyColour(const Lighting& lighting, Vec3 direction);
// A unit dome (radius 1 round the origin), seen from inside, coloured for the lighting.
MeshData skyDome(const Lighting& lighting);

}  // namespace gh
