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

void UiPainter::draw(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture) {
  paint(vertices, screen, picture, true);
}

void UiPainter::drawOpaque(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture) {
  paint(vertices, screen, picture, false);
}

namespace {

// How the triangle at t is drawn: with the atlas (glyphs, rounded corners, icons), or sampling only
// its white texel (plain), and then without blending when it is opaque: a blended pixel costs the
// rasteriser a read of what is under it as well.
enum class Fill { Atlas, Plain, Opaque };
Fill fillOf(const UiVertex* t, Vec2 white) {
  if (t[0].uv != white || t[1].uv != white || t[2].uv != white) return Fill::Atlas;
  return t[0].colour.a == 255 && t[1].colour.a == 255 && t[2].colour.a == 255 ? Fill::Opaque : Fill::Plain;
}

}  // namespace

void UiPainter::paint(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture, bool blended) {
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
  gl::streamData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data());
  if (picture) return drawRun(pictureProgram_, pictureScreenUniform_, screen, 0, vertices.size());
  // In order, so that what lies above still draws above: runs of plain triangles without the
  // atlas, the rest with it.
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  const size_t triangles = vertices.size() / 3;
  for (size_t first = 0; first < triangles;) {
    const Fill fill = fillOf(&vertices[first * 3], white);
    size_t end = first + 1;
    while (end < triangles && fillOf(&vertices[end * 3], white) == fill) ++end;
    if (blended && fill == Fill::Opaque) glDisable(GL_BLEND);
    if (fill == Fill::Atlas)
      drawRun(program_, screenUniform_, screen, first * 3, (end - first) * 3);
    else
      drawRun(plainProgram_, plainScreenUniform_, screen, first * 3, (end - first) * 3);
    if (blended && fill == Fill::Opaque) glEnable(GL_BLEND);
    first = end;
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

std::optional<Overlay::Backdrop> UiRenderer::backdrop() const {
  const UiMesh::Backdrop& b = mesh_.backdrop();
  if (!b.image) return std::nullopt;
  const std::span<const UiVertex> all = mesh_.vertices();
  const std::span<const UiVertex> itself = all.subspan(b.begin, b.end - b.begin), above = all.subspan(b.end);
  return Backdrop{digestOf(itself.data(), itself.size_bytes(), digestOf(&b.image, sizeof b.image)),
                  digestOf(above.data(), above.size_bytes())};
}

void UiRenderer::drawPart(const ViewInfo& view, bool above) {
  const std::span<const UiVertex> all = mesh_.vertices();
  const size_t end = mesh_.backdrop().end;
  painter_.draw(above ? all.subspan(end) : all.first(end), view.size);
  if (above) built_ = false;
}

}  // namespace gh
