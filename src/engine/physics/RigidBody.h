// A rigid body: the object moves under gravity, forces and collisions with the colliders on it
// and below it as its shape.
//
// drag slows the body by velocity * 1 / (1 + drag * dt) each physics step: drag 5 stops a car
// from 60 km/h in a few metres, drag 0 leaves it to its own friction. Fields may be changed at
// any time; mass, centreOfMass, isKinematic and useGravity are read when the body joins the
// simulation and when a collider below it joins or leaves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Physics;
namespace physics {
struct SimObject;
}

class RigidBody : public Component {
 public:
  // Frozen axes of motion, as a bit set.
  enum Constraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };

  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  // Of its surfaces against anything it touches (the two frictions multiply): a vehicle's low
  // friction lets a glancing hit on a wall slide it along the wall instead of stopping it.
  float friction = 0.8f;
  bool useGravity = true;
  // Moved only by game code (through its transform); pushes dynamic bodies, is never pushed.
  bool isKinematic = false;
  // The centre of mass, from the object's origin in its own axes (metres, unscaled).
  Vec3 centerOfMass{0, 0, 0};
  // Scene switches for the common cases; setConstraints gives every axis.
  bool freezePosition = false;
  bool freezeRotation = false;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 w);
  int constraints() const { return constraints_ | (freezePosition ? FreezePosition : 0) | (freezeRotation ? FreezeRotation : 0); }
  void setConstraints(int c);
  void setFreezeRotation(bool frozen) { setConstraints(frozen ? (constraints() | FreezeRotation) : (constraints() & ~FreezeRotation)); }
  // Places the body (and its object) at once; velocity is kept.
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 position() const;
  Quat rotation() const;
  void addForce(Vec3 force);    // newtons, for the next step
  void addImpulse(Vec3 impulse);
  bool inSimulation() const { return sim_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  friend class VehicleController;
  void applyConstraints();
  Physics* physics_ = nullptr;
  physics::SimObject* sim_ = nullptr;
  int constraints_ = None;
  // Set before the body is in a simulation, applied when it joins.
  Vec3 pendingVelocity_{0, 0, 0};
  Vec3 pendingAngularVelocity_{0, 0, 0};
};

}  // namespace gh
