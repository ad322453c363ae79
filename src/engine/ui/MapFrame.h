// The minimap's frame: which square of the world it shows, turned how, and where a world point
// lands in it. Plain arithmetic, apart from the drawing, so that game tests can read it.
#pragma once

#include "engine/core/Math.h"

namespace gh {

class MiniMap;

// Where a world point lands on the map, in the map's own square of -1..1 (y up on screen);
// pinned to the edge when it lies beyond. Kept apart from drawing so that it can be tested.
struct MapFrame {
  Vec3 centre;
  float heading = 0;  // radians the map is turned by: the target's yaw when heading up
  float halfSize = 60;
  bool turnsWithTarget = false;  // heading up: the target stays in the middle, always
  Vec2 place(Vec3 world, bool* pinned = nullptr) const;
  // The same, not pinned: beyond the edge it lies outside -1..1.
  Vec2 turned(Vec3 world) const;
  // Moves the centre as little as it takes for the view's square to stay inside the ground
  // square from min to max (x and z), or to the middle where the view is the larger, so that
  // the map shows the level rather than what lies beyond it. A map that turns with its target
  // keeps the target in its middle instead: held off centre, the player's arrow would swing
  // round the map at every turn, and the map would read as if it did not turn at all.
  void keepWithin(Vec2 min, Vec2 max);
};
MapFrame mapFrameOf(const MiniMap& map);

}  // namespace gh
