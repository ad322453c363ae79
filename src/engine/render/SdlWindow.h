// The game's window: SDL2 with an OpenGL 3.3 core context (or OpenGL ES 3.0, the phones'),
// resizable, with a fullscreen toggle.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/render/RenderSurface.h"

struct SDL_Window;

namespace gh {

class SdlWindow : public RenderSurface {
 public:
  // Opens a window of that size, or says why it cannot (no display, no GL 3.3 or ES 3.0).
  static std::variant<std::unique_ptr<SdlWindow>, std::string> open(const std::string& title, PixelSize size,
                                                                    GlDialect dialect = GlDialect::Core33);
  ~SdlWindow() override;

  PixelSize size() const override;
  GlDialect dialect() const override { return dialect_; }
  void bind() override;
  void present() override;

  // The picture the desktop shows for the window (its title bar, the task switcher); an empty
  // one leaves the desktop's default.
  void setIcon(const Picture& icon);
  void setFullscreen(bool on);
  bool minimised() const;
  // Hides the pointer and holds it in the window, so that every motion of the mouse is a look
  // (only while the window has the keyboard's focus); false gives it back where it was.
  void holdPointer(bool hold);
  // Waiting for the display's refresh keeps a real run calm; profiling turns it off.
  void setVsync(bool on);
  uint32_t windowId() const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
  GlDialect dialect_ = GlDialect::Core33;
};

}  // namespace gh
