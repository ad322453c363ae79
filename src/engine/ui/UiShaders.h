// The shader bodies of the user interface: screen-space quads tinted by vertex colour, shaped by
// the alpha of the UI atlas (glyphs and sprites).
#pragma once

namespace gh::shaders {
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// Plain colour, for triangles that would sample only the atlas's white texel.
extern const char* const kPlainFragment;
// A colour picture (the minimap's plan of the city) through the same vertices.
extern const char* const kPictureFragment;
}  // namespace gh::shaders
