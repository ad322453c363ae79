/*
 * Checks scripts that move or turn objects by themselves: a walker sliding along an axis chosen by
 * the level, a spinning wheel and a turntable. The walker's script depends on
 * GameManager::Instance, which the fixture's constructor already uses, so the scene loaded by the
 * TestTrack base has to come first. Tests change the level, an object's active state or the time
 * scale in the running world, then compare positions or rotations.
 */
#include <gtest/gtest.h>

#include "TestTrackWorld.h"
#include "mission/TransformRigidBody.h"
#include "character/WheelRotator.h"
#include "character/carRotator.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"

using namespace gh;
using namespace gh::test;

namespace {

// A walker with no physics of its own, so that only the script moves it.
struct ScriptedMotion : ::testing::Test, TestTrack {
  GameObject& walkerObject = world.createObject("Doctor");
  GameObject& doctor6 = world.createObject("Doctor6");

  ScriptedMotion() {
    walkerObject.addComponent<TransformRigidBody>();
    GameManager::Instance->doctor6 = doctor6.ref();
  }
  // The start is read before any frame runs, so where earlier rows left the walker does not
  // matter, and over one second the result equals the speed.
  Vec3 travelOver(double s) {
    const Vec3 a = walkerObject.transform().position();
    seconds(s);
    return walkerObject.transform().position() - a;
  }
};

}  // namespace

TEST_F(ScriptedMotion, WalkersMoveAlongTheLevelsAxisAtItsSpeed) {
  struct Row {
    int level;
    Vec3 perSecond;
  };
  const Row rows[] = {{1, {0, 0, 0}}, {2, {0, 0, 0}}, {3, {3, 0, 0}}, {4, {0, 0, -2}},
                      {7, {3, 0, 0}}, {9, {3, 0, 0}}, {10, {2, 0, 0}}, {11, {0, 0, 0}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    GameManager::Instance->lvl = r.level;
    const Vec3 d = travelOver(1);
    EXPECT_NEAR(d.x, r.perSecond.x, 0.01f);
    EXPECT_NEAR(d.y, 0, 1e-4);
    EXPECT_NEAR(d.z, r.perSecond.z, 0.01f);
  }
}

TEST_F(ScriptedMotion, LevelFiveTurnsBackWhenTheVehicleIsGoneAndLevelSixAddsXWhileDoctor6IsThere) {
  GameManager::Instance->lvl = 5;
  EXPECT_NEAR(travelOver(1).x, -2, 0.01f) << "the chosen vehicle is active";
  at("ambulance").setActive(false);
  EXPECT_NEAR(travelOver(1).x, 3, 0.01f);

  GameManager::Instance->lvl = 6;
  // The two axes are independent: z gains 1 a second either way, while x gains 3 only with doctor6
  // active.
  Vec3 d = travelOver(1);
  EXPECT_NEAR(d.x, 3, 0.01f);
  EXPECT_NEAR(d.z, 1, 0.01f);
  doctor6.setActive(false);
  d = travelOver(1);
  EXPECT_NEAR(d.x, 0, 0.01f);
  EXPECT_NEAR(d.z, 1, 0.01f);
}

TEST_F(ScriptedMotion, PausedWalkersAndTurntablesStandStillWhileWheelsSpinOn) {
  GameManager::Instance->lvl = 3;
  GameObject& wheel = world.createObject("Wheel");
  wheel.addComponent<WheelRotator>();
  GameObject& showcase = world.createObject("Showcase");
  showcase.addComponent<carRotator>();
  frames(1);

  const Quat wheelBefore = wheel.transform().rotation();
  frames(1);
  // The wheel turns 180 degrees a frame about its own forward axis. The absolute value is needed
  // because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(wheel.transform().rotation(), wheelBefore * angleAxis(180, kForward))), 1, 1e-5);

  const float yaw = showcase.transform().eulerAngles().y;
  seconds(1);
  EXPECT_NEAR(showcase.transform().eulerAngles().y - yaw, 30, 0.01f);

  world.setTimeScale(0);
  const Vec3 walkerAt = walkerObject.transform().position();
  const float showcaseYaw = showcase.transform().eulerAngles().y;
  const Quat wheelAt = wheel.transform().rotation();
  // The count must be odd: three half turns are 540 degrees, the same as 180, while an even count
  // would end where it began and look like a wheel standing still.
  frames(3);
  EXPECT_EQ(walkerObject.transform().position(), walkerAt);
  EXPECT_FLOAT_EQ(showcase.transform().eulerAngles().y, showcaseYaw);
  EXPECT_NEAR(std::abs(glm::dot(wheel.transform().rotation(), wheelAt * angleAxis(180, kForward))), 1, 1e-5)
      << "three half turns later";
}
