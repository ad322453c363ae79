// What the software rasteriser costs before any of the game is drawn: full-screen layers of one
// kind each (a clear, an opaque quad with and without the depth test, a quad the depth test
// throws away, a blended quad), timed frame by frame offscreen or in a window. It gives the
// floor under the frame budgets: the game's world pass is a pile of such layers.
//   g++ -O2 -std=c++20 tools/raster_floor.cpp -o /tmp/raster-floor $(pkg-config --cflags --libs sdl2) -lOpenGL -lEGL
//   LP_NUM_THREADS=2 taskset -c 2,3 /tmp/raster-floor offscreen 1280 720
//   DISPLAY=:50 LP_NUM_THREADS=2 taskset -c 2,3 /tmp/raster-floor window 1280 720
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = vec4(aPosition, 1.0); })";
const char* const kFragment = R"(#version 330 core
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; })";

GLuint program() {
  const GLuint p = glCreateProgram();
  for (auto [stage, source] : {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    glAttachShader(p, s);
  }
  glLinkProgram(p);
  return p;
}

// A quad over the whole view at depth 0.5, with a colour that varies across it as the world's do.
void uploadQuad() {
  const float q[] = {-1, -1, 0.5f, 0.2f, 0.4f, 0.6f, 0.5f, 1, -1, 0.5f, 0.3f, 0.4f, 0.6f, 0.5f,
                     1,  1,  0.5f, 0.2f, 0.5f, 0.6f, 0.5f, -1, -1, 0.5f, 0.2f, 0.4f, 0.6f, 0.5f,
                     1,  1,  0.5f, 0.2f, 0.5f, 0.6f, 0.5f, -1, 1,  0.5f, 0.2f, 0.4f, 0.7f, 0.5f};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof q, q, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, nullptr);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(1);
}

// The game's offscreen target: colour as a texture, depth alone as floats.
void offscreenContext(int width, int height) {
  auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  eglInitialize(display, nullptr, nullptr);
  eglBindAPI(EGL_OPENGL_API);
  const EGLint core[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, core));
  GLuint colour = 0, depth = 0, framebuffer = 0;
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, width, height);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

// The game's window: double-buffered, 24 bits of depth asked for, no stencil, no vsync.
SDL_Window* windowContext(int width, int height) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("raster floor", 0, 0, width, height, SDL_WINDOW_OPENGL);
  SDL_GL_CreateContext(window);
  SDL_GL_SetSwapInterval(0);
  return window;
}

struct Layers {
  const char* what;
  int quads;
  enum Depth { Off, Passes, Rejects } depth;
  bool blend, clearColour, clearDepth;
};

}  // namespace

int main(int argc, char** argv) {
  const bool inWindow = argc > 1 && std::strcmp(argv[1], "window") == 0;
  const int width = argc > 2 ? std::atoi(argv[2]) : 1280, height = argc > 3 ? std::atoi(argv[3]) : 720;
  SDL_Window* window = inWindow ? windowContext(width, height) : nullptr;
  if (!inWindow) offscreenContext(width, height);
  glViewport(0, 0, width, height);
  glUseProgram(program());
  uploadQuad();
  // Offscreen the game waits for the frame before the last, like a swap chain two deep.
  GLsync inFlight = nullptr;
  auto present = [&] {
    if (window) return SDL_GL_SwapWindow(window);
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (inFlight) glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED), glDeleteSync(inFlight);
    inFlight = drawn;
  };
  const Layers cases[] = {
      {"present only", 0, Layers::Off, false, false, false},
      {"clear colour and depth", 0, Layers::Off, false, true, true},
      {"clear depth", 0, Layers::Off, false, false, true},
      {"1 opaque quad, no depth test", 1, Layers::Off, false, false, false},
      {"1 opaque quad, depth tested and written", 1, Layers::Passes, false, false, true},
      {"1 quad the depth test rejects", 1, Layers::Rejects, false, false, true},
      {"4 quads the depth test rejects", 4, Layers::Rejects, false, false, true},
      {"1 passes, 3 rejected after it", 4, Layers::Passes, false, false, true},
      {"2 opaque quads, no depth test", 2, Layers::Off, false, false, false},
      {"4 opaque quads, no depth test", 4, Layers::Off, false, false, false},
      {"1 blended quad", 1, Layers::Off, true, false, false},
      {"4 blended quads", 4, Layers::Off, true, false, false},
  };
  std::printf("%dx%d %s, ms a frame\n", width, height, inWindow ? "in a window" : "offscreen");
  for (const Layers& c : cases) {
    std::vector<double> ms;
    for (int frame = 0; frame < 330; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      glDepthMask(GL_TRUE);
      glClearColor(0.5f, 0.6f, 0.7f, 1);
      glClearDepth(c.depth == Layers::Rejects ? 0.0 : 1.0);
      if (c.clearColour || c.clearDepth) glClear((c.clearColour ? GL_COLOR_BUFFER_BIT : 0) | (c.clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
      c.depth == Layers::Off ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LESS);
      c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      for (int i = 0; i < c.quads; ++i) glDrawArrays(GL_TRIANGLES, 0, 6);
      present();
      if (frame >= 30) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-44s median %5.2f  p99 %5.2f\n", c.what, ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
  }
  return 0;
}
