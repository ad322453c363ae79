// The streets of a level as its map draws them: which cells a vehicle may drive on. The level's
// expansion writes it on the level's root; the way-finding reads it to draw the route along the
// streets, the way a navigation app does, rather than as the crow flies.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class ComponentRegistry;

class RoadGrid : public Component {
 public:
  float cell = 8;           // the side of a cell, metres
  Vec2 origin{0};           // the centre of the map's top-left cell, in the level's own x and z
  std::vector<std::string> rows;  // north first; '.' for a drivable cell, '#' for any other

  // The way along the streets from one point to another, in world positions: the middle of the
  // cell where it starts, each corner where it turns, and the end point itself. It keeps to a lane
  // and turns as seldom as it can. Empty where either point is off the streets' reach.
  std::vector<Vec3> route(Vec3 from, Vec3 to) const;

  static void describe(ComponentRegistry& registry);
};

}  // namespace gh
