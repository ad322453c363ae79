/*
 * The lights follow the switch alone, while the sound also needs a driver. Lights are looked up
 * again when the world's structure epoch moves on.
 */
#include "vehicles/VehicleSiren.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/FlashingLight.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void VehicleSiren::update() {
  const auto* driver = getComponent<VehicleController>();
  const bool driven = driver && driver->driven();
  const Input* input = world().service<Input>();
  if (driven && input && input->getButtonDown("Siren")) on = !on;
  showLights();

  AudioSource* siren = sound ? sound->getComponent<AudioSource>() : nullptr;
  const bool sound = on && driven;
  // Only a change reaches the source. With no source sounding_ stays as it was, so one that turns
  // up later is still started.
  if (!siren || sound == sounding_) return;
  sounding_ = sound;
  if (sound)
    siren->play();
  else
    siren->stop();
}

void VehicleSiren::showLights() {
  if (lightsFound_ != world().structureEpoch()) {
    lights_ = gameObject().getComponentsInChildren<FlashingLight>(true);
    lightsFound_ = world().structureEpoch();
  }
  for (FlashingLight* light : lights_)
    if (light->enabled() != on) light->setEnabled(on);
}

// Forgetting the state makes the first update after re-enabling call play() again if the siren
// should sound.
void VehicleSiren::onDisable() { sounding_ = false; }

void VehicleSiren::describe(ComponentRegistry& registry) {
  registry.add<VehicleSiren>("VehicleSiren").field("sound", &VehicleSiren::sound).field("on", &VehicleSiren::on);
}

}  // namespace gh
