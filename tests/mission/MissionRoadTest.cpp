// The road of one career mission, played headless by the autopilot on the real mission scene:
// level 2 from the level map's choice to the next-level button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/HeadlessMission.h"
#include "mission/PlayerScipt.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "cameras/VehicleCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace gh;

using ::testing::HasSubstr;
using ::testing::Not;

TEST(MissionRoad, LevelTwoFromTheInstructionPanelToTheNextLevelButton) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  run.store.set(keys::SavedLevel, 1);
  run.store.set(keys::TotalMoney, 50);
  ASSERT_TRUE(run.load());
  run.startAutopilot();

  double panelAt = -1, arrivedAt = -1, stretcherAt = -1, successAt = -1;
  int gatesAtDestination = -1;
  float dragOnArrival = -1;
  int passes = 0;
  Vec3 lastGate{0};
  std::vector<std::string> nextStopSeen;
  while (!run.pilot->finished() && run.world.time().unscaledTime < 120) {
    run.frame();
    GameManager& gm = *GameManager::Instance;
    Manager& m = *gm.manager;
    GameObject& car = *m.Cars[0];
    const double t = run.world.time().time;
    if (panelAt < 0 && m.instructionPanels[1]->activeInHierarchy()) {
      panelAt = t;
      EXPECT_EQ(run.world.time().timeScale, 0);
    }
    if (m.checkPoint->activeInHierarchy() && m.checkPoint->transform().position() != lastGate) {
      if (t > 0.1) ++passes;
      lastGate = m.checkPoint->transform().position();
    }
    if (gatesAtDestination < 0 && gm.destinations[1]->activeInHierarchy()) gatesAtDestination = passes + 1;
    if (arrivedAt < 0 && car.getComponent<PlayerScipt>()->successCount == 2) {
      arrivedAt = t;
      dragOnArrival = car.getComponent<RigidBody>()->drag;
    }
    GameObject* stretcher = car.getComponent<PlayerScipt>()->cutS->getComponent<CutSceneMan>()->CutScene[1].get();
    if (stretcherAt < 0 && stretcher->activeInHierarchy()) stretcherAt = t;
    if (successAt < 0 && gm.SuccessPanel->activeInHierarchy()) successAt = t;
    if (const GameObject* readout = run.world.activeScene().findPath("VehicleCanvas/NextStop/Distance");
        readout && readout->activeInHierarchy())
      nextStopSeen.push_back(readout->getComponent<Text>()->text);
  }
  ASSERT_EQ(run.pilot->finished(), 0) << run.said.str();
  EXPECT_NEAR(panelAt, 2, 0.02);
  EXPECT_EQ(gatesAtDestination, 6);
  EXPECT_EQ(dragOnArrival, 5);
  EXPECT_NEAR(stretcherAt - arrivedAt, 2, 0.02);
  EXPECT_NEAR(successAt - arrivedAt, 8, 0.02);
  EXPECT_EQ(run.store.get(keys::TotalMoney), 350);
  EXPECT_EQ(run.store.get(keys::SavedLevel), 2);
  EXPECT_THAT(run.said.str(), HasSubstr("gate 6 at"));
  EXPECT_THAT(run.said.str(), ::testing::EndsWith(" s\n"));
  EXPECT_THAT(run.said.str(), HasSubstr("success at"));
  auto shown = [&](const char* line) {
    return run.world.activeScene().findPath(std::string("Screens/SuccessPanel/Card/") + line)->getComponent<Text>()->text;
  };
  EXPECT_EQ(shown("CoinsEarned"), "Coins earned  +0") << "the coins earned count up from nothing";
  for (int i = 0; i < 60; ++i) run.frame();
  EXPECT_EQ(shown("CoinsEarned"), "Coins earned  +300");
  EXPECT_EQ(shown("Balance"), "Balance  350");
  EXPECT_THAT(shown("TimeTaken"), ::testing::MatchesRegex("Time  0:[0-5][0-9]\\.[0-9]"));
  EXPECT_THAT(nextStopSeen, ::testing::Contains(::testing::MatchesRegex("Gate [0-9]+ m"))) << "the way to the next gate";
  EXPECT_THAT(nextStopSeen, ::testing::Contains(::testing::MatchesRegex("Hospital [0-9]+ m"))) << "the last leg, to the door";

  // The next-level button leads to the level map.
  ASSERT_TRUE(Button::pressAt(run.world, "Screens/SuccessPanel/Card/NextLevel"));
  run.frame();
  EXPECT_EQ(run.scenes.currentScene(), "LevelSelector");
}

