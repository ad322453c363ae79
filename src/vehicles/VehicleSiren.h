// The vehicle's siren and flashing light bar, which the player switches with the button "Siren"
// (H, a gamepad's D-pad left, the SIREN button). They are on from the start: every drive in the
// game is an emergency. The lights flash whenever they are on; the siren sounds only while
// someone drives, so it falls quiet at a hand-off and when the driver gets out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace gh {

class ComponentRegistry;
class FlashingLight;

class VehicleSiren : public Component {
 public:
  Ref<GameObject> sound;  // carries the siren's looping AudioSource
  bool on = true;

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;
  void onDisable() override;

 private:
  void showLights();
  bool sounding_ = false;
  // The light bar's lights, as found when the vehicle's make-up last changed (World::structureEpoch).
  std::vector<FlashingLight*> lights_;
  uint64_t lightsFound_ = 0;
};

}  // namespace gh
