/*
 * Checks that one button toggles an ambulance's siren sound and its flashing lights together,
 * while the sound alone also depends on the vehicle being driven.
 */
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "vehicles/VehicleSiren.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/FlashingLight.h"

using namespace gh;
using namespace gh::test;

TEST(VehicleSiren, TheSirenButtonSwitchesSirenAndLightsAndOnlyADrivenVehicleSoundsIt) {
  PhysicsWorld w(&gameContent());
  w.ground(100);
  GameObject& car = w.spawn("Ambulance", {0, 0.3f, 0});
  GameObject& seat = w.world.createObject("Seat");
  w.run(0.1);
  const AudioSource& siren = *car.findChild("SirenSound")->getComponent<AudioSource>();
  // True also for a car with no lights at all, but the check after the first tap, which needs
  // false, would then fail.
  auto lightsOn = [&] {
    for (FlashingLight* l : car.getComponentsInChildren<FlashingLight>(true))
      if (!l->enabled()) return false;
    return true;
  };
  EXPECT_TRUE(siren.isPlaying() && lightsOn()) << "on from the start";

  w.pad.tapButton("Siren");
  w.run(0.1);
  EXPECT_FALSE(siren.isPlaying() || lightsOn());
  w.run(0.1);
  w.pad.tapButton("Siren");
  w.run(0.1);
  EXPECT_TRUE(siren.isPlaying() && lightsOn());

  // Ties driving to the seat object, so switching that off parks the car without another tap of
  // the button.
  car.getComponent<VehicleController>()->driveWhileActive = seat.ref();
  seat.setActive(false);  // nobody at the wheel
  w.run(0.1);
  EXPECT_FALSE(siren.isPlaying()) << "quiet when parked";
  EXPECT_TRUE(lightsOn()) << "the lights go on flashing";
}
