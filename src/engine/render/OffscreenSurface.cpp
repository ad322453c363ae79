#include "engine/render/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/render/WorldTarget.h"

namespace gh {

namespace {

std::string eglFault(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

EGLDisplay surfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::variant<std::unique_ptr<OffscreenSurface>, std::string> OffscreenSurface::open(PixelSize size,
                                                                                   GlDialect dialect) {
  if (size.width <= 0 || size.height <= 0) return std::string("the offscreen size must be positive");
  std::unique_ptr<OffscreenSurface> s(new OffscreenSurface());
  s->size_ = size;
  s->dialect_ = dialect;

  EGLDisplay display = surfacelessDisplay();
  if (display == EGL_NO_DISPLAY) return std::string("no EGL surfaceless platform (is Mesa's libegl-mesa0 installed?)");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return eglFault("eglInitialize");
  s->display_ = display;

  const bool es = dialect == GlDialect::Es30;
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return eglFault("eglBindAPI");
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &configs);
  const EGLint coreAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, configs ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                        es ? esAttributes : coreAttributes);
  if (context == EGL_NO_CONTEXT) return eglFault("eglCreateContext");
  s->context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return eglFault("eglMakeCurrent");

  std::string fault = s->createTarget();
  if (!fault.empty()) return fault;
  return s;
}

std::string OffscreenSurface::createTarget() {
  // Kept in the channel order the renderer keeps its still images in, so that showing one again
  // is a copy of memory.
  colour_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, colour_.id());
  allocateColour(dialect_, size_);
  // Depth alone, as floats: nothing draws with stencil, and llvmpipe's depth test runs about a
  // tenth faster without stencil bits packed beside the depth and a little faster again when it
  // need not pack the depth into 24 bits.
  depth_ = gl::makeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, size_.width, size_.height);
  framebuffer_ = gl::makeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return "the offscreen framebuffer is incomplete";
  return {};
}

OffscreenSurface::~OffscreenSurface() {
  if (!display_) return;
  if (context_) {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // The GL objects go while their context is still current.
    waitForFrameInFlight();
    framebuffer_.reset();
    colour_.reset();
    depth_.reset();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display itself is the process's, shared by every surface, and stays initialised: ending
  // it unloads Mesa's driver, which leaves a few of its own allocations behind as it goes, and
  // the next surface (tests make many) would load it all again.
  eglReleaseThread();
}

void OffscreenSurface::bind() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_.width, size_.height);
}

// Like a swap chain two frames deep: the rasteriser threads finish this frame while the game
// simulates and records the next, and waiting for the frame before bounds how far it runs ahead.
// Reading the picture back still waits for everything drawn.
void OffscreenSurface::present() {
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  waitForFrameInFlight();
  inFlight_ = drawn;
}

void OffscreenSurface::waitForFrameInFlight() {
  if (!inFlight_) return;
  glClientWaitSync(static_cast<GLsync>(inFlight_), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
  glDeleteSync(static_cast<GLsync>(inFlight_));
  inFlight_ = nullptr;
}

}  // namespace gh
