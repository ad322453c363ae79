#include "engine/physics/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/RigidBody.h"

namespace gh {

using namespace physics;

namespace {

constexpr float kGravity = 9.81f;
// Reverse is a low gear: most of the engine's pull, so that a car pinned against a wall backs
// off it at once.
constexpr float kReverseShare = 0.8f;
// How much more slowly the wheels turn out at top speed than at a standstill (a share).
constexpr float kSlowerSteeringAtSpeed = 0.6f;

// The wheels' suspension rays: they stand on anything solid but the own chassis and walkers.
class WheelRays : public btVehicleRaycaster {
 public:
  WheelRays(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    ClosestRay ray(from, to);
    ray.ignore = &chassis_;
    ray.m_collisionFilterMask = kAllGroups ^ kCharacterGroup;
    physics::castRay(world_, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

// Full force up to 90% of a speed limit, none at the limit.
float taper(float fractionOfLimit) { return std::clamp((1 - fractionOfLimit) / 0.1f, 0.0f, 1.0f); }

// A reference that the scene never set, as against one whose object is gone.
bool neverSet(const Ref<GameObject>& r) {
  const std::weak_ptr<GameObject> empty;
  return !r.weak().owner_before(empty) && !empty.owner_before(r.weak());
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::awake() {
  for (const auto* list : {&frontWheels, &rearWheels})
    for (const Ref<GameObject>& w : *list) {
      GameObject* wheel = w.get();
      restPositions_.push_back(wheel ? transform().inverseTransformPoint(wheel->transform().position()) : Vec3(0));
      restRotations_.push_back(wheel ? glm::inverse(transform().rotation()) * wheel->transform().rotation() : Quat(1, 0, 0, 0));
    }
}

void VehicleController::onEnable() {
  if (Physics* p = world().service<Physics>()) p->add(*this);
}

void VehicleController::onDisable() {
  if (physics_) physics_->remove(*this);
}

void VehicleController::buildVehicle(Physics::Impl& m) {
  body_ = getComponent<RigidBody>();
  if (!body_ || !body_->sim_ || !body_->sim_->inWorld || body_->isKinematic) {
    body_ = nullptr;
    return;
  }
  btRigidBody& chassis = *body_->sim_->rigid();
  raycaster_ = std::make_unique<WheelRays>(m.dynamics, chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = dampingCompression;
  tuning.m_suspensionDamping = dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100;
  tuning.m_frictionSlip = frictionSlip;
  // Bullet's default limit is for a toy car; a loaded van presses far harder on each wheel.
  tuning.m_maxSuspensionForce = std::max(body_->mass, 1.0f) * kGravity * 4;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
  chassis.setActivationState(DISABLE_DEACTIVATION);

  const size_t fronts = frontWheels.size();
  for (size_t i = 0; i < restPositions_.size(); ++i) {
    const Vec3 mount = restPositions_[i] - body_->centerOfMass + kUp * suspensionRestLength;
    btWheelInfo& w = vehicle_->addWheel(toBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength,
                                        wheelRadius, tuning, i < fronts);
    w.m_suspensionStiffness = suspensionStiffness;
    w.m_wheelsDampingCompression = dampingCompression;
    w.m_wheelsDampingRelaxation = dampingRelaxation;
    w.m_frictionSlip = frictionSlip;
    w.m_rollInfluence = rollInfluence;
  }
  m.dynamics.addAction(vehicle_.get());
  vehicle_->resetSuspension();
}

void VehicleController::tearDownVehicle(Physics::Impl& m) {
  if (vehicle_) m.dynamics.removeAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
  body_ = nullptr;
}

bool VehicleController::driven() const {
  if (neverSet(driveWhileActive)) return true;
  const GameObject* o = driveWhileActive.get();
  return o && o->activeInHierarchy();
}

float VehicleController::forwardSpeed() const {
  const RigidBody* body = body_ ? body_ : getComponent<RigidBody>();
  return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

int VehicleController::wheelCount() const { return vehicle_ ? vehicle_->getNumWheels() : 0; }

bool VehicleController::wheelOnGround(int wheel) const {
  return wheel >= 0 && size_t(wheel) < onGround_.size() && onGround_[size_t(wheel)];
}

VehicleController::Controls VehicleController::readControls() const {
  Controls c;
  const Input* input = world().service<Input>();
  if (!driven() || !input) {
    c.parked = true;
    return c;
  }
  c.steer = std::clamp(input->getAxis("Horizontal"), -1.0f, 1.0f);
  const float vertical = std::clamp(input->getAxis("Vertical"), -1.0f, 1.0f);
  c.throttle = std::max(vertical, 0.0f);
  // The held speed eases the throttle off over its last 2 m/s, so that it settles rather than
  // hunts round the speed.
  if (autoAccelerate && vertical >= 0)
    c.throttle = std::max(c.throttle, autoSpeed > 0 ? std::clamp((autoSpeed / 3.6f - forwardSpeed()) / 2, 0.0f, 1.0f) : 1.0f);
  c.brake = std::max(-vertical, 0.0f);
  c.handbrake = input->getButton("Jump");
  return c;
}

void VehicleController::fixedUpdate() {
  if (!vehicle_) return;
  applyControls(readControls(), float(world().time().fixedDeltaTime));
}

void VehicleController::applyControls(const Controls& c, float dt) {
  const float v = forwardSpeed();
  const float top = topSpeed / 3.6f, back = reverseSpeed / 3.6f;

  // Pedals: the throttle drives forwards (braking first if rolling back); the brake pedal brakes
  // while rolling forwards and reverses once the vehicle has all but stopped.
  float engine = 0, brake = 0;
  if (c.parked) {
    brake = maxBrakeForce;
  } else {
    if (c.throttle > 0) {
      if (v < -0.5f)
        brake = maxBrakeForce * c.throttle;
      else
        engine = maxEngineForce * c.throttle * taper(v / top);
    }
    if (c.brake > 0) {
      if (v > 0.5f)
        brake = std::max(brake, maxBrakeForce * c.brake);
      else
        engine = -maxEngineForce * kReverseShare * c.brake * taper(-v / back);
    }
    if (engine == 0 && brake == 0) brake = maxBrakeForce * 0.03f;  // engine braking while coasting
    // The handbrake is the stop control too: it brakes all four wheels hard as well as locking
    // the rear ones.
    if (c.handbrake) brake = maxBrakeForce, engine = 0;
  }

  const int wheels = vehicle_->getNumWheels();
  const int fronts = int(frontWheels.size());
  int drivenCount = 0;
  for (int i = 0; i < wheels; ++i) drivenCount += (i < fronts ? frontDrive : rearDrive) ? 1 : 0;
  const int rears = wheels - fronts;
  for (int i = 0; i < wheels; ++i) {
    const bool front = i < fronts;
    const bool drives = front ? frontDrive : rearDrive;
    const bool locked = c.handbrake && !front;
    // Bullet takes brakes as the largest impulse per step that the wheel may resist with.
    float wheelBrake = brake / float(wheels);
    if (locked) wheelBrake += handbrakeForce / float(std::max(rears, 1));
    vehicle_->applyEngineForce(drives && !locked && brake == 0 && drivenCount ? engine / float(drivenCount) : 0, i);
    vehicle_->setBrake(wheelBrake * dt, i);
  }

  // Steering: less lock at speed, turned at a limited rate. At speed the wheels turn out more
  // slowly still, so that a tap of a key (full lock at once) corrects rather than swerves, while
  // a key held still reaches the lock; they come back to straight at the full rate.
  const float pace = std::clamp(std::abs(v) / top, 0.0f, 1.0f);
  const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * pace;
  const float target = c.steer * lock;
  const bool outwards = std::abs(target) > std::abs(steerAngle_) && target * steerAngle_ >= 0;
  const float turn = steerSpeed * (outwards ? 1 - kSlowerSteeringAtSpeed * pace : 1) * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -turn, turn);
  for (int i = 0; i < fronts && i < wheels; ++i) vehicle_->setSteeringValue(glm::radians(steerAngle_), i);

  // Rolling resistance, air and downforce act on the chassis.
  btRigidBody& chassis = *body_->sim_->rigid();
  const Vec3 forward = transform().forward(), up = transform().up();
  const Vec3 resist = -forward * (rollingResistance * v + airDrag * v * std::abs(v));
  chassis.applyCentralForce(toBt(resist - up * (downforce * v * v)));
}

void VehicleController::update() {
  placeWheels();
  updateEngineSpeed();
  updateEngineSound();
}

void VehicleController::updateEngineSound() {
  // The engine pulls on the throttle, and on the brake pedal once it reverses.
  const Controls c = readControls();
  const float reversing = c.brake > 0 && forwardSpeed() < 0.5f ? c.brake : 0.0f;
  const float pedal = c.parked ? 0.0f : std::max(c.throttle, reversing);
  load_ += (pedal - load_) * (1 - std::exp(-8 * float(world().time().deltaTime)));
  const float pitch = idlePitch + (maxPitch - idlePitch) * engineSpeed_;
  if (AudioSource* hum = getComponent<AudioSource>()) {
    hum->pitch = pitch;
    hum->volume = engineVolume * (0.45f + 0.3f * engineSpeed_ + 0.25f * load_);
  }
  if (GameObject* o = loadSound.get())
    if (AudioSource* rasp = o->getComponent<AudioSource>()) {
      rasp->pitch = pitch;
      rasp->volume = engineVolume * load_ * (0.6f + 0.4f * engineSpeed_);
    }
}

void VehicleController::placeWheels() {
  if (!vehicle_) return;
  // Placing a wheel clears Bullet's contact flag, so it is read first.
  onGround_.assign(size_t(vehicle_->getNumWheels()), false);
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) onGround_[size_t(i)] = vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  std::vector<GameObject*> wheels;
  for (const auto* list : {&frontWheels, &rearWheels})
    for (const Ref<GameObject>& w : *list) wheels.push_back(w.get());
  for (int i = 0; i < vehicle_->getNumWheels() && size_t(i) < wheels.size(); ++i) {
    if (!wheels[size_t(i)]) continue;
    vehicle_->updateWheelTransform(i, false);
    const btTransform& pose = vehicle_->getWheelTransformWS(i);
    Transform& t = wheels[size_t(i)]->transform();
    t.setPosition(toGlm(pose.getOrigin()));
    t.setRotation(toGlm(pose.getRotation()) * restRotations_[size_t(i)]);
  }
}

void VehicleController::updateEngineSpeed() {
  // A gearbox with evenly spread gears: revs climb through each gear and drop at the change.
  const float top = std::max(topSpeed / 3.6f, 0.1f);
  const int n = std::max(gears, 1);
  const float s = std::clamp(std::abs(forwardSpeed()) / top, 0.0f, 1.0f);
  const int gear = std::min(int(s * float(n)), n - 1);
  const float inGear = s * float(n) - float(gear);
  const float revs = gear == 0 ? inGear : 0.35f + 0.65f * inGear;
  const Input* input = world().service<Input>();
  const float pedal = input && driven() ? std::abs(input->getAxis("Vertical")) : 0.0f;
  engineSpeed_ = std::clamp(std::max(revs, pedal * 0.3f), 0.0f, 1.0f);
}

}  // namespace gh
