/*
 * Turns the laid-out canvases into one triangle mesh per frame and draws it with OpenGL. The
 * renderer builds the mesh and a digest of its vertices, and the painter owns the shaders, the
 * atlas texture and the vertex buffers. The digest lets the painter skip batching and uploading
 * when nothing has changed. A frame may be looked at first and then drawn, whole or in two parts
 * around the backdrop, from the same mesh.
 */
#include "engine/ui/UiRenderer.h"

#include <cstddef>
#include <cstring>

#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiShaders.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace {

// A vertex array reading UiVertex from a buffer of its own.
void makeUiVertexArray(gl::VertexArray& vao, gl::Buffer& vbo) {
  // The attribute pointers below record whichever buffer is bound to GL_ARRAY_BUFFER at that
  // moment, so the buffer must be bound before them. Colour bytes are normalised, so 255 reaches
  // the shader as 1.0.
  vao = gl::makeVertexArray();
  vbo = gl::makeBuffer();
  glBindVertexArray(vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);
}

Vec2 whiteUv() {
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  return white;
}

}  // namespace

// Gives either a finished painter or a message naming the shader that failed. It needs a current
// GL context, and a failure part way destroys the half-made painter on return.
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
  // Must come before the upload, which copies the bytes: later changes to the vector would not
  // reach the texture.
  paintSprites(atlas);
  p->atlas_ = gl::makeTexture();
  glBindTexture(GL_TEXTURE_2D, p->atlas_.id());
  // Rows are one byte per texel and tightly packed, while GL's default assumes rows padded to four
  // bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  // Nearest texels: glyphs and shapes are kept in the atlas at about the size they are shown at,
  // so they read the same, and on the software rasteriser a filtered fetch costs a UI pixel
  // several times what a nearest one does (about 2 ms of a 1280x720 driving frame).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  makeUiVertexArray(p->vao_, p->vbo_);
  return p;
}

UiPainter::~UiPainter() = default;

void UiPainter::draw(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture) {
  paint(vertices, screen, picture, true);
}

void UiPainter::drawOpaque(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture) {
  paint(vertices, screen, picture, false);
}

// Sets the state every draw here relies on and does not put the old state back, so whatever draws
// next must set its own.
void UiPainter::begin(GLuint texture, bool blended, GLuint vao) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (blended)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  gl::blendOver();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao);
}

void UiPainter::paint(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture, bool blended) {
  if (vertices.empty()) return;
  begin(picture ? picture : atlas_.id(), blended, vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
  // A picture is drawn in one call with the vertices in the order given; only atlas drawing is
  // split into runs.
  if (picture) {
    gl::streamData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data());
    return drawRun(pictureProgram_, pictureScreenUniform_, screen, 0, vertices.size());
  }
  batches_.build(vertices, Vec2(float(screen.width), float(screen.height)), whiteUv());
  const std::vector<UiVertex>& ordered = batches_.vertices();
  gl::streamData(GL_ARRAY_BUFFER, GLsizeiptr(ordered.size() * sizeof(UiVertex)), ordered.data());
  drawRuns(batches_, screen, blended);
}

void UiPainter::draw(KeptUi& kept, const std::vector<UiVertex>& vertices, uint64_t digest, PixelSize screen) {
  if (vertices.empty()) return;
  if (!kept.vao_) makeUiVertexArray(kept.vao_, kept.vbo_);
  begin(atlas_.id(), true, kept.vao_.id());
  // The screen size is compared as well because the batches are built from it: the same vertices
  // on a resized screen must be batched again.
  if (kept.digest_ != digest || kept.screen_ != screen) {
    kept.batches_.build(vertices, Vec2(float(screen.width), float(screen.height)), whiteUv());
    const std::vector<UiVertex>& ordered = kept.batches_.vertices();
    // The vertex array does not carry the GL_ARRAY_BUFFER binding, so the upload has to bind its
    // buffer itself. A frame that reuses the old data needs only the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, kept.vbo_.id());
    gl::streamData(GL_ARRAY_BUFFER, GLsizeiptr(ordered.size() * sizeof(UiVertex)), ordered.data());
    kept.digest_ = digest;
    kept.screen_ = screen;
  }
  drawRuns(kept.batches_, screen, true);
}

