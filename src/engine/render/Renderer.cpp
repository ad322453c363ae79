#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionHorizon.h"
#include "engine/core/World.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkyDome.h"
#include "engine/render/WorldShaders.h"

namespace gh {

struct Renderer::Uniforms {
  GLint viewProj, model, normalMatrix, tint, emissive, eye, toSun, sunColor, ambientSky, ambientGround, fogColor,
      fogRange;
  GLint staticViewProj, staticEye, staticFogColor, staticFogRange;
};

std::variant<std::unique_ptr<Renderer>, std::string> Renderer::create(RenderSurface& surface, RenderWorld& world) {
  std::unique_ptr<Renderer> r(new Renderer(surface, world));
  surface.bind();
  const GlDialect d = surface.dialect();
  r->worldProgram_ = gl::Program(shaderSource(d, ShaderStage::Vertex, shaders::kWorldVertex),
                                 shaderSource(d, ShaderStage::Fragment, shaders::kWorldFragment));
  if (!r->worldProgram_) return "world shader: " + r->worldProgram_.error();
  r->staticProgram_ = gl::Program(shaderSource(d, ShaderStage::Vertex, shaders::kStaticVertex),
                                  shaderSource(d, ShaderStage::Fragment, shaders::kWorldFragment));
  if (!r->staticProgram_) return "static city shader: " + r->staticProgram_.error();
  auto& w = r->worldProgram_;
  auto& s = r->staticProgram_;
  r->u_ = std::make_unique<Uniforms>(Uniforms{
      w.uniform("uViewProj"), w.uniform("uModel"), w.uniform("uNormalMatrix"), w.uniform("uTint"),
      w.uniform("uEmissive"), w.uniform("uEye"), w.uniform("uToSun"), w.uniform("uSunColor"),
      w.uniform("uAmbientSky"), w.uniform("uAmbientGround"), w.uniform("uFogColor"), w.uniform("uFogRange"),
      s.uniform("uViewProj"), s.uniform("uEye"), s.uniform("uFogColor"), s.uniform("uFogRange")});
  r->counter_ = std::make_unique<FragmentCounter>(d);
  r->upsideDown_ = surface.copyCost() == RenderSurface::CopyCost::Quad && turnsUpsideDown(d);
  const std::string stretchFault = r->worldTarget_.build(d);
  if (!stretchFault.empty()) return stretchFault;
  return r;
}

bool Renderer::turnsUpsideDown(GlDialect dialect) {
  // OpenGL ES has it with an extension (Mesa's has).
  if (dialect != GlDialect::Core33) return contextHas("GL_EXT_clip_control");
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major > 4 || (major == 4 && minor >= 5);
}

void Renderer::keepImagesUpsideDown(bool on) { upsideDown_ = on && turnsUpsideDown(surface_.dialect()); }

void Renderer::setRenderScale(float scale) {
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

Renderer::Renderer(RenderSurface& surface, RenderWorld& world)
    : surface_(surface),
      world_(world),
      library_(meshCatalogueOf(world.world()), [&w = world.world()](const std::string& line) { w.console().log(line); }) {}
Renderer::~Renderer() = default;

Lighting Renderer::lighting() const {
  const auto& suns = world_.suns.items();
  return suns.empty() ? Lighting{} : suns.back()->lighting();
}

const GpuMesh& Renderer::gpuMesh(const std::shared_ptr<const MeshData>& mesh) {
  auto it = gpu_.find(mesh.get());
  if (it != gpu_.end()) return *it->second;
  keepAlive_.push_back(mesh);
  return *gpu_.emplace(mesh.get(), std::make_unique<GpuMesh>(*mesh)).first->second;
}

namespace {
// The shaders' fog: where it starts, and one over its depth.
Vec2 fogRange(const Lighting& l) { return {l.fogStart, 1.0f / (l.fogEnd - l.fogStart)}; }
}  // namespace

void Renderer::beginWorldPass(const Mat4& viewProjection, Vec3 eye, const Lighting& l) {
  pass_ = {viewProjection, eye, l};
  worldProgram_.use();
  glUniformMatrix4fv(u_->viewProj, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(u_->eye, 1, &eye[0]);
  const Vec3 toSun = -l.sunDirection;
  glUniform3fv(u_->toSun, 1, &toSun[0]);
  glUniform3fv(u_->sunColor, 1, &l.sunColor[0]);
  glUniform3fv(u_->ambientSky, 1, &l.ambientSky[0]);
  glUniform3fv(u_->ambientGround, 1, &l.ambientGround[0]);
  glUniform3fv(u_->fogColor, 1, &l.fogColor[0]);
  glUniform2fv(u_->fogRange, 1, &fogRange(l)[0]);
}

void Renderer::drawWorldMesh(const GpuMesh& mesh, const Mat4& model, Vec4 tint, float emissive) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(u_->model, 1, GL_FALSE, &model[0][0]);
  glUniformMatrix3fv(u_->normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
  glUniform4fv(u_->tint, 1, &tint[0]);
  glUniform1f(u_->emissive, emissive);
  mesh.draw();
  ++stats_.draws;
}

void Renderer::collectStaticBatches(const Frustum* frustum, Vec3 eye, bool allFar) {
  visible_.clear();
  for (const auto& b : statics_.batches()) {
    if (frustum && !frustum->intersects(b->bounds)) {
      ++stats_.batchesCulled;
      continue;
    }
    const float distance = glm::distance(glm::clamp(eye, b->bounds.min, b->bounds.max), eye);
    visible_.push_back({distance, b.get(), allFar || distance > kFarDistance});
  }
  // Near cells first: what they hide is then skipped by the depth test before it is shaded.
  std::sort(visible_.begin(), visible_.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
}

void Renderer::drawVisibleBatches() {
  // Already lit (BakedLight): the pass's view and fog are all the static shader needs.
  staticProgram_.use();
  glUniformMatrix4fv(u_->staticViewProj, 1, GL_FALSE, &pass_.viewProjection[0][0]);
  glUniform3fv(u_->staticEye, 1, &pass_.eye[0]);
  glUniform3fv(u_->staticFogColor, 1, &pass_.light.fogColor[0]);
  glUniform2fv(u_->staticFogRange, 1, &fogRange(pass_.light)[0]);
  for (const SeenBatch& seen : visible_) {
    ++stats_.batchesDrawn;
    const GpuMesh& mesh = seen.far ? seen.batch->far : seen.batch->mesh;
    if (!seen.partial) {
      stats_.triangles += mesh.triangles();
      mesh.draw();
      ++stats_.draws;
      continue;
    }
    for (size_t i = seen.firstRun; i < seen.firstRun + seen.runs; ++i) {
      const auto [first, count] = runs_[i];
      stats_.triangles += count / 3;
      mesh.drawRange(first, count);
      ++stats_.draws;
    }
  }
  worldProgram_.use();
}

void Renderer::drawStaticBatches(const Frustum* frustum, Vec3 eye, bool allFar) {
  collectStaticBatches(frustum, eye, allFar);
  drawVisibleBatches();
}

void Renderer::collectMovers(const Frustum& frustum, Vec3 eye) {
  movers_.clear();
  auto consider = [&](MeshRenderer* r) {
    auto data = library_.get(r->mesh);
    if (data->vertices.empty()) return;
    const Mat4 model = r->transform().localToWorld();
    const Bounds bounds = data->bounds.transformed(model);
    if (!frustum.intersects(bounds)) {
      ++stats_.meshesCulled;
      return;
    }
    movers_.push_back({r, std::move(data), model, bounds, glm::distance(Vec3(model[3]), eye)});
  };
  for (MeshRenderer* r : world_.dynamicMeshes.items()) consider(r);
  for (MeshRenderer* r : statics_.loose()) consider(r);
}

std::vector<float> Renderer::groundInView(const Camera& camera, Vec3 eye, float height) const {
  // Close over the ground the near plane would cut into it, wherever the view is turned.
  if (height < camera.nearClipPlane * 4) return {};
  // And what the far plane leaves out is not drawn at all.
  const float far = camera.farClipPlane * 0.99f;
  const float farthest = far > height ? std::sqrt(far * far - height * height) : 0.0f;
  std::vector<float> reach = statics_.ground().reach(Vec2(eye.x, eye.z), kSkySectors);
  for (float& r : reach) r = std::min(r, farthest);
  return reach;
}

void Renderer::choosePieces(const Frustum& frustum, const std::vector<bool>& hidden, size_t firstFlag) {
  runs_.clear();
  size_t flag = firstFlag;
  for (SeenBatch& seen : visible_) {
    const size_t firstRun = runs_.size();
    int leftOut = 0;
    for (const StaticPiece& piece : seen.batch->pieces) {
      if (hidden[flag++] || !frustum.intersects(piece.bounds)) {
        ++leftOut;
        continue;
      }
      const uint32_t first = seen.far ? piece.farFirst : piece.first, count = seen.far ? piece.farCount : piece.count;
      // Pieces merged one after another follow on in the mesh: one draw for the run.
      if (runs_.size() > firstRun && runs_.back().first + runs_.back().second == first)
        runs_.back().second += count;
      else if (count > 0)
        runs_.emplace_back(first, count);
    }
    seen.partial = leftOut > 0;
    seen.firstRun = firstRun;
    seen.runs = seen.partial ? runs_.size() - firstRun : 0;
    if (!seen.partial) runs_.resize(firstRun);
    stats_.piecesLeftOut += leftOut;
  }
}

void Renderer::hideOccluded(const Camera& camera, const Frustum& frustum, Vec3 eye) {
  // Solids the near or far plane cuts into would leave holes where they were counted on.
  solids_.clear();
  const float nearest = std::max(1.0f, camera.nearClipPlane * 3);
  for (const Bounds& s : statics_.solids())
    if (whollyInView(s, eye, nearest, camera.farClipPlane * 0.99f)) solids_.push_back(s);
  targets_.clear();
  for (const SeenBatch& seen : visible_) targets_.push_back(seen.batch->bounds);
  for (const Mover& m : movers_) targets_.push_back(m.bounds);
  const size_t firstPiece = targets_.size();
  for (const SeenBatch& seen : visible_)
    for (const StaticPiece& piece : seen.batch->pieces) targets_.push_back(piece.bounds);
  const float height = eye.y - statics_.ground().height();
  skyGaps_ = gapsBehind(cullBehindOccluders(eye, solids_, targets_, hidden_), groundInView(camera, eye, height), height);
  stats_.skyGaps = int(std::count_if(skyGaps_.begin(), skyGaps_.end(), [](const SkyGap& g) { return !g.empty(); }));
  choosePieces(frustum, hidden_, firstPiece);
  // Keeps what is seen, in its order; the batches' flags come first, then the movers'.
  size_t flag = 0;
  auto keepSeen = [&](auto& items) {
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
      if (!hidden_[flag++]) items[kept++] = std::move(items[i]);
    const int hidden = int(items.size() - kept);
    items.resize(kept);
    return hidden;
  };
  stats_.batchesHidden = keepSeen(visible_);
  stats_.meshesHidden = keepSeen(movers_);
}

void Renderer::drawMover(const Mover& m, bool batchable) {
  const MeshRenderer& r = *m.renderer;
  ++stats_.meshesDrawn;
  stats_.triangles += m.mesh->triangles();
  if (batchable && r.emissive <= 0 && r.color.w >= 1 && m.mesh->vertices.size() <= DynamicBatch::kMaxVertices) {
    ++stats_.meshesBatched;
    batch_.add(*m.mesh, m.model, r.color);
    return;
  }
  drawWorldMesh(gpuMesh(m.mesh), m.model, r.color, r.emissive);
}

void Renderer::drawSky(const Mat4& viewProjection, Vec3 eye, float farPlane, const Lighting& l) {
  // Rebuilt only when the light changes, which is almost never.
  const bool same = skyLighting_ && sameSky(*skyLighting_, l);
  if (!same) {
    sky_.upload(skyDome(l));
    skyLighting_ = l;
  }
  // Where solid buildings stand round the eye, a dome with gaps behind them, made again when the
  // gaps or the light change.
  const bool gapped = stats_.skyGaps > 0;
  if (gapped && (!same || skyGaps_ != gappedSkyGaps_)) {
    gappedSky_.uploadStream(skyDome(l, skyGaps_));
    gappedSkyGaps_ = skyGaps_;
  }
  // Unlit and unfogged, after the world, pinned to the far end of the depth range: it fills only
  // the pixels that nothing else covered, which on a software rasteriser is most of its cost.
  Lighting flat = l;
  flat.fogStart = 1e9f;
  flat.fogEnd = 2e9f;
  beginWorldPass(viewProjection, eye, flat);
  glDisable(GL_CULL_FACE);
  glDepthMask(turn_.skyWritesDepth ? GL_TRUE : GL_FALSE);
  glDepthRangef(turn_.farValue, turn_.farValue);
  const float radius = farPlane * 0.5f;
  drawWorldMesh(gapped ? gappedSky_ : sky_, glm::scale(glm::translate(Mat4(1), eye), Vec3(radius)), Vec4(1), 1);
  glDepthRangef(turn_.nearValue, turn_.farValue);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

namespace {
// FNV-1a over plain values.
struct Digest {
  uint64_t value = 1469598103934665603ull;
  template <class T>
  void mix(const T& plain) {
    const auto* p = reinterpret_cast<const unsigned char*>(&plain);
    for (size_t i = 0; i < sizeof plain; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
};
}  // namespace

uint64_t Renderer::sceneLook(const Camera& camera, PixelSize size, const Lighting& l) const {
  Digest d;
  d.mix(size);
  d.mix(renderScale_);
  d.mix(occlusion_);
  d.mix(camera.projection(float(size.width) / float(size.height)) * camera.view());
  d.mix(camera.transform().position());
  d.mix(l);
  d.mix(statics_.builds());
  d.mix(world_.staticMeshes.version());
  d.mix(world_.dynamicMeshes.version());
  return d.value;
}

namespace {
uint64_t meshLook(const MeshRenderer* r) {
  Digest d;
  d.mix(r);
  d.mix(std::hash<std::string>()(r->mesh));
  d.mix(r->transform().localToWorld());
  d.mix(r->color);
  d.mix(r->emissive);
  return d.value;
}
}  // namespace

uint64_t Renderer::worldLook(const Camera& camera, PixelSize size, const Lighting& l) const {
  Digest d;
  d.mix(sceneLook(camera, size, l));
  for (const MeshRenderer* r : world_.dynamicMeshes.items()) d.mix(meshLook(r));
  for (const MeshRenderer* r : statics_.loose()) d.mix(meshLook(r));
  return d.value;
}

std::optional<PixelRect> Renderer::changedPart(const Camera& camera, PixelSize size, const Lighting& l) {
  if (!patch_.sameScene(sceneLook(camera, size, l))) return std::nullopt;
  parts_.clear();
  auto add = [&](const MeshRenderer* r) {
    const auto data = library_.get(r->mesh);
    const Bounds bounds = data->vertices.empty() ? Bounds{} : data->bounds.transformed(r->transform().localToWorld());
    parts_.push_back({r, meshLook(r), bounds});
  };
  for (const MeshRenderer* r : world_.dynamicMeshes.items()) add(r);
  for (const MeshRenderer* r : statics_.loose()) add(r);
  return patch_.changed(parts_, camera.projection(float(size.width) / float(size.height)) * camera.view(), size);
}

ViewInfo Renderer::viewOf(const Camera* camera, PixelSize size) const {
  ViewInfo view;
  view.size = size;
  if (camera && size.width > 0 && size.height > 0) {
    view.viewProjection = camera->projection(float(size.width) / float(size.height)) * camera->view();
    view.hasCamera = true;
  }
  return view;
}

std::optional<Renderer::HeldBackdrop> Renderer::heldBackdrop() const {
  for (size_t i = overlays_.size(); i-- > 0;)
    if (const std::optional<Overlay::Backdrop> b = overlays_[i]->backdrop()) return HeldBackdrop{i, *b};
  return std::nullopt;
}

std::optional<uint64_t> Renderer::frameLook(const Camera* camera, PixelSize size, const Lighting& l,
                                            const std::optional<HeldBackdrop>& held) {
  Digest d;
  d.mix(size);
  // Behind a backdrop everything holds still: only it and what lies over it can change.
  if (held)
    d.mix(held->look);
  else
    d.mix(drawsWorld(camera, size) ? worldLook(*camera, size, l) : 0);
  bool told = true;
  for (size_t i = held ? held->overlay + 1 : 0; i < looks_.size(); ++i) {
    told = told && looks_[i];
    d.mix(looks_[i].value_or(0));
  }
  return told ? std::optional(d.value) : std::nullopt;
}

bool Renderer::drawsWorld(const Camera* camera, PixelSize size) { return camera && size.width > 0 && size.height > 0; }

void Renderer::render() {
  stats_ = {};
  bindSurface();
  const PixelSize size = surface_.size();
  const Lighting l = lighting();
  statics_.update(world_.staticMeshes.items(), world_.staticMeshes.version(), library_, l);
  Camera* camera = world_.activeCamera();
  // Kept images (of a whole frame, of what lies behind a backdrop) are drawn into a target on the
  // second frame that looks the same, and copied after that, where a copy costs less than drawing
  // them again: always where it is a copy of memory, and wherever the frame shows a world.
  const bool keeps = copiesMemory() || drawsWorld(camera, size);
  looks_.clear();
  std::optional<HeldBackdrop> held;
  if (keeps) {
    // Each overlay builds what it draws as it is asked how it looks, backdrop and all.
    const ViewInfo view = viewOf(camera, size);
    for (Overlay* o : overlays_) looks_.push_back(o->look(view));
    held = heldBackdrop();
  }
  holdWorld_ = held.has_value();
  if (!held) {
    lastBackdrop_.reset();
    behindKept_ = false;
  }
  const std::optional<uint64_t> look = keeps ? frameLook(camera, size, l, held) : std::nullopt;
  const bool still = look && look == lastFrameLook_;
  lastFrameLook_ = look;
  if (still && frameKept_) {
    stats_.frameReused = true;
    frameTarget_.copyOntoBound(upsideDown_);
    return;
  }
  frameKept_ = still;
  drawFrame(camera, size, l, still ? &frameTarget_ : nullptr, held);
  if (still) {
    bindSurface();
    frameTarget_.copyOntoBound(upsideDown_);
  }
}

void Renderer::bindOutput(WorldTarget* output, PixelSize size) {
  if (output)
    bindTarget(*output, size, true);
  else
    bindSurface();
}

void Renderer::bindSurface() {
  surface_.bind();
  if (upsideDown_) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

void Renderer::bindTarget(WorldTarget& target, PixelSize size, bool turned) {
  target.bind(size);
  if (upsideDown_) glClipControl(turned ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

bool Renderer::copiesMemory() const {
  return upsideDown_ || surface_.copyCost() == RenderSurface::CopyCost::Memory;
}

void Renderer::drawFrame(const Camera* camera, PixelSize size, const Lighting& l, WorldTarget* output,
                         const std::optional<HeldBackdrop>& held) {
  bindOutput(output, size);
  if (held) return drawOverBackdrop(camera, size, l, output, *held);
  drawOverlays(drawWorld(camera, size, l, output));
}

void Renderer::drawOverBackdrop(const Camera* camera, PixelSize size, const Lighting& l, WorldTarget* output,
                                const HeldBackdrop& held) {
  const bool steady = held.look.itself == lastBackdrop_;
  const bool reuse = steady && behindKept_;
  lastBackdrop_ = held.look.itself;
  behindKept_ = steady;
  const ViewInfo view = viewOf(camera, size);
  if (reuse) {
    stats_.behindReused = true;
    behindTarget_.copyOntoBound(upsideDown_ && !output);
  } else {
    WorldTarget* behind = steady ? &behindTarget_ : output;
    if (steady) bindTarget(behindTarget_, size, true);
    drawWorld(camera, size, l, behind);
    counter_->begin(FragmentCounter::Layer::Overlays);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (size_t i = 0; i < held.overlay; ++i) overlays_[i]->draw(view);
    overlays_[held.overlay]->drawPart(view, false);
    if (steady) {
      bindOutput(output, size);
      behindTarget_.copyOntoBound(upsideDown_ && !output);
    }
  }
  drawOverlaysFrom(view, held.overlay, true);
}

ViewInfo Renderer::drawWorld(const Camera* camera, PixelSize size, const Lighting& l, WorldTarget* output) {
  ViewInfo view;
  view.size = size;
  const bool drawsWorld = Renderer::drawsWorld(camera, size);
  const bool scaled = drawsWorld && renderScale_ < 1;
  // A world standing still is drawn into the target on its second frame, and copied after that.
  // Behind a backdrop it is held as it was: drawn into the target at once, and copied until the
  // backdrop goes.
  const bool holds = drawsWorld && holdWorld_ && keptSize_ == size && keptScale_ == renderScale_;
  const bool held = holds && lookKept_;
  const uint64_t look = !drawsWorld ? 0 : held ? lastLook_ : worldLook(*camera, size, l);
  const bool still = drawsWorld && (look == lastLook_ || holds);
  const bool reuse = still && lookKept_;
  // Over a view standing still where only a small part changed (a few moving meshes), the world
  // is drawn into the target, and the frames after that draw only the part that changed: where
  // the copy onto the surface is one of memory. Onto a window's back buffer the copy costs about
  // what the world does.
  const bool patches = drawsWorld && !holds && !scaled && copiesMemory();
  if (!patches) patch_.forget();
  const std::optional<PixelRect> changed = patches ? changedPart(*camera, size, l) : std::nullopt;
  const PixelRect part = changed.value_or(PixelRect{});
  const bool small = !still && changed && part.area() * 3 <= long(size.width) * long(size.height);
  const bool patched = small && lookKept_;
  const bool intoTarget = scaled || (still && !reuse) || small;
  lastLook_ = look;
  lookKept_ = reuse || intoTarget;
  keptSize_ = size;
  keptScale_ = renderScale_;
  const PixelSize worldSize = scaled ? WorldTarget::scaled(size, renderScale_) : size;
  if (reuse) {
    stats_.worldReused = true;
    stats_.worldHeld = held;
    scaled ? worldTarget_.stretchOntoBound() : worldTarget_.copyOntoBound(upsideDown_ && !output);
    return viewOf(camera, size);
  }
  // Stretched, it is drawn like a picture, the right way up for whatever it is drawn onto.
  if (intoTarget) bindTarget(worldTarget_, worldSize, !scaled);
  if (patched) {
    stats_.worldPatched = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x0, upsideDown_ ? size.height - part.y1 : part.y0, part.x1 - part.x0, part.y1 - part.y0);
  }
  // The depth buffer the world draws into, and whether it is still the one the last frame left
  // (a patch clears its part of it, and leaves the rest of no use to the next frame).
  const DepthBuffer depth{intoTarget, worldSize};
  const bool keepsDepth = drawsWorld && !patched && (intoTarget || (!output && surface_.keepsDepth()));
  turn_ = keepsDepth ? turns_.next(lastDepth_ == depth) : DepthTurns::cleared();
  lastDepth_ = keepsDepth ? std::optional(depth) : std::nullopt;
  // The sky covers every pixel when there is a world to draw, so colour needs no clearing then.
  if (turn_.clear || !drawsWorld) {
    glClearColor(l.skyHorizon.x, l.skyHorizon.y, l.skyHorizon.z, 1);
    glClearDepth(turn_.clearValue);
    glClear((drawsWorld ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
  }

  if (drawsWorld) {
    const float aspect = float(size.width) / float(size.height);
    const Mat4 viewProjection = camera->projection(aspect) * camera->view();
    const Vec3 eye = camera->transform().position();
    const Frustum frustum(viewProjection);
    view.viewProjection = viewProjection;
    view.hasCamera = true;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(counter_->countsHidden() ? GL_ALWAYS : turn_.test);
    glDepthRangef(turn_.nearValue, turn_.farValue);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    beginWorldPass(viewProjection, eye, l);

    collectStaticBatches(&frustum, eye, false);
    collectMovers(frustum, eye);
    if (occlusion_ && !camera->orthographic) hideOccluded(*camera, frustum, eye);

    // Opaque moving things first: the vehicle right in front of the camera hides a large patch of
    // street, which the depth test then skips. The small ones go together in one draw; see-through
    // ones wait.
    using Layer = FragmentCounter::Layer;
    counter_->begin(Layer::Movers);
    batch_.clear();
    bool seeThrough = false;
    for (const Mover& m : movers_) {
      if (m.renderer->color.w < 1)
        seeThrough = true;
      else
        drawMover(m, true);
    }
    if (!batch_.empty()) drawWorldMesh(batch_.upload(), Mat4(1), Vec4(1), 0);
    counter_->begin(Layer::City);
    drawVisibleBatches();
    counter_->begin(Layer::Sky);
    drawSky(viewProjection, eye, camera->farClipPlane, l);

    if (seeThrough) {
      std::erase_if(movers_, [](const Mover& m) { return m.renderer->color.w >= 1; });
      std::sort(movers_.begin(), movers_.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
      glEnable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      gl::blendOver();
      glDepthMask(GL_FALSE);
      beginWorldPass(viewProjection, eye, l);
      counter_->begin(Layer::SeeThrough);
      for (const Mover& m : movers_) drawMover(m, false);
      glDepthMask(GL_TRUE);
    }
    glDepthFunc(GL_LEQUAL);
    glDepthRangef(0, 1);
    if (intoTarget) {
      glDisable(GL_SCISSOR_TEST);
      bindOutput(output, size);
      scaled ? worldTarget_.stretchOntoBound() : worldTarget_.copyOntoBound(upsideDown_ && !output);
    }
  }
  return view;
}

void Renderer::drawOverlays(const ViewInfo& view) { drawOverlaysFrom(view, 0, false); }

void Renderer::drawOverlaysFrom(const ViewInfo& view, size_t first, bool aboveBackdrop) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  counter_->begin(FragmentCounter::Layer::Overlays);
  for (size_t i = first; i < overlays_.size(); ++i) {
    if (i == first && aboveBackdrop)
      overlays_[i]->drawPart(view, true);
    else
      overlays_[i]->draw(view);
  }
  counter_->finishFrame(view.size.width * view.size.height);
  glBindVertexArray(0);
}

}  // namespace gh
