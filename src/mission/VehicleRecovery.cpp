#include "mission/VehicleRecovery.h"

#include <cmath>

#include "mission/GameManager.h"
#include "mission/NextGoal.h"
#include "mission/Staging.h"
#include "mission/TriggerNames.h"
#include "mission/WayAhead.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/ScreenNotice.h"

namespace gh {

namespace {

float yawOf(Vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }
float yawOf(const Transform& t) { return yawOf(t.forward()); }

}  // namespace

void VehicleRecovery::update() {
  watchTheRoute();
  const auto* driver = getComponent<VehicleController>();
  const bool driven = driver && driver->driven();
  if (driven && !start_) start_ = Pose{transform().position(), yawOf(transform())};

  const double dt = world().time().deltaTime;  // scaled: a paused game gets no more stuck
  if (due_) {
    *due_ -= dt;
    if (*due_ <= 0) putBackOnTheRoad();
    return;
  }
  const Input* input = world().service<Input>();
  if (!input || !driven || world().time().timeScale == 0) {
    flipped_ = pushing_ = 0;
    return;
  }
  // Only a player who sees the driving controls is at the wheel: the vehicle camera also runs
  // under an opening's cameras, with the vehicle parked.
  const GameObject* hud = drivingControls.get();
  const bool atTheWheel = !hud || hud->activeInHierarchy();
  if (input->getButtonDown("Recover")) {
    startRecovery(nullptr);
  } else if (!atTheWheel) {
    flipped_ = pushing_ = 0;
  } else if (cannotGetOut(*input, dt)) {
    startRecovery(flipped_ > 0 ? "The vehicle was on its side: back on the road at the last gate."
                               : "The vehicle was stuck: back on the road at the last gate.");
  }
}

// Whether the vehicle has lain on its side, or pushed on without getting anywhere, long enough.
bool VehicleRecovery::cannotGetOut(const Input& input, double dt) {
  const Vec3 at = transform().position();
  flipped_ = transform().up().y < 0.5f ? flipped_ + dt : 0;
  if (flipped_ >= flippedAfter) return true;
  const auto* driver = getComponent<VehicleController>();
  const auto* body = getComponent<RigidBody>();
  const bool pedal = std::abs(input.getAxis("Vertical")) > 0.3f || (driver && driver->autoAccelerate);
  const bool heldAtAStop = body && body->drag > 0;
  if (!pedal || heldAtAStop || glm::distance(at, pushedFrom_) > stuckDistance) {
    pushing_ = 0;
    pushedFrom_ = at;
    return false;
  }
  pushing_ += dt;
  return pushing_ >= stuckAfter;
}

void VehicleRecovery::startRecovery(const char* why) {
  flipped_ = pushing_ = 0;
  if (why) ScreenNotice::show(world(), why);
  staging::fireTrigger(fade.get(), triggers::FadeOut);
  due_ = darkAfter;
}

void VehicleRecovery::watchTheRoute() {
  const GameObject* gate = routeGate.get();
  if (!gate || !gate->activeInHierarchy()) {
    // Only a route's end puts the gate out: it was passed where it stood.
    if (gateSeen_) lastPassed_ = gateSeen_;
    return;
  }
  const Pose now{gate->transform().position(), yawOf(gate->transform())};
  if (gateSeen_ && glm::distance(gateSeen_->position, now.position) > 0.01f) lastPassed_ = gateSeen_;
  gateSeen_ = now;
}

void VehicleRecovery::putBackOnTheRoad() {
  due_.reset();
  const std::optional<Pose>& to = lastPassed_ ? lastPassed_ : start_;
  if (!to) return;
  const Vec3 at = to->position + kUp * lift;
  const Quat upright = eulerToQuat({0, yawOnTheWay(at, to->yaw), 0});
  if (auto* body = getComponent<RigidBody>()) {
    body->setPosition(at);
    body->setRotation(upright);
    body->setVelocity(Vec3(0));
    body->setAngularVelocity(Vec3(0));
  }
  transform().setPosition(at);
  transform().setRotation(upright);
  world().traceEvent("recover", gameObject().path(), lastPassed_ ? "last gate" : "start");
}

// The way the guide arrow points from `at`: a little way along the streets towards where the
// mission wants the vehicle next. Where there is no such way, `otherwise`.
float VehicleRecovery::yawOnTheWay(Vec3 at, float otherwise) const {
  const GameManager* gm = GameManager::Instance;
  const GameObject* goal = gm ? nextGoal(*gm) : nullptr;
  if (!goal) return otherwise;
  const std::vector<Vec3> way = wayBetween(*gm, at, goal->transform().position(), true, world());
  const Vec3 towards = pointAhead(way, at, kLookAheadDriving) - at;
  if (glm::length(Vec2(towards.x, towards.z)) < 1) return otherwise;
  return yawOf(towards);
}

void VehicleRecovery::checkTriggers(FieldFaults& faults) const {
  staging::checkTriggers(faults, "fade", fade.get(), {triggers::FadeOut});
}

void VehicleRecovery::describe(ComponentRegistry& registry) {
  registry.add<VehicleRecovery>("VehicleRecovery")
      .field("routeGate", &VehicleRecovery::routeGate)
      .field("fade", &VehicleRecovery::fade)
      .field("drivingControls", &VehicleRecovery::drivingControls)
      .field("darkAfter", &VehicleRecovery::darkAfter)
      .field("lift", &VehicleRecovery::lift)
      .field("flippedAfter", &VehicleRecovery::flippedAfter)
      .field("stuckAfter", &VehicleRecovery::stuckAfter)
      .field("stuckDistance", &VehicleRecovery::stuckDistance)
      .check(&VehicleRecovery::checkTriggers);
}

}  // namespace gh
