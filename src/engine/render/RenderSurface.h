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
  // Whether copying a whole frame onto the surface costs little: an offscreen framebuffer of the
  // renderer's own pixel format takes a copy of memory; a window's back buffer, in the display's
  // format, is drawn to like a textured quad, which on the software rasteriser costs about as
  // much as the world behind a panel and more than the menus. Kept images are used only here.
  virtual bool copiesCheaply() const { return false; }
};

// Reads back the bound framebuffer.
Picture readPixels(PixelSize size);
// Writes a picture as PNG; an empty string or why it failed.
std::string writePng(const Picture& picture, const std::string& file);

}  // namespace gh
