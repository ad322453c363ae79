#include "engine/ui/UiRenderer.h"

#include <cstddef>

#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiShaders.h"
#include "engine/ui/UiSystem.h"

namespace gh {

std::variant<std::unique_ptr<UiPainter>, std::string> UiPainter::create(GlDialect dialect) {
  std::unique_ptr<UiPainter> p(new UiPainter());
  p->program_ = gl::Program(shaderSource(dialect, ShaderStage::Vertex, shaders::kUiVertex),
                            shaderSource(dialect, ShaderStage::Fragment, shaders::kUiFragment));
  if (!p->program_) return "UI shader: " + p->program_.error();
  p->screenUniform_ = p->program_.uniform("uScreen");
  p->pictureProgram_ = gl::Program(shaderSource(dialect, ShaderStage::Vertex, shaders::kUiVertex),
                                   shaderSource(dialect, ShaderStage::Fragment, shaders::kPictureFragment));
  if (!p->pictureProgram_) return "picture shader: " + p->pictureProgram_.error();
  p->pictureScreenUniform_ = p->pictureProgram_.uniform("uScreen");
  p->plainProgram_ = gl::Program(shaderSource(dialect, ShaderStage::Vertex, shaders::kUiVertex),
                                 shaderSource(dialect, ShaderStage::Fragment, shaders::kPlainFragment));
  if (!p->plainProgram_) return "plain UI shader: " + p->plainProgram_.error();
  p->plainScreenUniform_ = p->plainProgram_.uniform("uScreen");

  std::vector<uint8_t> atlas(size_t(kAtlasSize) * kAtlasSize, 0);
  // Without the font the game still runs; its texts are just not drawn.
  p->font_ = Font::load(atlas);
  paintSprites(atlas);
  p->atlas_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, p->atlas_.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  // Nearest texels: glyphs and shapes are kept in the atlas at about the size they are shown at,
  // so they read the same, and on the software rasteriser a filtered fetch costs a UI pixel
  // several times what a nearest one does (about 2 ms of a 1280x720 driving frame).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture ? picture : atlas_.id());
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  gl::blendOver();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  if (picture) {
    gl::streamData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());
    return drawRun(pictureProgram_, pictureScreenUniform_, screen, 0, vertices.size());
  }
  // Runs of plain triangles without the atlas, opaque ones without blending too (a blended pixel
  // costs the rasteriser a read of what is under it as well), the rest with it.
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  batches_.build(vertices, Vec2(float(screen.width), float(screen.height)), white);
  const std::vector<UiVertex>& ordered = batches_.vertices();
  gl::streamData(GL_ARRAY_BUFFER, GLsizeiptr(ordered.size() * sizeof(UiVertex)), ordered.data());
  for (const UiRun& run : batches_.runs()) {
    if (blended && run.fill == Fill::Opaque) glDisable(GL_BLEND);
    if (run.fill == Fill::Atlas)
      drawRun(program_, screenUniform_, screen, run.first, run.count);
    else
      drawRun(plainProgram_, plainScreenUniform_, screen, run.first, run.count);
    if (blended && run.fill == Fill::Opaque) glEnable(GL_BLEND);
  }
}

void UiPainter::drawRun(const gl::Program& program, GLint screenUniform, PixelSize screen, size_t first, size_t count) {
  program.use();
  glUniform2f(screenUniform, float(screen.width), float(screen.height));
  glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
}

uint64_t digestOf(const void* bytes, size_t size, uint64_t digest) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) digest = (digest ^ p[i]) * 1099511628211ull;
  return digest;
}

uint64_t digestOf(const std::vector<UiVertex>& vertices, uint64_t digest) {
  return digestOf(vertices.data(), vertices.size() * sizeof(UiVertex), digest);
}

void UiRenderer::build(const ViewInfo& view) {
  ui_.setScreenSize(Vec2(float(view.size.width), float(view.size.height)));
  mesh_.clear();
  for (const CanvasLayout& layout : ui_.layouts()) mesh_.addCanvas(layout);
}

std::optional<uint64_t> UiRenderer::look(const ViewInfo& view) {
  build(view);
  built_ = true;
  return digestOf(mesh_.vertices());
}

void UiRenderer::draw(const ViewInfo& view) {
  if (!built_) build(view);
  built_ = false;
  painter_.draw(mesh_.vertices(), view.size);
}

}  // namespace gh
