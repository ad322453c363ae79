// Draws a frame: the static city in culled batches, near cells first; the moving meshes, the small
// ones in one batch; the sky in whatever is left; see-through things back to front; then the
// overlays (minimap, canvases) in the order they were added. Lighting is the scene's Sun: a
// directional light, sky and ground ambient, and linear fog.
//
// What the view cannot see is left out before it costs anything: cells and meshes outside the
// view, and those that the solid blocks of the static city hide from the eye (OcclusionHorizon);
// and the sky where those blocks or the ground are sure to cover it (SkyDome, GroundCover).
// Where the surface keeps its depth buffer, frames take turns with the depth range instead of
// clearing it (DepthTurns).
//
// What stands still is not drawn again: a whole frame that looks as the last one did is copied
// from a kept image, and so is a world standing still under changing overlays; behind a modal
// panel's backdrop the world is held as it was when the panel opened; and over a view standing
// still only the part round the moving meshes that changed is drawn again (WorldPatch).
//
// Shadows are left out: on the software rasteriser a shadow pass costs as much as the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/render/DepthTurns.h"
#include "engine/render/DynamicBatch.h"
#include "engine/render/FragmentCounter.h"
#include "engine/render/GlResources.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SkyDome.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/Sun.h"
#include "engine/render/WorldPatch.h"
#include "engine/render/WorldTarget.h"

namespace gh {

class RenderWorld;
class Frustum;
class MeshRenderer;
class Camera;

// What the world pass leaves for overlays that need to know the view.
struct ViewInfo {
  PixelSize size;
  Mat4 viewProjection{1};
  bool hasCamera = false;
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void draw(const ViewInfo& view) = 0;
  // A digest of what draw would put on screen, for an overlay that can tell: while the world and
  // every overlay look as they did, the renderer shows the last frame again. Unset: it cannot.
  virtual std::optional<uint64_t> look(const ViewInfo& view) { return std::nullopt; }
  // A backdrop that holds still what lies behind it (a modal panel's dim), in what look() built:
  // a digest of the backdrop itself and one of what is drawn over it. Unset: there is none.
  struct Backdrop {
    uint64_t itself;
    uint64_t above;
  };
  virtual std::optional<Backdrop> backdrop() const { return std::nullopt; }
  // With a backdrop, draws only what lies up to it and the backdrop (above false), or only what
  // lies over it.
  virtual void drawPart(const ViewInfo& view, bool above) {
    if (!above) draw(view);
  }
};

struct RenderStats {
  int draws = 0;
  int batchesDrawn = 0;
  int batchesCulled = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int meshesBatched = 0;
  int batchesHidden = 0;  // behind buildings
  int piecesLeftOut = 0;  // of the cells drawn: hidden, or outside the view
  int meshesHidden = 0;
  int skyGaps = 0;  // sectors of the sky left out, wholly or in part, behind buildings or the ground
  size_t triangles = 0;
  bool worldReused = false;  // the world stood still: last frame's image of it was shown again
  bool worldHeld = false;    // behind a backdrop: the world as it was when the backdrop appeared
  bool worldPatched = false; // only the part of the kept world's image that changed was drawn
  bool behindReused = false; // what lies behind a backdrop, with it, was shown again as kept
  bool frameReused = false;  // world and overlays stood still: the whole last frame was
};

class Renderer {
 public:
  // Compiles the shaders for the surface's dialect; an error if they do not build.
  static std::variant<std::unique_ptr<Renderer>, std::string> create(RenderSurface& surface, RenderWorld& world);
  ~Renderer();

  void addOverlay(Overlay& overlay) { overlays_.push_back(&overlay); }
  // The fraction of the surface's size the 3D pass draws at (overlays always draw at full size);
  // kept between kMinRenderScale and 1 (see WorldTarget for why it starts at 1).
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  static constexpr float kMinRenderScale = 0.25f;
  // Whether what the buildings near the eye hide is left out (it is, unless a test compares).
  void setOcclusion(bool on) { occlusion_ = on; }
  // Whether the images it keeps are drawn upside down, where the context can (OpenGL 4.5's clip
  // control, OpenGL ES's with an extension): a window's framebuffer keeps its rows top first, so a kept image is then copied
  // onto it as plain memory. Done for windows on its own; a test can ask it of any surface.
  void keepImagesUpsideDown(bool on);
  // Draws one frame into the surface (the caller presents it).
  void render();

