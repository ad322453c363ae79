// The physics of the game world, on Bullet: rigid bodies, static colliders, trigger volumes,
// character capsules, vehicles and line casts.
//
// One Physics lives beside the world (as Input does) and registers itself as a System and as the
// Physics service. Components (RigidBody, the colliders, CharacterController, VehicleController)
// join the simulation when they are enabled and active and leave it when they stop being so;
// without a Physics service they simply do nothing, so the Physics is made before the first scene
// loads.
//
// Each fixed step (1/60 s of scaled time, none while the time scale is 0):
//   1. poses that game code set on transforms are taken over (see "Teleports" below);
//   2. each dynamic body's velocity is multiplied by 1 / (1 + drag * dt), its spin by
//      1 / (1 + angularDrag * dt);
//   3. Bullet advances one step of exactly dt (vehicles' wheels and suspension included);
//   4. the new poses of dynamic bodies are written back to their transforms;
//   5. trigger volumes are tested and enter/exit notifications sent (see TriggerTracker.h).
//
// Teleports: after writing a body's pose back, physics remembers the transform's pose as it
// then reads. At the next step a transform that reads differently was moved by game code
// (setPosition, setRotation, a moved parent), and the body is placed there, keeping its
// velocity. Kinematic bodies, static colliders and trigger volumes follow their transforms the
// same way; character capsules are moved by CharacterController::move and follow teleports too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace gh {

class World;
class GameObject;
class Collider;
class RigidBody;
class CharacterController;
class VehicleController;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Ref<GameObject> object;  // the object that carries the collider that was hit
  std::string tag;         // that object's tag
};

class Physics : public System {
 public:
  struct Impl;

  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // The first collider on the segment from -> to (trigger volumes are not seen). Rays that start
  // inside a collider do not hit that collider.
  bool lineCast(Vec3 from, Vec3 to, RaycastHit* hit = nullptr);
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);
  // How far a ball of radius can travel from -> to before it touches a static collider (walls,
  // buildings, trees, the ground), up to the whole way; bodies and characters are not seen.
  float sphereCastStatics(Vec3 from, Vec3 to, float radius);

  void fixedStep(World& world, double dt) override;

  // What is in the simulation, for tests, benchmarks and the scene checker.
  size_t staticCount() const;
  size_t bodyCount() const;
  size_t triggerCount() const;
  size_t overlapCount() const;
  // The vehicles in the simulation (enabled and active), in the order they joined it.
  const std::vector<VehicleController*>& vehicles() const;

  // --- Used by the physics components
  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);
  void add(CharacterController& c);
  void remove(CharacterController& c);
  void add(VehicleController& v);
  void remove(VehicleController& v);
  // Brings structure changes (colliders that joined or left, bodies that need new shapes) into
  // the Bullet world; queries and steps call it first.
  void settle();
  Impl& impl() { return *impl_; }

 private:
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gh
