#include "engine/ui/MinimapRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Minimap.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace {

// The map is lit from straight above and has no fog: a plan, not a view.
Lighting planLighting() {
  Lighting l;
  l.sunDirection = glm::normalize(Vec3(0.2f, -1, 0.3f));
  l.ambientSky = Vec3(0.6f);
  l.ambientGround = Vec3(0.5f);
  l.fogStart = 1e5f;
  l.fogEnd = 2e5f;
  return l;
}

}  // namespace

// The map's frame; and the open ground shown where the plan has nothing, beyond the city's edge
// (a turned map's corners may reach there), in the tone of grass rather than a dark hole.
constexpr Rgba kBacking = Rgba::hex(0x1d2430, 235);
constexpr Rgba kBeyond = Rgba::hex(0x8d9c80, 255);

bool CityPlan::update(Renderer& renderer) {
  const StaticBatches& statics = renderer.staticBatches();
  if (statics.bounds().empty()) return false;
  if (builds_ == statics.builds() && colour_) return true;
  builds_ = statics.builds();
  if (!colour_) {
    colour_ = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, colour_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPixels, kPixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Nearest texels: the plan is flat blocks of colour shown near its own scale, and a filtered
    // fetch would cost the software rasteriser several times as much over the whole map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    depth_ = gl::makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kPixels, kPixels);
    framebuffer_ = gl::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  }
  // A square round the city with a margin, so that the edge of the plan is the backing colour
  // that the texture repeats beyond it.
  const Bounds& b = statics.bounds();
  const Vec2 centre(b.centre().x, b.centre().z);
  cityMin_ = Vec2(b.min.x, b.min.z);
  cityMax_ = Vec2(b.max.x, b.max.z);
  size_ = std::max(b.max.x - b.min.x, b.max.z - b.min.z) + 80;
  min_ = centre - Vec2(size_ / 2);
  const float h = size_ / 2;
  const Vec3 eye(centre.x, b.max.y + 50, centre.y);
  const Mat4 view = glm::lookAtLH(eye, Vec3(centre.x, 0, centre.y), Vec3(0, 0, 1));
  const Mat4 viewProjection = glm::orthoLH_NO(-h, h, -h, h, 1.0f, b.max.y - b.min.y + 100) * view;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, kPixels, kPixels);
  const Vec4 beyond = kBeyond.toVec4();
  glClearColor(beyond.x, beyond.y, beyond.z, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthRangef(0, 1);
  // The world's winding: the plan may be drawn before the world pass has set it (the renderer
  // asks the overlays how they look before it draws).
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  renderer.beginWorldPass(viewProjection, eye, planLighting());
  renderer.drawStaticBatches(nullptr, eye, true);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  renderer.surface().bind();
  return true;
}

MinimapRenderer::MinimapRenderer(Renderer& renderer, UiPainter& painter, RenderWorld& world, const UiSystem* controls)
    : renderer_(renderer), painter_(painter), world_(world), controls_(controls), mesh_(painter.font()) {}

void MinimapRenderer::keep(GLuint picture, bool opaque) {
  if (mesh_.vertices().empty()) return;
  layers_.push_back({mesh_.vertices(), picture, opaque});
}

std::optional<uint64_t> MinimapRenderer::look(const ViewInfo& view) {
  build(view);
  built_ = true;
  uint64_t digest = kDigestStart;
  for (const Layer& layer : layers_) {
    digest = digestOf(layer.vertices, digest);
    digest = digestOf(&layer.picture, sizeof layer.picture, digest);
    digest = digestOf(&layer.opaque, sizeof layer.opaque, digest);
  }
  const uint64_t plan = plan_.builds();
  return digestOf(&plan, sizeof plan, digest);
}

void MinimapRenderer::draw(const ViewInfo& view) {
  if (!built_) build(view);
  built_ = false;
  for (const Layer& layer : layers_) {
    if (layer.opaque)
      painter_.drawOpaque(layer.vertices, view.size, layer.picture);
    else
      painter_.draw(layer.vertices, view.size, layer.picture);
  }
}

