// A small headless world with navigation for agent tests: a 40 m square of ground cut across by
// a wall with one gap near its west end, and a raised block in the north-east corner that nothing
// can climb onto.
//
//   z = +20  +-----------------------------+
//            |                      [block]|
//            |   goal                      |
//   z = 0    |==gap=========================  wall (x from -12 to +20)
//            |   start                     |
//   z = -20  +-----------------------------+
#pragma once

#include <string>
#include <vector>

#include "support/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/Recorder.h"

namespace gh::test {

struct NavWorld {
  World world{engineComponents()};
  Physics physics{world};
  Navigation navigation{world};
  std::vector<std::string> console;
  std::vector<std::string> trace;

  NavWorld() {
    world.console().setEcho(false);
    world.console().addListener([this](const std::string& line) { console.push_back(line); });
    world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "navigation") trace.push_back(e.path + ": " + e.detail);
    });
    navigation.setWaitForBakes(true);
    GameObject& level = world.createObject("Level");
    box(level, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    box(level, "Wall", {4, 1.5f, 0}, {32, 3, 1});
    box(level, "Block", {15, 2, 15}, {6, 4, 6});
    level.addComponent<NavMeshSurface>();
  }

  void box(GameObject& parent, const std::string& name, Vec3 position, Vec3 size) {
    GameObject& o = world.createObject(name, &parent);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().size = size;
  }

  NavMeshAgent& agent(Vec3 at, bool withBody = false, const std::string& name = "Agent") {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    if (withBody) {
      o.addComponent<BoxCollider>().size = {1, 1, 1};
      o.addComponent<RigidBody>();
    }
    NavMeshAgent& a = o.addComponent<NavMeshAgent>();
    a.speed = 5;
    a.acceleration = 20;
    return a;
  }

  void run(double seconds) { runFrames(world, int(seconds * 60 + 0.5)); }
};

}  // namespace gh::test
