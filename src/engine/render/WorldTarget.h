// Where the 3D pass draws when the world renders below the window's resolution: a colour texture
// and depth at a fraction of the surface's size, stretched onto the surface with linear filtering
// before the overlays draw at full resolution, so the text stays sharp.
//
// It is not the default, not even on llvmpipe where the frame's cost is the pixels filled:
// changing framebuffers mid-frame ends llvmpipe's scene, and a frame in two scenes loses most of
// the overlap between recording the next frame and filling this one (one extra flush alone costs
// about 6 ms at 1280x720 on two threads). That loses more than drawing 0.7 of the pixels saves.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/GlResources.h"
#include "engine/render/RenderSurface.h"

namespace gh {

// Gives the bound texture colour storage of that size for drawing into: blue first where the
// context can say so (OpenGL; OpenGL ES with its BGRA8888 extension), the order X and most
// displays keep. Every image the renderer draws into is made here, so that copying one onto
// another is a copy of memory, where one between orders is drawn pixel by pixel.
void allocateColour(GlDialect dialect, PixelSize size);
// Whether the current context has the named extension.
bool contextHas(std::string_view extension);

class WorldTarget {
 public:
  // The size the world is drawn at for a surface of that size (at least one pixel each way).
  static PixelSize scaled(PixelSize surface, float scale);
  // Compiles the stretching shader; an empty string or why it does not build.
  std::string build(GlDialect dialect);

  // Binds the target for drawing, made or remade to that size first.
  void bind(PixelSize size);
  // Stretches what was drawn over the whole of the framebuffer that is bound for drawing. A
  // textured quad rather than glBlitFramebuffer: on llvmpipe its filtered blit costs about 6 ms
  // more a frame at 1280x720.
  void stretchOntoBound() const;
  // Copies the image, the same size, onto the bound framebuffer: a plain copy of the pixels.
  // `turned`: the image is kept upside down, and is copied onto a window's framebuffer, whose
  // rows run the other way: then too it is a plain copy of memory (an upright image onto a
  // window is drawn like a textured quad, about 2.5 ms at 1280x720 on the software rasteriser).
  void copyOntoBound(bool turned = false) const;

 private:
  GlDialect dialect_ = GlDialect::Core33;
  PixelSize size_;
  gl::Texture colour_;
  gl::Renderbuffer depth_;
  gl::Framebuffer framebuffer_;
  gl::Program program_;
  gl::VertexArray quad_;
  gl::Buffer corners_;
};

}  // namespace gh