void MinimapRenderer::build(const ViewInfo& view) {
  layers_.clear();
  const auto& maps = world_.minimaps.items();
  if (maps.empty()) return;
  const MiniMap& map = *maps.back();
  const Vec2 screen(float(view.size.width), float(view.size.height));
  const UiRect r = miniMapRect(map, screen, world_.world());
  MapFrame frame = mapFrameOf(map);
  const float scale = r.size().x / std::max(map.size, 1.0f);

  // The plan, when there is one, covers the backing's middle, so only its rim is drawn then, and
  // only the part of the rim outside the plan: the plan and the rest of the map are then drawn in
  // two layers, the plan's first, and none of its pixels is drawn twice.
  const bool planned = plan_.update(renderer_);
  if (planned) frame.keepWithin(plan_.cityMin(), plan_.cityMax());
  const UiRect backing{r.min - 6.0f * scale, r.max + 6.0f * scale};
  if (planned) {
    mesh_.clear();
    const float c = std::cos(frame.heading), s = std::sin(frame.heading);
    auto uvOf = [&](Vec2 p) {
      const Vec2 d = Vec2(p.x * c + p.y * s, -p.x * s + p.y * c) * frame.halfSize;
      return (Vec2(frame.centre.x, frame.centre.z) + d - plan_.min()) / plan_.size();
    };
    // The square of the city texture round the target, turned with the heading.
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const Vec2 at[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) mesh_.addVertex(at[i], uvOf(corners[i]), Rgba{});
    keep(plan_.texture(), true);
  }
  mesh_.clear();
  if (planned) {
    mesh_.addRim(backing, *findSprite("roundrect"), kBacking, scale * 0.4f);
    mesh_.cutOut(r, 0);
  } else {
    mesh_.addRect(backing, findSprite("roundrect"), kBacking, scale * 0.4f);
  }

  addLines(map, frame, r, scale);

  // Markers over the plan; the followed object's own marker last, on top.
  mesh_.addRect({r.min - 3.0f * scale, r.max + 3.0f * scale}, findSprite("frame"), Rgba::hex(0xffffff, 230), scale * 0.25f);
  const GameObject* target = map.target.get();
  // Each marker on a dark outline of its own shape, so that its shape reads on any ground.
  auto drawIcon = [&](const GameObject& o, const std::string& icon, Rgba colour, float size) {
    const Vec2 p = frame.place(o.transform().position());
    const float half = std::max(size * scale, kLeastMarker) * 0.5f;
    const Vec2 at = r.centre() + p * (r.size().x * 0.5f - half);
    const Vec3 fwd = o.transform().forward();
    // Arrows point the way their object faces, on the turned map.
    const float turn = icon == "vehicle" ? frame.heading - std::atan2(fwd.x, fwd.z) : 0;
    const SpriteInfo* sprite = findSprite(icon);
    mesh_.addTurnedRect({at - half * 1.3f, at + half * 1.3f}, sprite, Rgba::hex(0x101820, 220), turn);
    mesh_.addTurnedRect({at - half, at + half}, sprite, colour, turn);
  };
  const MinimapMarker* own = nullptr;
  for (const MinimapMarker* m : world_.markers.items()) {
    if (target && &m->gameObject() == target) {
      own = m;
      continue;
    }
    if (m->shownActive) drawIcon(m->gameObject(), m->icon, Rgba::of(m->color), m->size);
  }
  // The player's own arrow, on top, whether or not the followed object shows a marker of its own.
  if (target) drawIcon(*target, "vehicle", own ? Rgba::of(own->color) : Rgba::hex(0xffffff, 255), own ? own->size : 22);
  if (view.hasCamera) addScreenEdgeMarkers(view, scale, backing);
  // One layer for all of it: the painter orders it into as few runs as it may.
  keep();
}

namespace {

// The part of the segment a-b inside the square -1..1 (Liang and Barsky's clip); false if none.
bool clipToSquare(Vec2& a, Vec2& b) {
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y}, q[4] = {a.x + 1, 1 - a.x, a.y + 1, 1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const Vec2 from = a;
  a = from + d * t0;
  b = from + d * t1;
  return true;
}

}  // namespace

// Each line as a band of quads along its segments, cut at the map's edge, with a round joint at
// each corner so that a turn reads as one stroke; under it the same band a little wider and dark,
// so that it reads on the roads and the roofs alike.
void MinimapRenderer::addLines(const MiniMap& map, const MapFrame& frame, const UiRect& r, float scale) {
  if (map.lines.empty()) return;
  const float half = r.size().x * 0.5f;
  const SpriteInfo* dot = findSprite("dot");
  for (const bool outline : {true, false})
    for (const MiniMap::Line& line : map.lines) {
      const Rgba colour = outline ? Rgba::hex(0x101820, uint8_t(200 * std::clamp(line.color.w, 0.0f, 1.0f))) : Rgba::of(line.color);
      const float width = std::max(line.width * scale, 2.0f) + (outline ? 3 * scale : 0);
      for (size_t i = 0; i + 1 < line.points.size(); ++i) {
        Vec2 a = frame.turned(line.points[i]), b = frame.turned(line.points[i + 1]);
        const bool startsInside = std::max(std::abs(a.x), std::abs(a.y)) <= 1;
        if (!clipToSquare(a, b)) continue;
        const Vec2 pa = r.centre() + a * half, pb = r.centre() + b * half;
        const float length = glm::length(pb - pa);
        if (startsInside && i > 0) mesh_.addRect({pa - width * 0.5f, pa + width * 0.5f}, dot, colour, scale);
        if (length < 0.5f) continue;
        const Vec2 mid = (pa + pb) * 0.5f;
        mesh_.addTurnedRect({mid - Vec2(length, width) * 0.5f, mid + Vec2(length, width) * 0.5f}, nullptr, colour,
                            std::atan2(pb.y - pa.y, pb.x - pa.x));
      }
    }
}



void MinimapRenderer::addScreenEdgeMarkers(const ViewInfo& view, float scale, const UiRect& mapDrawn) {
  const Vec2 screen(float(view.size.width), float(view.size.height));
  std::optional<std::vector<UiRect>> controls;  // laid out once a marker needs them, the map too
  for (const MinimapMarker* m : world_.markers.items()) {
    if (!m->atScreenEdge || !m->shownActive) continue;
    if (!controls) {
      controls = controls_ ? controls_->keptClear() : std::vector<UiRect>{};
      controls->push_back(mapDrawn);
    }
    const auto edge = screenEdgeOf(view.viewProjection, m->gameObject().transform().position() + Vec3(0, 2, 0), screen,
                                   46 * scale, edgeMarkerReach(m->size, scale), *controls);
    if (!edge) continue;
    const Vec2 at = edge->at;
    const float out = edge->outwards;
    const float size = edgeMarkerSize(m->size, scale);
    const Vec2 tip = at + Vec2(std::cos(out), std::sin(out)) * size * 0.75f;
    mesh_.addRect({at - size * 0.62f, at + size * 0.62f}, findSprite("dot"), Rgba::hex(0x101820, 200), scale);
    mesh_.addRect({at - size * 0.4f, at + size * 0.4f}, findSprite(m->icon), Rgba::of(m->color), scale);
    // The arrow sprite points up; turned to point out.
    mesh_.addTurnedRect({tip - size * 0.3f, tip + size * 0.3f}, findSprite("arrow"), Rgba::of(m->color), out - 1.5707963f);
  }
}

}  // namespace gh
