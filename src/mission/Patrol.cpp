#include "mission/Patrol.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {
// A waypoint is reached this near, or within the agent's stopping distance if that is farther.
constexpr float kReached = 0.5f;
}  // namespace

void Patrol::start() {
  agent = getComponent<NavMeshAgent>();
  if (agent) agent->autoBraking = false;
  GotoNextPoint();
}

// Sending the agent on every frame would turn a route of several waypoints into a new
// destination each frame, and the car would never follow it: the next waypoint is taken only
// once the current one is reached. Asking again for the same waypoint changes nothing, so a
// single waypoint keeps the car standing where it arrived.
void Patrol::update() {
  if (atWaypoint()) GotoNextPoint();
}

bool Patrol::atWaypoint() const {
  if (!agent || !agent->isActiveAndEnabled() || agent->pathPending()) return false;
  return agent->remainingDistance() <= std::max(agent->stoppingDistance, kReached);
}

void Patrol::GotoNextPoint() {
  if (points.empty() || !agent) return;
  const int count = int(points.size());
  destPoint = std::clamp(destPoint, 0, count - 1);
  if (const GameObject* point = points[size_t(destPoint)].get()) agent->setDestination(point->transform().position());
  destPoint = (destPoint + 1) % count;
}

void Patrol::checkFields(FieldFaults& faults) const {
  if (!getComponent<NavMeshAgent>()) faults.fault("points", "the object has no NavMeshAgent to drive to them");
  if (destPoint < 0 || (!points.empty() && size_t(destPoint) >= points.size()))
    faults.fault("destPoint", "is not the index of one of the " + std::to_string(points.size()) + " waypoints");
}

void Patrol::describe(ComponentRegistry& registry) {
  registry.add<Patrol>("Patrol")
      .field("points", &Patrol::points)
      .field("destPoint", &Patrol::destPoint)
      .check(&Patrol::checkFields);
}

}  // namespace gh
