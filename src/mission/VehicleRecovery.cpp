#include "mission/VehicleRecovery.h"

#include <cmath>

#include "mission/Staging.h"
#include "mission/TriggerNames.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

float yawOf(const Transform& t) {
  const Vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

void VehicleRecovery::update() {
  watchTheRoute();
  const auto* driver = getComponent<VehicleController>();
  const bool driven = driver && driver->driven();
  if (driven && !start_) start_ = Pose{transform().position(), yawOf(transform())};

  const double dt = world().time().deltaTime;
  if (due_) {
    *due_ -= dt;
    if (*due_ <= 0) putBackOnTheRoad();
    return;
  }
  const Input* input = world().service<Input>();
  if (!input || !input->getButtonDown("Recover") || !driven || world().time().timeScale == 0) return;
  staging::fireTrigger(fade.get(), triggers::FadeOut);
  due_ = darkAfter;
}

void VehicleRecovery::watchTheRoute() {
  const GameObject* gate = routeGate.get();
  if (!gate || !gate->activeInHierarchy()) return;
  const Pose now{gate->transform().position(), yawOf(gate->transform())};
  if (gateSeen_ && glm::distance(gateSeen_->position, now.position) > 0.01f) lastPassed_ = gateSeen_;
  gateSeen_ = now;
}

void VehicleRecovery::putBackOnTheRoad() {
  due_.reset();
  const std::optional<Pose>& to = lastPassed_ ? lastPassed_ : start_;
  if (!to) return;
  const Vec3 at = to->position + kUp * lift;
  const Quat upright = eulerToQuat({0, to->yaw, 0});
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

void VehicleRecovery::checkTriggers(FieldFaults& faults) const {
  staging::checkTriggers(faults, "fade", fade.get(), {triggers::FadeOut});
}

void VehicleRecovery::describe(ComponentRegistry& registry) {
  registry.add<VehicleRecovery>("VehicleRecovery")
      .field("routeGate", &VehicleRecovery::routeGate)
      .field("fade", &VehicleRecovery::fade)
      .field("darkAfter", &VehicleRecovery::darkAfter)
      .field("lift", &VehicleRecovery::lift)
      .check(&VehicleRecovery::checkTriggers);
}

}  // namespace gh
