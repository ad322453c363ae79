// A drivable vehicle on Bullet's raycast vehicle: the RigidBody on the same object is the
// chassis, each wheel is a suspension ray with a tyre.
//
// Controls, read from the named input every physics step while the vehicle is driven:
//   steer              axis "Horizontal" (-1 left .. 1 right)
//   throttle           axis "Vertical" above 0
//   brake, reverse     axis "Vertical" below 0: brakes while rolling forwards, then reverses
//   handbrake          button "Jump" (locks the rear wheels, and brakes all four hard: the stop)
//   auto-accelerate    autoAccelerate, which the game may switch: the throttle held unless braking,
//                      full, or up to autoSpeed km/h where that is set (a cruise control)
// The vehicle is driven while driveWhileActive is active in the hierarchy (the mission points it
// at the vehicle camera, so the car obeys only while the player sits in it), or always when that
// is left empty. A vehicle that is not driven holds still on its brakes.
//
// The wheels are child objects (frontWheels, rearWheels) placed where each wheel's centre sits
// with the suspension at rest; while driving, the vehicle turns and moves them to show steering,
// spin and suspension travel.
//
// Tuning holds at the fixed 1/60 s step. The centre of mass (RigidBody.centerOfMass) sits low,
// near the axles, and the tyres' side forces act close to it (rollInfluence), so that hard
// turns at speed slide rather than roll the vehicle over.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

class btRaycastVehicle;
struct btVehicleRaycaster;

namespace gh {

class RigidBody;

class VehicleController : public Component {
 public:
  // --- Wheels and suspension
  std::vector<Ref<GameObject>> frontWheels;
  std::vector<Ref<GameObject>> rearWheels;
  float wheelRadius = 0.38f;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30;   // per unit of chassis mass
  float dampingCompression = 2.6f;
  float dampingRelaxation = 3.4f;
  float maxSuspensionTravel = 0.25f;  // metres
  float frictionSlip = 2.2f;          // tyre grip
  float rollInfluence = 0.05f;        // 0: side forces act at the centre of mass, 1: at the tyre
  // --- Drive
  bool frontDrive = false;
  bool rearDrive = true;
  float maxEngineForce = 7000;   // newtons, shared by the driven wheels
  float maxBrakeForce = 14000;   // newtons, over all wheels
  float handbrakeForce = 9000;   // newtons, over the rear wheels
  float topSpeed = 90;           // km/h
  float reverseSpeed = 20;       // km/h
  float maxSteerAngle = 32;      // degrees at a standstill
  float highSpeedSteerAngle = 9; // degrees at top speed
  float steerSpeed = 120;        // degrees per second the wheels turn
  float rollingResistance = 30;  // newtons per m/s
  float airDrag = 0.8f;          // newtons per (m/s)^2
  float downforce = 2.5f;        // newtons per (m/s)^2, holds the tyres to the road at speed
  Ref<GameObject> driveWhileActive;
  bool autoAccelerate = false;
  float autoSpeed = 0;  // km/h auto-accelerate holds; 0: full throttle. The player's throttle still adds.
  // --- Engine sound: the AudioSource on this object hums at every speed; the one on loadSound
  // rasps under throttle. Both are pitched by the revs, idle to full; loudness follows the revs
  // and the throttle.
  float idlePitch = 0.7f;
  float maxPitch = 1.6f;
  int gears = 5;
  float engineVolume = 0.6f;
  Ref<GameObject> loadSound;

  // Speed along the vehicle's forward axis (negative when reversing).
  float forwardSpeed() const;  // m/s
  float speedKmh() const { return forwardSpeed() * 3.6f; }
  // The engine's speed from idle (0) to the limiter (1), for sound; a simple gearbox.
  float engineSpeed() const { return engineSpeed_; }
  bool driven() const;
  float steerAngle() const { return steerAngle_; }  // degrees, of the front wheels
  int wheelCount() const;
  bool wheelOnGround(int wheel) const;

  VehicleController();
  ~VehicleController() override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;

 private:
  friend class Physics;
  struct Controls {
    float steer = 0, throttle = 0, brake = 0;
    bool handbrake = false;
    bool parked = false;  // nobody at the wheel
  };
  Controls readControls() const;
  void applyControls(const Controls& c, float dt);
  void buildVehicle(Physics::Impl& m);
  void tearDownVehicle(Physics::Impl& m);
  void placeWheels();
  void updateEngineSpeed();
  void updateEngineSound();

  Physics* physics_ = nullptr;
  RigidBody* body_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  // Wheel centres at rest, in the object's own axes, taken once: the wheel objects move later.
  std::vector<Vec3> restPositions_;
  std::vector<Quat> restRotations_;
  std::vector<bool> onGround_;  // per wheel, as of the last physics step
  float steerAngle_ = 0;
  float engineSpeed_ = 0;
  float load_ = 0;  // the throttle as heard, eased
};

}  // namespace gh
