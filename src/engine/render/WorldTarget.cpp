/*
 * Keeps an offscreen colour texture and depth buffer for the world, and puts the result onto
 * another framebuffer by stretching or copying. Build comes first, since it sets the dialect that
 * the texture's format depends on and makes the quad for stretching. Then, each frame, bind the
 * target, draw, bind the destination and stretch or copy onto it. All of it needs a current GL
 * context.
 */
#include "engine/render/WorldTarget.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace gh {

namespace {

// OpenGL ES has a blue-first order for textures only with this extension (Mesa has it; so do
// most phones).
bool esHasBlueFirst() { return contextHas("GL_EXT_texture_format_BGRA8888"); }

}  // namespace

// Goes through the extensions by index, as a core profile no longer offers them as one string.
// Names must match whole, so a longer name with the same start does not count.
bool contextHas(std::string_view extension) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    if (name && std::string_view(name) == extension) return true;
  }
  return false;
}

// Works on whatever is bound to GL_TEXTURE_2D and leaves its pixels undefined. In ES the internal
// format has to be GL_BGRA too, to match the pixel format.
void allocateColour(GlDialect dialect, PixelSize size) {
  if (dialect == GlDialect::Core33)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  else if (esHasBlueFirst())
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA, size.width, size.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// 1280x720 at 0.7 becomes 896x504. The floor of 1 keeps a tiny surface or scale from asking for an
// empty texture.
PixelSize WorldTarget::scaled(PixelSize surface, float scale) {
  auto side = [&](int pixels) { return std::max(1, int(std::lround(float(pixels) * scale))); };
  return {side(surface.width), side(surface.height)};
}

namespace {

const char* const kStretchVertex = R"(
layout(location = 0) in vec2 aCorner;  // 0 or 1 each way
out vec2 vUv;
void main() {
  vUv = aCorner;
  gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uWorld;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uWorld, vUv); }
)";

}  // namespace

std::string WorldTarget::build(GlDialect dialect) {
  dialect_ = dialect;
  program_ = gl::Program(shaderSource(dialect, ShaderStage::Vertex, kStretchVertex),
                         shaderSource(dialect, ShaderStage::Fragment, kStretchFragment));
  if (!program_) return "world stretch shader: " + program_.error();
  // In strip order: bottom left, bottom right, top left, top right.
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  quad_ = gl::makeVertexArray();
  corners_ = gl::makeBuffer();
  glBindVertexArray(quad_.id());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return {};
}

void WorldTarget::bind(PixelSize size) {
  // Storage is remade only for a new size or on first use; otherwise the last image is still there
  // to draw over.
  if (!(size == size_) || !framebuffer_) {
    size_ = size;
    colour_ = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, colour_.id());
    allocateColour(dialect_, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    depth_ = gl::makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, size.width, size.height);
    framebuffer_ = gl::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  // The viewport stays at the target's size, so the caller sets it again before drawing to a
  // larger surface.
  glViewport(0, 0, size_.width, size_.height);
}

void WorldTarget::copyOntoBound(bool turned) const {
  GLint drawn = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  // Swapping the source's bottom and top turns the rows over: at height 720, destination row 0
  // takes the source's last row.
  const int top = turned ? 0 : size_.height, bottom = turned ? size_.height : 0;
  glBlitFramebuffer(0, bottom, size_.width, top, 0, 0, size_.width, size_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Reading goes back to the framebuffer bound for drawing, whatever was bound for reading before.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(drawn));
}

// Fills the current viewport, and leaves blending, depth test and culling off for the caller to
// turn on again. The destination must not be this target's own framebuffer, as the texture being
// read would also be drawn into.
void WorldTarget::stretchOntoBound() const {
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  program_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_.id());
  glBindVertexArray(quad_.id());
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace gh
