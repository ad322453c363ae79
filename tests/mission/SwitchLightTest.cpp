// The CRUISE and SIREN buttons show whether their switch is on, as a player tapping them on a
// phone needs to see: level 2 at the wheel, each switched by its button and back again.
#include <gtest/gtest.h>

#include <tuple>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"

using namespace gh;

TEST(SwitchLight, CruiseAndSirenButtonsLightWhileOn) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ScriptedInput hands;
  run.input.addSource(hands);
  ASSERT_TRUE(run.load());
  const GameObject* cruise = run.world.activeScene().findPath("VehicleCanvas/Cruise");
  const GameObject* siren = run.world.activeScene().findPath("VehicleCanvas/Siren");
  ASSERT_TRUE(cruise && siren);
  while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 10) run.frame();
  ASSERT_TRUE(Button::pressAt(run.world, "Instructions/Instruction2/Card/Ok"));
  run.frame();
  ASSERT_TRUE(cruise->activeInHierarchy()) << "at the wheel";
  auto colour = [](const GameObject* o) { return o->getComponent<Image>()->color; };
  const Vec4 cruiseOff = colour(cruise), sirenOn = colour(siren);
  EXPECT_NE(cruiseOff, sirenOn) << "the siren starts on, cruise off";

  auto press = [&](const char* name) {
    hands.setButton(name, true);
    run.frame();
    hands.setButton(name, false);
    run.frame();
  };
  for (auto [name, button, starts] : {std::tuple{"Cruise", cruise, cruiseOff}, std::tuple{"Siren", siren, sirenOn}}) {
    press(name);
    EXPECT_NE(colour(button), starts) << button->path() << " switched";
    press(name);
    EXPECT_EQ(colour(button), starts) << button->path() << " switched back";
  }
  run.input.removeSource(hands);
}
