/*
 * Each update copies the set speed into the vehicle's VehicleController, and a press of "Cruise"
 * flips its auto-accelerate while it is driven. The on/off state lives in that controller, not in
 * this component.
 */
#include "vehicles/CruiseControl.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void CruiseControl::update() {
  auto* vehicle = getComponent<VehicleController>();
  const Input* input = world().service<Input>();
  if (!vehicle) return;
  vehicle->autoSpeed = speed;
  if (vehicle->driven() && input && input->getButtonDown("Cruise")) vehicle->autoAccelerate = !vehicle->autoAccelerate;
}

void CruiseControl::describe(ComponentRegistry& registry) {
  registry.add<CruiseControl>("CruiseControl").field("speed", &CruiseControl::speed, NumberRange{0, 400});
}

}  // namespace gh