  MeshLibrary& meshes() { return library_; }
  RenderSurface& surface() { return surface_; }
  const StaticBatches& staticBatches() const { return statics_; }
  const RenderStats& stats() const { return stats_; }
  // The last frame's fragments per pixel, layer by layer, when GOLDEN_HOUR_OVERDRAW=1 (else empty).
  std::string overdraw() const { return counter_ ? counter_->summary() : std::string(); }
  // The GPU copy of a mesh, made on first use.
  const GpuMesh& gpuMesh(const std::shared_ptr<const MeshData>& mesh);
  // Draws mesh with the world shader, for overlays that show the world (the minimap).
  void drawWorldMesh(const GpuMesh& mesh, const Mat4& model, Vec4 tint, float emissive);
  // Sets up the world shader for a view and lighting (the static city's fog comes from it too).
  void beginWorldPass(const Mat4& viewProjection, Vec3 eye, const Lighting& lighting);
  // The static city: cells farther than kFarDistance from the eye (or all, for the plan view of
  // the minimap) in their far detail.
  void drawStaticBatches(const Frustum* frustum, Vec3 eye, bool allFar = false);
  static constexpr float kFarDistance = 80;

 private:
  Renderer(RenderSurface& surface, RenderWorld& world);
  struct Uniforms;
  // A moving (or loose static) mesh inside the view.
  struct Mover {
    MeshRenderer* renderer;
    std::shared_ptr<const MeshData> mesh;
    Mat4 model;
    Bounds bounds;
    float distance;
  };
  void drawSky(const Mat4& viewProjection, Vec3 eye, float farPlane, const Lighting& lighting);
  // The static cells inside the view, nearest first, each to be drawn in its far detail when
  // allFar or beyond kFarDistance.
  void collectStaticBatches(const Frustum* frustum, Vec3 eye, bool allFar);
  void drawVisibleBatches();
  void collectMovers(const Frustum& frustum, Vec3 eye);
  // Drops the cells and movers that the static world's solids hide from the eye, and notes where
  // they cover the sky.
  void hideOccluded(const Camera& camera, const Frustum& frustum, Vec3 eye);
  // Of the cells drawn, the runs of triangles left once the pieces that are hidden or outside the
  // view are left out; hidden has a flag for each of their pieces in turn from firstFlag on.
  void choosePieces(const Frustum& frustum, const std::vector<bool>& hidden, size_t firstFlag);
  // How far out the ground is covered and drawn in each of the sky's sectors, seen from `height`
  // above it; nothing when the eye is too close over it.
  std::vector<float> groundInView(const Camera& camera, Vec3 eye, float height) const;
  // Draws a mover, or adds it to the dynamic batch when it is small, opaque and not glowing.
  void drawMover(const Mover& m, bool batchable);
  // A digest of everything the world pass draws from: the view, the light, the static city and
  // each moving mesh's pose and colours. The same digest twice running is a world standing still.
  uint64_t worldLook(const Camera& camera, PixelSize size, const Lighting& l) const;
  // The same of all but the moving meshes.
  uint64_t sceneLook(const Camera& camera, PixelSize size, const Lighting& l) const;
  // Where the world looks different from the last frame's, over the same view (see WorldPatch).
  std::optional<PixelRect> changedPart(const Camera& camera, PixelSize size, const Lighting& l);
  void drawOverlays(const ViewInfo& view);
  // The overlays from `first` on, the first of them only above its backdrop when `aboveBackdrop`.
  void drawOverlaysFrom(const ViewInfo& view, size_t first, bool aboveBackdrop);
  static bool drawsWorld(const Camera* camera, PixelSize size);
  // What the overlays are told of the view.
  ViewInfo viewOf(const Camera* camera, PixelSize size) const;
  // The topmost backdrop of the overlays (asked after their looks): which overlay shows it, and
  // how it and what lies over it look.
  struct HeldBackdrop {
    size_t overlay;
    Overlay::Backdrop look;
  };
  std::optional<HeldBackdrop> heldBackdrop() const;
  // The whole frame's digest, when every overlay that shows can tell (those behind a backdrop
  // hold still).
  std::optional<uint64_t> frameLook(const Camera* camera, PixelSize size, const Lighting& l,
                                    const std::optional<HeldBackdrop>& held);
  // Draws the world and the overlays into the surface, or into `output` to keep.
  void drawFrame(const Camera* camera, PixelSize size, const Lighting& l, WorldTarget* output,
                 const std::optional<HeldBackdrop>& held);
  // Draws the world (held still while holdWorld_) into `output` (nullptr: the surface).
  ViewInfo drawWorld(const Camera* camera, PixelSize size, const Lighting& l, WorldTarget* output);
  // Over a backdrop: what lies behind it and the backdrop from behindTarget_ where they look as
  // they did last frame, else drawn, then what lies over it.
  void drawOverBackdrop(const Camera* camera, PixelSize size, const Lighting& l, WorldTarget* output,
                        const HeldBackdrop& held);
  void bindOutput(WorldTarget* output, PixelSize size);
  void bindSurface();
  // Binds a kept image's target, upside down when `turned` and the renderer keeps them so.
  void bindTarget(WorldTarget& target, PixelSize size, bool turned);
  // Whether a kept image is copied onto the surface as plain memory.
  bool copiesMemory() const;
  static bool turnsUpsideDown(GlDialect dialect);
  Lighting lighting() const;

