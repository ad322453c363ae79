// Puts the UI's triangles in as few runs of one fill as the picture allows: every change between
// fills is a change of shader or blending for the rasteriser, which on llvmpipe costs about as
// much as filling a few thousand pixels. A triangle moves only past triangles it cannot overlap,
// so what lies above still draws above.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace gh {

// How a triangle is drawn: with the atlas (glyphs, rounded edges, icons), or plain (its colour
// alone), and then without blending when it is opaque.
enum class Fill { Atlas, Plain, Opaque };
// Plain triangles sample only the atlas's white texel, whose uv is `white`.
Fill fillOf(const UiVertex* triangle, Vec2 white);

struct UiRun {
  Fill fill;
  size_t first, count;  // vertices
};

class UiBatches {
 public:
  // Reorders the triangles of `vertices` (built for a screen of that size) into runs.
  void build(std::span<const UiVertex> vertices, Vec2 screen, Vec2 white);
  const std::vector<UiVertex>& vertices() const { return ordered_; }
  const std::vector<UiRun>& runs() const { return runs_; }

 private:
  std::vector<UiVertex> ordered_;
  std::vector<UiRun> runs_;
  // Each cell's triangles so far, newest first: a list through entries_ (-1 ends it).
  struct Entry {
    size_t triangle;
    int next;
  };
  std::vector<int> lastInCell_;
  std::vector<Entry> entries_;
  std::vector<UiRect> bounds_;
  std::vector<int> layerOf_;
  std::vector<Fill> fills_;
};

}  // namespace gh
