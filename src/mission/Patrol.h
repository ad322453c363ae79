// The waypoint follower of the cutscene cars: sends the object's navigation agent to its
// waypoints in turn. It moves on to the next waypoint when the agent has reached the current one,
// and goes round again after the last; with a single waypoint the agent drives there and stays.
// Automatic braking is switched off, so a car keeps its speed until it is at a waypoint.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class FieldFaults;
class NavMeshAgent;

class Patrol : public Component {
 public:
  std::vector<Ref<GameObject>> points;  // only their positions are read
  int destPoint = 0;                    // the next waypoint
  NavMeshAgent* agent = nullptr;        // the own object's, taken at start

  // The agent heads for waypoint destPoint, and destPoint moves on to the one after.
  void GotoNextPoint();
  // A patrol needs an agent on its own object to drive.
  void checkFields(FieldFaults& faults) const;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  bool atWaypoint() const;
};

}  // namespace gh
