// No dead ends at the wheel, in the real level 2. A vehicle is got out of where it cannot drive
// out of by the Recover button, and by itself, with a line on the screen, once it has lain on its
// roof or pushed against a wall for long enough; never while it drives or stands. The driver gets
// out on the side that is clear of walls, and is told why when there is none or the vehicle moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "mission/VehicleRecovery.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"

using namespace gh;

namespace {

struct AtTheWheel {
  HeadlessMission run{gameContent(), GOLDEN_HOUR_ASSETS, 2};
  ScriptedInput hands;
  std::vector<std::string> recoveries;  // why, each time the vehicle was put back
  GameObject* car = nullptr;
  Vec3 start{0};

  AtTheWheel() {
    run.input.addSource(hands);
    run.world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "recover") recoveries.push_back(e.detail);
    });
    EXPECT_TRUE(run.load());
    while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 20) run.frame();
    GameManager::Instance->manager->closeInstructionPanel();
    car = GameManager::Instance->vehicle();
    seconds(1);
    start = car->transform().position();
  }
  ~AtTheWheel() { run.input.removeSource(hands); }
  void seconds(double s) {
    for (int n = int(s * 60); n > 0; --n) run.frame();
  }
  RigidBody& body() { return *car->getComponent<RigidBody>(); }
  void place(Vec3 at, Quat turn) {
    body().setPosition(at);
    body().setRotation(turn);
    body().setVelocity(Vec3(0));
    body().setAngularVelocity(Vec3(0));
  }
  std::string notice() {
    GameObject* n = run.world.persistentScene().findPath("Notices/Notice");
    return n && n->activeInHierarchy() ? n->findChild("Line")->getComponent<Text>()->text : "";
  }
  // The nearest building's wall along the world's axes from where the player took the wheel (not
  // a car parked at the kerb, which a push moves).
  RaycastHit nearestWall() {
    const Vec3 eye = start + kUp * 1.5f;
    RaycastHit nearest;
    nearest.distance = 1e9f;
    for (Vec3 way : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
      RaycastHit hit;
      if (!run.physics.lineCast(eye, eye + way * 60.0f, &hit) || hit.distance >= nearest.distance || std::abs(hit.normal.y) > 0.5f)
        continue;
      const GameObject* group = hit.object ? hit.object->parent() : nullptr;
      if (group && (group->name() == "Blocks" || group->name() == "Boundary")) nearest = hit;
    }
    return nearest;
  }
  Vec3 driver() { return run.world.activeScene().findPath("Player/Character")->transform().position(); }
  bool backAtTheStart() { return glm::distance(car->transform().position(), start) < 1.5f && car->transform().up().y > 0.95f; }
};

}  // namespace

TEST(VehicleRecovery, TheRecoverButtonPutsTheVehicleBackWhereThePlayerTookTheWheel) {
  AtTheWheel s;
  s.place(s.start + Vec3(3, 0.5f, 0), eulerToQuat({0, 90, 0}));
  s.hands.tapButton("Recover");
  s.seconds(1);
  EXPECT_TRUE(s.backAtTheStart());
  EXPECT_EQ(s.recoveries, std::vector<std::string>{"start"});
  EXPECT_EQ(s.notice(), "") << "the player asked for it";
}

TEST(VehicleRecovery, AVehicleOnItsRoofIsPutBackByItselfWithALineOnTheScreen) {
  AtTheWheel s;
  s.place(s.start + Vec3(0, 2, 0), eulerToQuat({0, 0, 180}));
  s.seconds(2);
  EXPECT_TRUE(s.recoveries.empty()) << "a moment on its roof is not yet stuck";
  s.seconds(1.5);
  EXPECT_TRUE(s.backAtTheStart());
  EXPECT_EQ(s.recoveries.size(), 1u);
  EXPECT_NE(s.notice().find("on its side"), std::string::npos) << s.notice();
}

