// Where the minimap overlay puts things on the screen: the map's square, and the markers of
// objects out of the view at the screen's edge. Apart from the drawing, so that a layout can be
// checked without a screen.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace gh {

class MiniMap;
class World;

// The smallest a marker is drawn, in pixels, so that a gate pinned to the edge stays in sight on
// a small screen.
constexpr float kLeastMarker = 16;

// The minimap's square on the screen, in pixels from the bottom left.
UiRect miniMapRect(const MiniMap& map, Vec2 screen, World& world);

// Where a marker whose object is out of the view stands at the screen's edge: on the line from the
// screen's middle towards the object (pixels from the bottom left, `inset` inside the edge) and
// the angle pointing out that way (radians, 0 to the right, counter-clockwise). Nothing while the
// object is in sight. A marker reaching `reach` pixels round its place that would lie over one of
// the rectangles in `keepClear` (the controls) comes in along the same line until it is clear.
struct ScreenEdge {
  Vec2 at;
  float outwards;
};
std::optional<ScreenEdge> screenEdgeOf(const Mat4& viewProjection, Vec3 world, Vec2 screen, float inset, float reach = 0,
                                       std::span<const UiRect> keepClear = {});
// A screen-edge marker of that size (reference units) drawn at `scale` pixels per reference unit:
// its size in pixels, and how far round its place it reaches with its outline and its arrow.
float edgeMarkerSize(float markerSize, float scale);
float edgeMarkerReach(float markerSize, float scale);

}  // namespace gh
