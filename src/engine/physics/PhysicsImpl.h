// The inside of Physics: the Bullet world and the lists of simulated things. Only the files of
// engine/physics include this.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/TriggerTracker.h"

namespace gh {

struct Physics::Impl {
  using SimList = std::vector<std::unique_ptr<physics::SimObject>>;

  // Bullet's pools start with room for 4,096 contacts and pair algorithms, megabytes cleared
  // before a mission's first step; a mission touches a few dozen at once, and a pool that runs
  // out takes more from the heap.
  static btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  Impl();
  physics::SimObject& adopt(SimList& list, std::unique_ptr<physics::SimObject> s);
  std::unique_ptr<physics::SimObject> release(SimList& list, physics::SimObject& s);
  void dropStatic(physics::SimObject& s);
  void placeCollider(Collider& c);
  void rebuild(physics::SimObject& body);
  void followTeleport(physics::SimObject& character);
  void hold(physics::SimObject& s);
  void unhold(physics::SimObject& s);
  void followMovedStatics(const std::vector<const GameObject*>& moved);
  void pullPoses();
  void applyDrag(float dt);
  void pushPoses();
  void testTriggers();

  // Declared in the order Bullet needs them built (and torn down in reverse).
  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  uint64_t nextId = 1;
  SimList statics, bodies, triggers, characters;
  // Where each collider in the simulation lives: its own static or trigger, or a body.
  std::unordered_map<const Collider*, physics::SimObject*> home;
  // Objects at or above static colliders, with how many: a move of any other object leaves every
  // static where it is. A moved object is followed only while its handle says it is alive.
  struct Holder {
    int statics = 0;
    Ref<GameObject> object;
  };
  std::unordered_map<const GameObject*, Holder> holding;
  // Solid colliders waiting to be placed at the next settle().
  std::vector<Collider*> pending;
  std::vector<VehicleController*> vehicles;
  TriggerTracker tracker;
  bool dirty = false;
};

}  // namespace gh
