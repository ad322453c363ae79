// Where frames are drawn: a window on screen or an offscreen framebuffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ShaderSource.h"

namespace gh {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// RGBA pixels, top row first.
struct Picture {
  PixelSize size;
  std::vector<uint8_t> rgba;
};

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual PixelSize size() const = 0;
  virtual GlDialect dialect() const { return GlDialect::Core33; }
  // Makes the surface's context current and binds its framebuffer for drawing.
  virtual void bind() = 0;
  // Shows the frame (window) or waits until it is drawn (offscreen).
  virtual void present() = 0;
  // Whether the depth buffer is left as the last frame drew it (an offscreen framebuffer's is; a
  // window's is undefined after a swap).
  virtual bool keepsDepth() const { return false; }
  // What showing a kept image of a whole frame again costs. An offscreen framebuffer in the
  // renderer's own pixel format takes a copy of memory. A window's back buffer is drawn to like a
  // textured quad, whatever the image's channel order (about 2.5 ms of the software rasteriser's
  // time at 1280x720): less than any world, more than a menu without one.
  enum class CopyCost { Memory, Quad };
  virtual CopyCost copyCost() const { return CopyCost::Quad; }
};

// Reads back the bound framebuffer.
Picture readPixels(PixelSize size);
// Writes a picture as PNG; an empty string or why it failed.
std::string writePng(const Picture& picture, const std::string& file);

}  // namespace gh
