// The mission's steps on the objects of its scenes: an unfinished set piece never stops a mission,
// but a step that finds its object without the component it works through says so, once.
#include <gmock/gmock.h>

#include "GameComponents.h"
#include "mission/Staging.h"
#include "engine/core/World.h"

using namespace gh;
using ::testing::ElementsAre;

TEST(Staging, AStepMissingItsComponentLogsTheObjectOnceAndGoesOn) {
  World world(gameComponents());
  world.console().setEcho(false);
  std::vector<std::string> lines;
  world.console().addListener([&](const std::string& line) { lines.push_back(line); });
  GameObject& dog = world.createObject("Dog", &world.createObject("Level5"));

  for (int i = 0; i < 3; ++i) {
    staging::fireTrigger(&dog, "Walk");
    staging::toggleNavigation(&dog);
  }
  staging::fireTrigger(&dog, "Die");
  staging::fireTrigger(nullptr, "Walk");  // no object at all: a set piece not built yet
  staging::setBodyRotation(&dog, {0, 90, 0});  // without a body the object itself turns

  EXPECT_THAT(lines, ElementsAre("object Level5/Dog: no Animator for the trigger Walk",
                                 "object Level5/Dog: no NavMeshAgent for switching its navigation",
                                 "object Level5/Dog: no Animator for the trigger Die"));
  EXPECT_NEAR(dog.transform().eulerAngles().y, 90, 1e-3f);
}
