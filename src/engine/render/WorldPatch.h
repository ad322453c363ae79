// Where a world seen from a view that stands still changed since the last frame: round each
// moving mesh that looks different now, where it was and where it is, so that only that part of
// the kept image is drawn again (a vehicle turning on its stand in the showroom, a figure
// waving at a stop while the camera waits).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSurface.h"

namespace gh {

// Pixels from the bottom left, max not included.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
};

class WorldPatch {
 public:
  // A moving mesh as this frame draws it: who it is, a digest of its look and its bounds.
  struct Part {
    const void* id;
    uint64_t look;
    Bounds bounds;
  };
  // Starts a frame: `scene` is a digest of all the frame is drawn from but the moving meshes (the
  // view, the light, the static city, the size). False when it changed since the last frame:
  // then there is no telling what changed, and the parts need not be given.
  bool sameScene(uint64_t scene);
  // The pixels that differ from the last frame's, given the frame's parts, or nothing where it
  // cannot tell (the first frame of a still view, a changed mesh reaching behind the eye).
  std::optional<PixelRect> changed(std::span<const Part> parts, const Mat4& viewProjection, PixelSize size);
  // Forgets the last frame: the next one is a first.
  void forget() { known_ = false; }

 private:
  struct Seen {
    uint64_t look;
    Bounds bounds;
  };
  uint64_t scene_ = 0;
  bool known_ = false;  // seen_ holds the last frame's parts, of the same scene
  std::unordered_map<const void*, Seen> seen_, next_;
};

}  // namespace gh
