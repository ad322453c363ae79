/*
 * Opens a desktop window with an OpenGL context through SDL and gives the renderer its default
 * framebuffer to draw into. open() fills the object in step by step, and the destructor undoes
 * just the steps that were reached, so a failed open can simply return its message. From then on a
 * frame is bind(), the drawing, then present().
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>

#include "engine/render/Gl.h"

namespace gh {

std::variant<std::unique_ptr<SdlWindow>, std::string> SdlWindow::open(const std::string& title, PixelSize size,
                                                                      GlDialect dialect) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->dialect_ = dialect;
  const bool es = dialect == GlDialect::Es30;
  // Only a real display will do: left to itself SDL falls back to its invisible "offscreen"
  // driver and the player would stare at nothing. SDL_VIDEODRIVER still overrides.
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return "no display to open a window on (" + std::string(SDL_GetError()) +
           "); use --headless, or --screenshot / --profile-frames for offscreen pictures";
  // Set only once the subsystem is up, so the early return above does not make the destructor quit
  // what was never started.
  w->videoStarted_ = true;
  // These must come before SDL_CreateWindow, which chooses the window's pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with stencil
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return "cannot open a window: " + std::string(SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_)
    return std::string("cannot get ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " for the window: " + SDL_GetError();
  // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
  // this one.
  w->setVsync(true);
  return w;
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, not window units: on a display scaled by two, a window opened as 800 by 600 can be
// 1600 by 1200 here.
PixelSize SdlWindow::size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

// Asks for the size anew each time, so the viewport follows a resize at the next bind.
void SdlWindow::bind() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const PixelSize s = size();
  glViewport(0, 0, s.width, s.height);
}

void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::setIcon(const Picture& icon) {
  // An empty picture leaves the icon as it was.
  if (icon.rgba.empty()) return;
  // The surface only borrows the pixels; SDL copies them into the window's icon.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.size.width,
                                                            icon.size.height, 32, icon.size.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void SdlWindow::holdPointer(bool hold) {
  // Without input focus a request to hold becomes a release, so the caller must ask again once
  // focus is back.
  hold = hold && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS);
  if (bool(SDL_GetRelativeMouseMode()) != hold) SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::minimised() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED; }

void SdlWindow::setVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace gh
