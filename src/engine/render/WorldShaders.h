// The shader bodies of the 3D world (see ShaderSource.h for how they become either dialect).
#pragma once

namespace gh::shaders {

// Lit, fogged, vertex-coloured triangles; lighting is worked out per vertex, which is exact for
// flat faces and keeps the software rasteriser's per-pixel work to one copy.
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
// The static city, already lit in its vertex colours (BakedLight): world positions, fog only.
extern const char* const kStaticVertex;

}  // namespace gh::shaders
