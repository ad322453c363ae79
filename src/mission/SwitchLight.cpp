/*
 * Colors a button's Image by whether the current vehicle's siren or cruise control is on, as the
 * what field chooses. The state is read afresh from the vehicle in each lateUpdate, so the light
 * follows changes made elsewhere and goes off when there is no vehicle.
 */
#include "mission/SwitchLight.h"

#include "mission/GameManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Image.h"
#include "vehicles/VehicleSiren.h"

namespace gh {

void SwitchLight::start() {
  // The scene's own color is kept here, before lateUpdate first paints over it.
  if (const Image* plate = getComponent<Image>()) offColor_ = plate->color;
}

bool SwitchLight::switchedOn() const {
  const GameObject* vehicle = GameManager::Instance ? GameManager::Instance->vehicle() : nullptr;
  if (!vehicle) return false;
  if (what == "siren") {
    const auto* siren = vehicle->getComponent<VehicleSiren>();
    return siren && siren->on;
  }
  // Every value but "siren" is treated as cruise; checkFields reports the ones that are neither.
  const auto* controller = vehicle->getComponent<VehicleController>();
  return controller && controller->autoAccelerate;
}

// After the frame's updates, where the button's press switches it.
void SwitchLight::lateUpdate() {
  if (Image* plate = getComponent<Image>()) plate->color = switchedOn() ? litColor : offColor_;
}

void SwitchLight::checkFields(FieldFaults& faults) const {
  if (what != "cruise" && what != "siren") faults.fault("what", "'" + what + "' is not cruise or siren");
}

void SwitchLight::describe(ComponentRegistry& registry) {
  registry.add<SwitchLight>("SwitchLight")
      .field("what", &SwitchLight::what)
      .field("litColor", &SwitchLight::litColor)
      .check(&SwitchLight::checkFields);
}

}  // namespace gh