TEST(MissionRoad, TheAutopilotCompletesLevelThreeWithEveryVehicle) {
  for (int vehicle = 0; vehicle < 5; ++vehicle) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 3, vehicle);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    EXPECT_EQ(run.store.get(keys::SavedLevel), 3);
    // The ambulance's run earns silver; the showroom's faster vehicles may take gold.
    if (vehicle == 0) {
      EXPECT_THAT(run.said.str(), HasSubstr(" s, Silver medal, new best\n"));
    }
  }
}

// The other levels' districts are still markers on flat ground, but their missions run whole:
// the opening cutscene, the walk to the vehicle, every route, pick-up, turn and hand-off.
TEST(MissionRoad, TheMissionsOfLevelsFourToTenRunFromTheirOpeningToTheirSuccess) {
  const std::pair<int, int> gatesByLevel[] = {{4, 7}, {5, 6}, {6, 11}, {7, 5}, {8, 12}, {9, 9}, {10, 10}};
  for (const auto& [level, gates] : gatesByLevel) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    const std::string said = run.said.str();
    EXPECT_THAT(said, HasSubstr("on foot at"));
    EXPECT_THAT(said, HasSubstr("gate " + std::to_string(gates) + " at"));
    EXPECT_THAT(said, Not(HasSubstr("gate " + std::to_string(gates + 1) + " at")));
    EXPECT_EQ(run.store.get(keys::SavedLevel), level);
    // The level's medal times leave gold to a better line than the autopilot's.
    EXPECT_THAT(said, HasSubstr(" s, Silver medal, new best\n"));
  }
}

// Getting out on the way is never a dead end: the driver walks back to the door, gets in and
// finishes the mission.
TEST(MissionRoad, ADriverWhoGetsOutOnTheWayGetsBackInAndFinishes) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  ScriptedInput hand;
  run.input.addSource(hand);
  while (run.said.str().find("gate 1 at") == std::string::npos && run.world.time().unscaledTime < 60) run.frame();
  GameManager& gm = *GameManager::Instance;
  gm.vehicle()->getComponent<RigidBody>()->setVelocity(Vec3(0));
  hand.tapKey(Key::F);
  run.frame();
  ASSERT_TRUE(gm.player->activeInHierarchy()) << "on foot";
  EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
  EXPECT_THAT(run.said.str(), HasSubstr("on foot at"));
  run.input.removeSource(hand);
}

namespace {

// How close the chase camera stands to a wall: the shortest of rays cast from it in 26
// directions, or 0 when a wall stands between it and the vehicle (it is inside or behind one).
bool partOfTheVehicle(const RaycastHit& hit) {
  for (const GameObject* o = hit.object.get(); o; o = o->parent())
    if (o == GameManager::Instance->vehicle()) return true;
  return false;
}

float cameraClearance(HeadlessMission& run, float reach) {
  GameManager& gm = *GameManager::Instance;
  const VehicleCamera& chase = *gm.vehicleCam->getComponent<VehicleCamera>();
  const Vec3 eye = gm.vehicleCam->transform().position();
  const Vec3 aim = gm.vehicle()->transform().position() + Vec3(0, chase.lookHeight, 0);
  // Both ways: a ray that starts inside a wall does not see it. The way back sees the vehicle's
  // own body, so it looks for fixed colliders only.
  if (run.physics.lineCast(aim, eye) || run.physics.sphereCastStatics(eye, aim, 0.01f) < glm::distance(eye, aim) - 0.01f)
    return 0;
  float nearest = reach;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      for (int z = -1; z <= 1; ++z) {
        if (!x && !y && !z) continue;
        RaycastHit hit;
        if (run.physics.raycast(eye, Vec3(x, y, z), reach, &hit) && !partOfTheVehicle(hit))
          nearest = std::min(nearest, hit.distance);
      }
  return nearest;
}

// How much of the chase camera's view the vehicle itself covers on a screen of that shape: the
// share of rays through an even grid over the view that meet the vehicle first.
float vehicleShareOfTheView(HeadlessMission& run, float aspect) {
  const GameObject& eye = *GameManager::Instance->vehicleCam;
  const Camera& camera = *eye.getComponent<Camera>();
  const Mat4 unproject = glm::inverse(camera.projection(aspect) * camera.view());
  constexpr int kGrid = 24;
  int hits = 0;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const float x = (float(i) + 0.5f) / kGrid * 2 - 1, y = (float(j) + 0.5f) / kGrid * 2 - 1;
      const Vec4 nearPoint = unproject * Vec4(x, y, -1, 1), farPoint = unproject * Vec4(x, y, 1, 1);
      const Vec3 from = Vec3(nearPoint) / nearPoint.w, to = Vec3(farPoint) / farPoint.w;
      RaycastHit hit;
      hits += run.physics.raycast(from, glm::normalize(to - from), 200, &hit) && partOfTheVehicle(hit);
    }
  return float(hits) / (kGrid * kGrid);
}

}  // namespace

