// Drawing without a display: an EGL context on Mesa's surfaceless platform (llvmpipe, no X, no
// GPU) rendering into a framebuffer object. Screenshots, profiling and render tests use it.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/render/GlResources.h"
#include "engine/render/RenderSurface.h"

namespace gh {

class OffscreenSurface : public RenderSurface {
 public:
  // A surface of that size, or why none could be made. Es30 asks for an OpenGL ES 3.0 context,
  // which the shader tests use to prove the sources compile for phones.
  static std::variant<std::unique_ptr<OffscreenSurface>, std::string> open(PixelSize size,
                                                                           GlDialect dialect = GlDialect::Core33);
  ~OffscreenSurface() override;

  PixelSize size() const override { return size_; }
  GlDialect dialect() const override { return dialect_; }
  void bind() override;
  void present() override;
  bool keepsDepth() const override { return true; }
  CopyCost copyCost() const override { return CopyCost::Memory; }

 private:
  OffscreenSurface() = default;
  std::string createTarget();
  void waitForFrameInFlight();

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  PixelSize size_;
  GlDialect dialect_ = GlDialect::Core33;
  gl::Framebuffer framebuffer_;
  gl::Texture colour_;
  gl::Renderbuffer depth_;
  void* inFlight_ = nullptr;  // GLsync: the frame presented before the last
};

}  // namespace gh
