// A navigation agent: moves its object over the navigation mesh towards a destination.
//
// The agent joins the mesh it stands on once that mesh is ready; an agent placed away from any
// mesh is reported (scene, object, field) and stays where it is. A destination off the mesh, or
// one that cannot be walked to, is reported in the trace, and the agent goes as near as it can.
//
// An agent on an object with a rigid body drives the body through its velocity (the body keeps
// its own fall), so that physics, triggers and the minimap see where it is; any other agent
// places its object on the mesh, baseOffset above it. Disabling the agent stops it where it
// stands and forgets its path.
//
// Speeds are metres per second, acceleration metres per second squared, angularSpeed degrees a
// second. The agent slows to come to rest stoppingDistance short of its destination; with
// autoBraking off it keeps its speed until it is that near and only then brakes.
#pragma once

#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace gh {

class FieldFaults;
class Navigation;
class RigidBody;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() { skipFrames(); }

  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;
  float stoppingDistance = 0;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;

  // Asking for the destination it already goes to changes nothing: the path is kept.
  void setDestination(Vec3 destination);
  Vec3 destination() const { return destination_.value_or(transform().position()); }
  // A destination has been asked for and its path is not found yet.
  bool pathPending() const;
  bool hasPath() const { return state_.path == NavAgentState::Path::Valid; }
  // Along the path to its end; infinite while no path has been found. When a path is lost, the
  // last distance known stays.
  float remainingDistance() const;
  Vec3 velocity() const { return onMesh() ? state_.velocity : Vec3(0, 0, 0); }
  bool onMesh() const { return mesh_ != nullptr; }
  // Forgets the path; the agent comes to rest where it is.
  void resetPath();
  // Faults of its data found when its scene loads.
  void checkFields(FieldFaults& faults) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Navigation;
  NavAgentMotion motion() const;
  void joined(NavMesh& mesh, int index);
  void left();
  // Around the crowd's step.
  void beforeStep();
  void afterStep(float dt);
  void turnTowards(Vec3 direction, float dt);
  void report(const std::string& what);

  Navigation* navigation_ = nullptr;
  NavMesh* mesh_ = nullptr;
  int index_ = -1;
  RigidBody* body_ = nullptr;  // looked up each step: the body is the object's, if it has one
  bool offMeshReported_ = false;
  std::optional<Vec3> destination_;
  bool destinationAsked_ = false;  // the destination still has to reach the crowd
  bool shortfallChecked_ = true;   // whether the path found has been checked for reaching it
  NavAgentState state_;
  float remaining_ = std::numeric_limits<float>::infinity();
  float maxSpeedSet_ = -1;
};

}  // namespace gh