// The chase camera shows the road from the first frame: at level 2's start the vehicle stands
// with a building close behind it, and the camera, pulled in, rises and looks down the road
// rather than leaving the roof across the lower half of the view; on a phone held upright the
// view widens. Along the whole route the vehicle takes up no more of the view than that.
TEST(MissionRoad, TheVehicleNeverFillsTheChaseViewFromTheFirstFrame) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  float landscape = 0, portrait = 0, opening = 0;
  for (int n = 0; !run.pilot->finished() && run.world.time().unscaledTime < 120; ++n) {
    run.frame();
    if (n % 6 || !GameManager::Instance->vehicleCam->activeInHierarchy()) continue;
    const float wide = vehicleShareOfTheView(run, 1280.0f / 720);
    landscape = std::max(landscape, wide);
    portrait = std::max(portrait, vehicleShareOfTheView(run, 1080.0f / 2400));
    if (run.world.time().unscaledTime < 3) opening = std::max(opening, wide);
  }
  ASSERT_EQ(run.pilot->finished(), 0) << run.said.str();
  EXPECT_LT(opening, 0.12f) << "the opening and its instruction panel";
  EXPECT_LT(landscape, 0.12f) << "1280x720";
  EXPECT_LT(portrait, 0.25f) << "1080x2400";
}

// Arriving at level 3's stop, the hospital stands off to the side of a street that ends in a
// wall of houses: as the vehicle brakes onto the pad the camera turns to the hospital, while the
// hand-off's fade is still light enough to see it.
TEST(MissionRoad, ArrivingAtLevelThreeTheCameraTurnsToTheHospitalBeforeTheFade) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 3);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  Scene& scene = run.world.activeScene();
  const GameObject& hospital = *scene.findPath("Levels/Level3/Hospital/Wing1");
  const GameObject& pad = *scene.findPath("Levels/Level3/Destination");
  const Image& black = *scene.findPath("FadeCanvas/Fade")->getComponent<Image>();
  float nearest = 180;  // degrees between the view and the way to the hospital
  while (!run.pilot->finished() && run.world.time().unscaledTime < 120) {
    run.frame();
    const GameObject& eye = *GameManager::Instance->vehicleCam;
    const GameObject& car = *GameManager::Instance->vehicle();
    if (!eye.activeInHierarchy() || black.color.w > 0.5f || glm::distance(car.transform().position(), pad.transform().position()) > 15)
      continue;
    const Vec3 look = eye.transform().forward(), way = hospital.transform().position() - eye.transform().position();
    nearest = std::min(nearest, glm::degrees(std::acos(glm::dot(glm::normalize(Vec2(look.x, look.z)), glm::normalize(Vec2(way.x, way.z))))));
  }
  ASSERT_EQ(run.pilot->finished(), 0) << run.said.str();
  EXPECT_LT(nearest, 35) << "degrees off the centre of a view that reaches some 45 either side (1280x720)";
}

