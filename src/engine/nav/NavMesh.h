// A baked navigation mesh, ready for queries, and the crowd of agents that move over it.
//
// The crowd steers each agent along its path; agents of the game do not step aside for one
// another (a crash scene wants its cars to meet), so only walls and the mesh's edges shape their
// way. Everything here runs on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBake.h"

namespace gh {

// A path over the mesh: its corners from start to end. reachesGoal is false when the goal lies
// off the mesh or in a part that cannot be walked to: the path then ends as near as it gets.
struct NavPath {
  std::vector<Vec3> corners;
  bool reachesGoal = false;
  float length() const;
};

// How one crowd agent moves.
struct NavAgentMotion {
  float radius = 0.5f;
  float height = 2;
  float maxSpeed = 3.5f;
  float acceleration = 8;
};

// What the crowd knows of an agent's path after a step.
struct NavAgentState {
  enum class Path { None, Pending, Valid, Failed };
  Path path = Path::None;
  bool partial = false;   // the path ends short of the asked destination
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Vec3 pathEnd{0, 0, 0};  // where the path ends
  float remaining = 0;    // along the path, from the position to its end
};

class NavMesh {
 public:
  static constexpr int kMaxAgents = 64;
  static constexpr float kMaxAgentRadius = 3;

  // A mesh from a bake; nullptr (and why in fault) if the bake's data will not load.
  static std::unique_ptr<NavMesh> load(const std::vector<unsigned char>& data, std::string* fault);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The point of the mesh nearest p within halfExtents (metres each way along each axis).
  std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents) const;
  // The way from `from` to `to`; empty when `from` is off the mesh.
  NavPath findPath(Vec3 from, Vec3 to) const;

  // --- The crowd. Indices are the crowd's own; -1 when the agent could not join.
  int addAgent(Vec3 position, const NavAgentMotion& motion);
  void removeAgent(int index);
  void setMotion(int index, const NavAgentMotion& motion);
  // Moves the agent to where something else put it (a rigid body pushed by a collision).
  void placeAgent(int index, Vec3 position);
  // Asks for a path to the mesh point nearest destination; false when nothing of the mesh is near.
  bool requestMove(int index, Vec3 destination);
  void stopAgent(int index);
  void step(float dt);
  NavAgentState agentState(int index) const;

 private:
  struct Parts;
  explicit NavMesh(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace gh
