// Draws the minimap overlay: the static city seen from straight above around the followed
// object, a frame, and the markers as sprites.
#pragma once

#include <optional>

#include "engine/render/GlResources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MapFrame.h"
#include "engine/ui/MinimapPlaces.h"
#include "engine/ui/UiMesh.h"

namespace gh {

class MiniMap;
class RenderWorld;
class UiPainter;
class UiSystem;


// The plan of the whole static city, drawn once from straight above into a texture whenever the
// static batches change; each frame the minimap shows the turned square of it round the target.
// One textured square a frame instead of the city's geometry again.
class CityPlan {
 public:
  static constexpr int kPixels = 1024;
  // Redraws the plan if the city changed; true if there is one.
  bool update(Renderer& renderer);
  GLuint texture() const { return colour_.id(); }
  // Which drawing of the city the plan shows: a new number is a new picture in the texture.
  uint64_t builds() const { return builds_; }
  // The ground square the texture covers: x and z from min to min + size.
  Vec2 min() const { return min_; }
  float size() const { return size_; }
  // The city itself, within the texture's square.
  Vec2 cityMin() const { return cityMin_; }
  Vec2 cityMax() const { return cityMax_; }

 private:
  gl::Texture colour_;
  gl::Renderbuffer depth_;
  gl::Framebuffer framebuffer_;
  uint64_t builds_ = 0;
  Vec2 min_{0};
  float size_ = 0;
  Vec2 cityMin_{0}, cityMax_{0};
};

class MinimapRenderer : public Overlay {
 public:
  // The screen-edge markers keep clear of the controls that `controls` lays out, when given.
  MinimapRenderer(Renderer& renderer, UiPainter& painter, RenderWorld& world, const UiSystem* controls = nullptr);
  void draw(const ViewInfo& view) override;
  // Builds what draw will paint, and tells it: a map standing still (a paused mission, a panel
  // over it) lets the renderer show the whole last frame again.
  std::optional<uint64_t> look(const ViewInfo& view) override;

 private:
  // One painter call's worth: vertices shaped by the atlas, or showing a picture.
  struct Layer {
    std::vector<UiVertex> vertices;
    GLuint picture = 0;
    bool opaque = false;
  };
  void build(const ViewInfo& view);
  // Keeps mesh_ as the next layer.
  void keep(GLuint picture = 0, bool opaque = false);
  void addLines(const MiniMap& map, const MapFrame& frame, const UiRect& r, float scale);
  void addScreenEdgeMarkers(const ViewInfo& view, float scale, const UiRect& mapDrawn);

  Renderer& renderer_;
  UiPainter& painter_;
  RenderWorld& world_;
  const UiSystem* controls_;
  UiMesh mesh_;
  CityPlan plan_;
  std::vector<Layer> layers_;
  bool built_ = false;  // layers_ are this frame's: look built them
};

}  // namespace gh