// Runs of plain triangles without the atlas, opaque ones without blending too (a blended pixel
// costs the rasteriser a read of what is under it as well), the rest with it.
void UiPainter::drawRuns(const UiBatches& batches, PixelSize screen, bool blended) {
  for (const UiRun& run : batches.runs()) {
    // Blending goes off for this run alone and comes back on below, so the next run finds the
    // state begin() set. With blended false it is already off and stays off.
    if (blended && run.fill == Fill::Opaque) glDisable(GL_BLEND);
    if (run.fill == Fill::Atlas)
      drawRun(program_, screenUniform_, screen, run.first, run.count);
    else
      drawRun(plainProgram_, plainScreenUniform_, screen, run.first, run.count);
    if (blended && run.fill == Fill::Opaque) glEnable(GL_BLEND);
  }
}

void UiPainter::drawRun(const gl::Program& program, GLint screenUniform, PixelSize screen, size_t first, size_t count) {
  // A uniform is set on the program in use, so this must come before glUniform2f.
  program.use();
  glUniform2f(screenUniform, float(screen.width), float(screen.height));
  glDrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
}

// Folds bytes into a running digest, where order matters. Passing an earlier result as `digest`
// chains several blocks into one value, and an empty block returns it unchanged. For 20 bytes the
// first loop takes two words and the second the last four bytes. Words are read in the machine's
// byte order, so values are only comparable on like machines.
uint64_t digestOf(const void* bytes, size_t size, uint64_t digest) {
  // Eight bytes at a step: a driving HUD's vertices are some 150 kB a frame.
  const auto* p = static_cast<const unsigned char*>(bytes);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    // Copying avoids a misaligned read, as the bytes may start at any address.
    std::memcpy(&word, p + i, 8);
    digest = (digest ^ word) * 1099511628211ull;
    // Multiplying carries changes only towards the high bits; this brings them back down to the
    // low ones.
    digest ^= digest >> 29;
  }
  for (; i < size; ++i) digest = (digest ^ p[i]) * 1099511628211ull;
  return digest;
}

uint64_t digestOf(const std::vector<UiVertex>& vertices, uint64_t digest) {
  return digestOf(vertices.data(), vertices.size() * sizeof(UiVertex), digest);
}

// The screen size has to be set before the layouts are asked for. All canvases go into the one
// mesh, later ones on top, and the digest is taken once the mesh is complete.
void UiRenderer::build(const ViewInfo& view) {
  ui_.setScreenSize(Vec2(float(view.size.width), float(view.size.height)));
  mesh_.clear();
  for (const CanvasLayout& layout : ui_.layouts()) mesh_.addCanvas(layout);
  digest_ = digestOf(mesh_.vertices());
}

// Leaves the mesh marked as built, so that the draw that follows uses it instead of laying
// everything out again.
std::optional<uint64_t> UiRenderer::look(const ViewInfo& view) {
  build(view);
  built_ = true;
  return digest_;
}

void UiRenderer::draw(const ViewInfo& view) {
  if (!built_) build(view);
  // The mark holds for one draw, so the next frame builds afresh unless look() runs first.
  built_ = false;
  painter_.draw(kept_, mesh_.vertices(), digest_, view.size);
}

std::optional<Overlay::Backdrop> UiRenderer::backdrop() const {
  const UiMesh::Backdrop& b = mesh_.backdrop();
  if (!b.image) return std::nullopt;
  const std::span<const UiVertex> all = mesh_.vertices();
  const std::span<const UiVertex> itself = all.subspan(b.begin, b.end - b.begin), above = all.subspan(b.end);
  // Two digests, so that a change in the backdrop image can be told from a change in what lies
  // over it. With begin 12 and end 18, vertices 12 to 17 go into the first and those from 18 on
  // into the second. The image's address seeds the first, so another image with equal triangles
  // still differs.
  return Backdrop{digestOf(itself.data(), itself.size_bytes(), digestOf(&b.image, sizeof b.image)),
                  digestOf(above.data(), above.size_bytes())};
}

// Draws the mesh as it stands without building it, so look() must have run for this frame. The
// lower part includes the backdrop's own triangles. Without a backdrop `end` is 0: the lower part
// is empty and the upper one is everything. Drawing the upper part ends the frame's use of the
// mesh, so it belongs last.
void UiRenderer::drawPart(const ViewInfo& view, bool above) {
  const std::span<const UiVertex> all = mesh_.vertices();
  const size_t end = mesh_.backdrop().end;
  painter_.draw(above ? all.subspan(end) : all.first(end), view.size);
  if (above) built_ = false;
}

}  // namespace gh
