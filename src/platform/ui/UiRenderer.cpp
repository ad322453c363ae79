/*
 * Turns laid-out canvases into triangles and draws them with OpenGL. UiPainter::create builds the
 * lasting GL objects once: two shader programs, one texture shared by font and sprites, and a
 * vertex array with its buffer. On each draw UiRenderer gathers all canvases into one mesh and
 * hands it to the painter, whose paint uploads the vertices and issues a single draw call. A GL
 * context must be current throughout.
 */
#include "platform/ui/UiRenderer.h"

#include <cstddef>

#include "platform/ui/Font.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiShaders.h"
#include "platform/ui/UiSystem.h"

namespace gh {

std::variant<std::unique_ptr<UiPainter>, std::string> UiPainter::create(GlDialect dialect) {
  std::unique_ptr<UiPainter> p(new UiPainter());
  p->program_ = gl::Program(shaderSource(dialect, ShaderStage::Vertex, shaders::kUiVertex),
                            shaderSource(dialect, ShaderStage::Fragment, shaders::kUiFragment));
  if (!p->program_) return "UI shader: " + p->program_.error();
  p->screenUniform_ = p->program_.uniform("uScreen");
  // Both programs use the same vertex shader, so the one vertex layout set up below serves either.
  // Uniform locations belong to a program, hence a uScreen location for each.
  p->pictureProgram_ = gl::Program(shaderSource(dialect, ShaderStage::Vertex, shaders::kUiVertex),
                                   shaderSource(dialect, ShaderStage::Fragment, shaders::kPictureFragment));
  if (!p->pictureProgram_) return "picture shader: " + p->pictureProgram_.error();
  p->pictureScreenUniform_ = p->pictureProgram_.uniform("uScreen");

  std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize, 0);
  // Without the font the game still runs; its texts are just not drawn.
  p->font_ = Font::load(atlas);
  paintSprites(atlas);
  p->atlas_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, p->atlas_.id());
  // Rows are kAtlasSize single bytes without padding; GL's default alignment of 4 would misread
  // them if that width were not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  // The default minifying filter expects mipmaps, and with only level 0 uploaded the texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  p->vao_ = gl::makeVertexArray();
  p->vbo_ = gl::makeBuffer();
  glBindVertexArray(p->vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, p->vbo_.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);
  return p;
}

UiPainter::~UiPainter() = default;

void UiPainter::draw(const std::vector<UiVertex>& vertices, PixelSize screen, GLuint picture) {
  paint(vertices, screen, picture, true);
}

void UiPainter::drawOpaque(const std::vector<UiVertex>& vertices, PixelSize screen, GLuint picture) {
  paint(vertices, screen, picture, false);
}

void UiPainter::paint(const std::vector<UiVertex>& vertices, PixelSize screen, GLuint picture, bool blended) {
  if (vertices.empty()) return;
  (picture ? pictureProgram_ : program_).use();
  // glUniform2f writes to the program in use, so this has to follow use().
  glUniform2f(picture ? pictureScreenUniform_ : screenUniform_, float(screen.width), float(screen.height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture ? picture : atlas_.id());
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // With no depth compared, triangles later in the list cover earlier ones. Depth test and culling
  // are still off on return.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

void UiRenderer::draw(const ViewInfo& view) {
  // The size is set before layouts() is read, so that the layouts can follow a resized screen.
  ui_.setScreenSize(Vec2(float(view.size.width), float(view.size.height)));
  mesh_.clear();
  for (const CanvasLayout& layout : ui_.layouts()) mesh_.addCanvas(layout);
  painter_.draw(mesh_.vertices(), view.size);
}

}  // namespace gh