  RenderSurface& surface_;
  RenderWorld& world_;
  gl::Program worldProgram_;
  gl::Program staticProgram_;
  struct Pass {
    Mat4 viewProjection{1};
    Vec3 eye{0};
    Lighting light;
  } pass_;
  GpuMesh sky_;
  GpuMesh gappedSky_;
  SkyGaps skyGaps_;        // this frame's
  SkyGaps gappedSkyGaps_;  // those gappedSky_ was made with
  std::optional<Lighting> skyLighting_;
  std::unique_ptr<Uniforms> u_;
  std::unique_ptr<FragmentCounter> counter_;
  MeshLibrary library_;
  std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> gpu_;
  std::vector<std::shared_ptr<const MeshData>> keepAlive_;
  StaticBatches statics_;
  std::vector<Overlay*> overlays_;
  RenderStats stats_;
  float renderScale_ = 1;
  // A world that looks as it did last frame (a panel over a paused mission, a menu) is drawn once
  // into worldTarget_ and then only copied to the screen while it stays so.
  uint64_t lastLook_ = 0;
  bool lookKept_ = false;  // worldTarget_ holds the world as lastLook_ says
  WorldTarget worldTarget_;
  // And a whole frame that looks as the last one did (a menu standing still) the same way.
  std::optional<uint64_t> lastFrameLook_;
  bool frameKept_ = false;
  WorldTarget frameTarget_;
  // Over a view standing still, the part of the world that changed since the last frame.
  WorldPatch patch_;
  std::vector<WorldPatch::Part> parts_;
  // While an overlay shows a backdrop (a modal panel's dim) the world need not be live behind
  // it: it is held as it was when the backdrop appeared, and once the backdrop looks the same two
  // frames running, the world with what lies under the backdrop and the backdrop itself is drawn
  // into behindTarget_ and copied from then on, under what lies over the backdrop.
  bool holdWorld_ = false;
  PixelSize keptSize_;  // of the frame worldTarget_'s image was drawn for, at that render scale
  float keptScale_ = 1;
  std::vector<std::optional<uint64_t>> looks_;  // this frame's, of each overlay in turn
  std::optional<uint64_t> lastBackdrop_;
  bool behindKept_ = false;
  WorldTarget behindTarget_;
  bool occlusion_ = true;
  bool upsideDown_ = false;  // kept images are drawn upside down (keepImagesUpsideDown)
  struct DepthBuffer {
    bool scaled;  // the world target's rather than the surface's
    PixelSize size;
    bool operator==(const DepthBuffer&) const = default;
  };
  DepthTurns turns_;
  DepthTurn turn_;
  std::optional<DepthBuffer> lastDepth_;
  std::vector<Mover> movers_;
  DynamicBatch batch_;
  // A static cell in view and, when some of its pieces are left out, the runs of its triangles
  // to draw instead of the whole (runs_[firstRun] on).
  struct SeenBatch {
    float distance = 0;
    const StaticBatches::Batch* batch = nullptr;
    bool far = false;  // drawn in its far detail
    bool partial = false;
    size_t firstRun = 0, runs = 0;
  };
  std::vector<SeenBatch> visible_;
  std::vector<std::pair<uint32_t, uint32_t>> runs_;  // first index and count
  std::vector<Bounds> targets_;
  std::vector<Bounds> solids_;
  std::vector<bool> hidden_;
};

}  // namespace gh
