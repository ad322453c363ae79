// The ground of a level that agents may use. When the object wakes, the static colliders below
// it (its ground, its roads, the walls of its buildings; not triggers, not moving bodies) are
// handed to Navigation to be baked into a navigation mesh. The settings describe the largest
// agent that must fit: the walkable area keeps its radius away from walls.
#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBake.h"

namespace gh {

class FieldFaults;

class NavMeshSurface : public Component {
 public:
  NavMeshSurface() { skipFrames(); }
  float agentRadius = 0.4f;
  float agentHeight = 2;
  float agentClimb = 0.4f;
  float maxSlope = 45;
  float cellSize = 0.5f;

  // The triangles of the static colliders under the object, in world space: those active in
  // the hierarchy, or all of them.
  NavGeometry gatherGeometry(bool includeInactive = false) const;
  NavBakeSettings settings() const;
  // Faults of its data found when its scene loads.
  void checkFields(FieldFaults& faults) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gh