TEST(VehicleRecovery, AVehiclePushingAtAWallItCannotLeaveIsPutBackAndOneThatDrivesOrStandsIsNot) {
  AtTheWheel s;
  // Standing with no pedal, and driving about, are never stuck.
  s.seconds(8);
  s.hands.setAxis("Vertical", 0.6f);
  s.hands.setAxis("Horizontal", 0.3f);
  s.seconds(3);
  s.hands.releaseAll();
  EXPECT_TRUE(s.recoveries.empty());

  // Nose against the nearest building, throttle held.
  const RaycastHit nearest = s.nearestWall();
  ASSERT_LT(nearest.distance, 60);
  const Vec3 facing = -nearest.normal;
  s.place(Vec3(nearest.point.x, s.start.y, nearest.point.z) - facing * 3.2f, glm::quatLookAt(-facing, kUp));
  s.hands.setAxis("Vertical", 1);
  s.seconds(5);
  EXPECT_TRUE(s.recoveries.empty()) << "pressing a wall for a while is the player's choice";
  s.seconds(2.5);
  s.hands.releaseAll();
  EXPECT_EQ(s.recoveries.size(), 1u);
  s.seconds(0.5);
  EXPECT_TRUE(s.backAtTheStart());
  EXPECT_NE(s.notice().find("stuck"), std::string::npos) << s.notice();
}

TEST(GetOut, TheDriverGetsOutOnTheSideClearOfWallsAndIsToldWhenItCannot) {
  AtTheWheel s;
  const RaycastHit wall = s.nearestWall();
  ASSERT_LT(wall.distance, 60);
  // Parked alongside the wall, the driver's door (the left) against it.
  const Vec3 out = wall.normal, along{out.z, 0, -out.x};
  const Vec3 spot = Vec3(wall.point.x, s.start.y, wall.point.z) + out * 2.2f;
  for (const Vec3 forward : {along, -along}) {
    SCOPED_TRACE(forward.x + forward.z);
    s.place(spot, glm::quatLookAt(-forward, kUp));
    s.seconds(0.5);
    const Vec3 left = -s.car->transform().right();
    if (glm::dot(left, out) > 0) continue;  // the door's side is the open one: nothing to show
    s.hands.setAxis("Vertical", 1);
    s.seconds(1);
    s.hands.releaseAll();
    GameManager::Instance->exitCar();
    EXPECT_NE(s.notice().find("Stop"), std::string::npos) << "moving: " << s.notice();
    s.seconds(2);
    s.place(spot, glm::quatLookAt(-forward, kUp));
    s.seconds(0.5);
    GameManager::Instance->exitCar();
    ASSERT_TRUE(s.run.world.activeScene().findPath("Player")->activeInHierarchy()) << "got out";
    const Vec3 d = s.driver() - s.car->transform().position();
    EXPECT_GT(glm::dot(d, out), 1.5f) << "on the open side, away from the wall";
    const Vec3 from = s.car->transform().position() + kUp, to = s.driver() + kUp;
    EXPECT_GE(s.run.physics.sphereCastStatics(from, to, 0.3f), glm::distance(from, to) - 0.01f) << "no wall between";
    return;
  }
  ADD_FAILURE() << "no way of parking with the door to the wall";
}

// Level 1's opening runs the vehicle camera under its own cameras, with the ambulance parked: a
// player holding forward through it walks, and the ambulance is not "stuck".
TEST(VehicleRecovery, AParkedVehicleIsNotRecoveredWhileThePlayerIsOnFoot) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 1);
  ScriptedInput hands;
  run.input.addSource(hands);
  int recoveries = 0;
  run.world.trace().addListener([&](const TraceEvent& e) { recoveries += e.kind == "recover"; });
  ASSERT_TRUE(run.load());
  hands.setAxis("Vertical", 1);
  for (int n = 0; n < 60 * 20; ++n) {
    if (run.world.time().timeScale == 0) GameManager::Instance->manager->closeInstructionPanel();
    run.frame();
  }
  run.input.removeSource(hands);
  EXPECT_EQ(recoveries, 0);
}