// The chase camera keeps out of walls: along the whole of level 3, and while the vehicle is
// pinned nose first against a building and backs away from it.
TEST(MissionRoad, TheChaseCameraNeverComesCloserToAWallThanItsRadius) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 3);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  float nearest = 99;
  auto watch = [&] {
    GameManager* gm = GameManager::Instance;
    if (!gm->vehicleCam->activeInHierarchy() || run.world.time().timeScale == 0) return;
    const float radius = gm->vehicleCam->getComponent<VehicleCamera>()->radius;
    nearest = std::min(nearest, cameraClearance(run, radius * 2));
  };
  while (!run.pilot->finished() && run.world.time().unscaledTime < 200) {
    run.frame();
    watch();
  }
  EXPECT_EQ(run.pilot->finished(), 0) << run.said.str();
  const float radius = GameManager::Instance->vehicleCam->getComponent<VehicleCamera>()->radius;
  EXPECT_GE(nearest, radius * 0.99f) << "on the route";

  HeadlessMission pinned(gameContent(), GOLDEN_HOUR_ASSETS, 3);
  ASSERT_TRUE(pinned.load());
  ScriptedInput hands;
  pinned.input.addSource(hands);
  while (pinned.world.time().timeScale != 0) pinned.frame();
  GameManager::Instance->manager->closeInstructionPanel();
  nearest = 99;
  const std::pair<float, float> drives[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};  // throttle, steering
  for (auto [throttle, steer] : drives) {
    hands.setAxis("Vertical", throttle);
    hands.setAxis("Horizontal", steer);
    for (int i = 0; i < 60 * 5; ++i) {
      pinned.frame();
      const float r = GameManager::Instance->vehicleCam->getComponent<VehicleCamera>()->radius;
      nearest = std::min(nearest, cameraClearance(pinned, r * 2) / r);
    }
  }
  EXPECT_GE(nearest, 0.99f) << "pinned and backing off, in radii";
  pinned.input.removeSource(hands);
}

// A vehicle driven into a wall and turned over goes back on its wheels at the last gate it
// passed, under a fade, and the mission goes on from there.
TEST(MissionRoad, AWreckedVehicleIsRecoveredUprightAtTheLastGateItPassed) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ASSERT_TRUE(run.load());
  std::vector<std::string> fades;
  run.world.trace().addListener([&](const TraceEvent& e) {
    if (e.kind == "trigger" && e.detail == "FadeOut") fades.push_back(e.path);
  });
  run.startAutopilot();
  while (run.said.str().find("gate 2 at") == std::string::npos && run.world.time().unscaledTime < 60) run.frame();
  run.pilot.reset();
  GameObject& car = *GameManager::Instance->vehicle();
  const Vec3 passed = run.world.activeScene().findPath("Levels/Level2/Route/Gate2")->transform().position();

  ScriptedInput hands;
  run.input.addSource(hands);
  hands.setAxis("Vertical", 1);
  hands.setAxis("Horizontal", 1);
  for (int i = 0; i < 60 * 5; ++i) run.frame();
  hands.releaseAll();
  ASSERT_FALSE(GameManager::Instance->FailPanel->activeInHierarchy()) << "pinned, not lost";
  car.transform().setPosition(car.transform().position() + Vec3(0, 3, 0));
  car.transform().setEulerAngles({0, 30, 180});  // dropped on its roof
  for (int i = 0; i < 90; ++i) run.frame();
  ASSERT_LT(car.transform().up().y, 0);
  ASSERT_FALSE(GameManager::Instance->FailPanel->activeInHierarchy());

  hands.tapButton("Recover");
  for (int i = 0; i < 90; ++i) run.frame();
  EXPECT_EQ(fades.size(), 1u);
  const Vec3 at = car.transform().position();
  EXPECT_LT(glm::length(Vec2(at.x - passed.x, at.z - passed.z)), 1.0f);
  EXPECT_GT(car.transform().up().y, 0.99f) << "upright";
  EXPECT_LT(glm::length(car.getComponent<RigidBody>()->velocity()), 0.5f);
  run.input.removeSource(hands);

  run.startAutopilot();
  EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
}

// An instruction panel stops the game's clock; a fade still under way when it opens (the
// openings' fades clear just as the driver is on foot) must clear all the same, not veil it.
TEST(MissionRoad, NoInstructionPanelOpensUnderAVeil) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 60) run.frame();
    ASSERT_EQ(run.world.time().timeScale, 0) << "an instruction panel opened";
    for (int f = 0; f < 4 * 60; ++f) run.frame();
    const GameObject* fade = run.world.activeScene().findPath("FadeCanvas/Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getComponent<Image>()->color.w, 0);
  }
}
