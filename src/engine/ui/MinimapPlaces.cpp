#include "engine/ui/MinimapPlaces.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Minimap.h"
#include "engine/ui/AdOverlay.h"

namespace gh {

// A banner advertisement in the map's corner pushes it along the screen's edge, clear of the
// banner.
UiRect miniMapRect(const MiniMap& map, Vec2 screen, World& world) {
  const float scale = std::exp2(0.5f * (std::log2(screen.x / 1280) + std::log2(screen.y / 720)));
  const bool right = map.corner.find("Right") != std::string::npos;
  const bool top = map.corner.rfind("top", 0) == 0;
  const ScreenCorner corner = top ? (right ? ScreenCorner::TopRight : ScreenCorner::TopLeft)
                                  : (right ? ScreenCorner::BottomRight : ScreenCorner::BottomLeft);
  const float s = map.size * scale, m = map.margin * scale, away = (map.margin + AdOverlay::bannerReach(world, corner)) * scale;
  const Vec2 min(right ? screen.x - m - s : m, top ? screen.y - away - s : away);
  return {min, min + Vec2(s)};
}

// A marker whose object lies out of the view (beside it or behind the camera) is drawn just
// inside the screen's edge on the line from the screen's middle towards it, with an arrow
// pointing out that way: which way to turn to see it.
std::optional<ScreenEdge> screenEdgeOf(const Mat4& viewProjection, Vec3 world, Vec2 screen, float inset, float reach,
                                       std::span<const UiRect> keepClear) {
  const Vec4 clip = viewProjection * Vec4(world, 1);
  // Divided by the depth's size, not its sign: behind the camera the way to turn keeps its side.
  Vec2 ndc = Vec2(clip) / std::max(std::abs(clip.w), 1e-4f);
  if (clip.w > 0 && std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1) return std::nullopt;  // in sight
  if (glm::length(ndc) < 1e-4f) ndc = Vec2(0, -1);  // right behind: turn round, at the bottom
  // Out from the middle along ndc to the inset edge.
  const Vec2 half = screen * 0.5f - Vec2(inset);
  const Vec2 d = ndc * screen * 0.5f;
  const float out = std::min(std::abs(d.x) > 1e-4f ? half.x / std::abs(d.x) : 1e9f, std::abs(d.y) > 1e-4f ? half.y / std::abs(d.y) : 1e9f);
  // Over a control it would hide the control: in along the line, a few pixels at a time.
  auto covers = [&](Vec2 at) {
    return std::any_of(keepClear.begin(), keepClear.end(), [&](const UiRect& c) {
      return at.x - reach < c.max.x && c.min.x < at.x + reach && at.y - reach < c.max.y && c.min.y < at.y + reach;
    });
  };
  const float step = 4 / std::max(glm::length(d), 1e-4f);
  float t = out;
  while (t > step && covers(screen * 0.5f + d * t)) t -= step;
  return ScreenEdge{screen * 0.5f + d * t, std::atan2(d.y, d.x)};
}

float edgeMarkerSize(float markerSize, float scale) { return std::max(markerSize * 1.6f * scale, kLeastMarker * 1.5f); }

// Its dark outline reaches 0.62 of its size round its place, the tip of its arrow 1.05.
float edgeMarkerReach(float markerSize, float scale) { return edgeMarkerSize(markerSize, scale) * 1.05f; }

}  // namespace gh
