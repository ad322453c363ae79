// Draws the canvases over the world, lowest sorting order first, from one vertex buffer.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/GlResources.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiBatches.h"
#include "engine/ui/UiMesh.h"

namespace gh {

class Font;
class UiSystem;

// Digests of what the UI draws (FNV-1a, a word at a step), for overlays that tell the renderer
// how they look.
constexpr uint64_t kDigestStart = 1469598103934665603ull;
uint64_t digestOf(const void* bytes, size_t size, uint64_t digest = kDigestStart);
uint64_t digestOf(const std::vector<UiVertex>& vertices, uint64_t digest = kDigestStart);

// A layer of the UI kept in a vertex buffer of its own, ordered into runs: drawn again unchanged
// (the same digest on the same screen), it is neither ordered nor uploaded again.
class KeptUi {
 private:
  friend class UiPainter;
  gl::VertexArray vao_;
  gl::Buffer vbo_;
  UiBatches batches_;
  std::optional<uint64_t> digest_;
  PixelSize screen_;
};

// The atlas texture and shader that the UI and the minimap share.
class UiPainter {
 public:
  static std::variant<std::unique_ptr<UiPainter>, std::string> create(GlDialect dialect);
  ~UiPainter();
  const Font* font() const { return font_.get(); }
  // Draws vertices built for a screen of that size, shaped by the atlas or, given a picture
  // texture, showing that picture.
  void draw(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture = 0);
  // Shows an opaque picture: not blended, which spares the rasteriser reading what is under it.
  void drawOpaque(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture);
  // Draws vertices shaped by the atlas whose digest is `digest`, through `kept`.
  void draw(KeptUi& kept, const std::vector<UiVertex>& vertices, uint64_t digest, PixelSize screen);

 private:
  UiPainter() = default;
  void paint(std::span<const UiVertex> vertices, PixelSize screen, GLuint picture, bool blended);
  void begin(GLuint texture, bool blended, GLuint vao);
  void drawRuns(const UiBatches& batches, PixelSize screen, bool blended);
  void drawRun(const gl::Program& program, GLint screenUniform, PixelSize screen, size_t first, size_t count);
  std::unique_ptr<Font> font_;
  gl::Program program_;
  gl::Program plainProgram_;
  GLint plainScreenUniform_ = -1;
  gl::Program pictureProgram_;
  GLint pictureScreenUniform_ = -1;
  gl::Texture atlas_;
  gl::VertexArray vao_;
  gl::Buffer vbo_;
  GLint screenUniform_ = -1;
  UiBatches batches_;
};

class UiRenderer : public Overlay {
 public:
  UiRenderer(UiSystem& ui, UiPainter& painter) : ui_(ui), painter_(painter), mesh_(painter.font()) {}
  void draw(const ViewInfo& view) override;
  // The canvases' triangles, built here and drawn by the draw that follows.
  std::optional<uint64_t> look(const ViewInfo& view) override;
  // A modal panel's backdrop (an image that freezes what lies behind it), from what look built.
  std::optional<Backdrop> backdrop() const override;
  void drawPart(const ViewInfo& view, bool above) override;

 private:
  void build(const ViewInfo& view);
  UiSystem& ui_;
  UiPainter& painter_;
  UiMesh mesh_;
  uint64_t digest_ = 0;  // of mesh_
  KeptUi kept_;
  bool built_ = false;  // mesh_ is this frame's: look built it
};

}  // namespace gh
