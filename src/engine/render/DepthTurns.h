// Depth without clearing it. A clear reads and writes every pixel of the depth buffer, which on
// the software rasteriser costs about as much as drawing a third of the city. On a surface whose
// depth buffer survives from frame to frame, frames take turns with the two halves of the depth
// range: one draws into [0, 0.5] testing less-or-equal, the next into [1, 0.5] (near at 1)
// testing greater-or-equal, so whatever the frame before left counts as farther than anything
// drawn now. The sky, drawn last, writes the shared far end 0.5 wherever the world left a pixel
// bare, so the next frame finds every pixel written by this one.
//
// A window's depth buffer carries no such promise across a swap, so a window clears every frame
// and uses the whole range.
#pragma once

#include "engine/render/Gl.h"

namespace gh {

struct DepthTurn {
  bool clear = true;          // the buffer holds nothing usable: clear it to clearValue first
  float clearValue = 1;
  GLenum test = GL_LEQUAL;
  float nearValue = 0, farValue = 1;  // the world's depth range
  bool skyWritesDepth = false;
};

class DepthTurns {
 public:
  // The turn for the next frame; `continues` says that the depth buffer is the one the last frame
  // drew into, unchanged since and kept by its surface.
  DepthTurn next(bool continues) {
    if (!continues) {
      odd_ = false;
      return {true, 1, GL_LEQUAL, 0, 0.5f, true};
    }
    odd_ = !odd_;
    return odd_ ? DepthTurn{false, 0, GL_GEQUAL, 1, 0.5f, true} : DepthTurn{false, 1, GL_LEQUAL, 0, 0.5f, true};
  }
  // Every frame clears: for surfaces that do not keep depth.
  static DepthTurn cleared() { return {}; }

 private:
  bool odd_ = false;
};

}  // namespace gh
