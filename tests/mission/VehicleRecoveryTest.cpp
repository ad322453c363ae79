// Getting a vehicle out of where it cannot drive out of, in the real level 2: by the Recover
// button, and by itself, with a line on the screen, once it has lain on its roof or pushed
// against a wall for long enough; never while it drives or stands.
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

struct Stuck {
  HeadlessMission run{gameContent(), GOLDEN_HOUR_ASSETS, 2};
  ScriptedInput hands;
  std::vector<std::string> recoveries;  // why, each time the vehicle was put back
  GameObject* car = nullptr;
  Vec3 start{0};

  Stuck() {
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
  ~Stuck() { run.input.removeSource(hands); }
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
  bool backAtTheStart() { return glm::distance(car->transform().position(), start) < 1.5f && car->transform().up().y > 0.95f; }
};

}  // namespace

TEST(VehicleRecovery, TheRecoverButtonPutsTheVehicleBackWhereThePlayerTookTheWheel) {
  Stuck s;
  s.place(s.start + Vec3(3, 0.5f, 0), eulerToQuat({0, 90, 0}));
  s.hands.tapButton("Recover");
  s.seconds(1);
  EXPECT_TRUE(s.backAtTheStart());
  EXPECT_EQ(s.recoveries, std::vector<std::string>{"start"});
  EXPECT_EQ(s.notice(), "") << "the player asked for it";
}

TEST(VehicleRecovery, AVehicleOnItsRoofIsPutBackByItselfWithALineOnTheScreen) {
  Stuck s;
  s.place(s.start + Vec3(0, 2, 0), eulerToQuat({0, 0, 180}));
  s.seconds(2);
  EXPECT_TRUE(s.recoveries.empty()) << "a moment on its roof is not yet stuck";
  s.seconds(1.5);
  EXPECT_TRUE(s.backAtTheStart());
  EXPECT_EQ(s.recoveries.size(), 1u);
  EXPECT_NE(s.notice().find("on its side"), std::string::npos) << s.notice();
}

TEST(VehicleRecovery, AVehiclePushingAtAWallItCannotLeaveIsPutBackAndOneThatDrivesOrStandsIsNot) {
  Stuck s;
  // Standing with no pedal, and driving about, are never stuck.
  s.seconds(8);
  s.hands.setAxis("Vertical", 0.6f);
  s.hands.setAxis("Horizontal", 0.3f);
  s.seconds(3);
  s.hands.releaseAll();
  EXPECT_TRUE(s.recoveries.empty());

  // Nose against the nearest building, throttle held.
  Physics& physics = s.run.physics;
  const Vec3 eye = s.start + kUp * 1.5f;
  RaycastHit nearest;
  nearest.distance = 1e9f;
  for (Vec3 way : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
    RaycastHit hit;
    if (physics.lineCast(eye, eye + way * 60.0f, &hit) && hit.distance < nearest.distance && std::abs(hit.normal.y) < 0.5f)
      nearest = hit;
  }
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
