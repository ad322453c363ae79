// Level 1 on the real mission scene: the opening crash and its timeline, and the walk from the
// crash to the hospital's door under the autopilot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "GameComponents.h"
#include "mission/CrashImpact.h"
#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "mission/Patrol.h"
#include "cameras/RPGCamera.h"
#include "character/WheelRotator.h"
#include "engine/render/Minimap.h"
#include "engine/ui/MapFrame.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/Text.h"

using namespace gh;

using ::testing::HasSubstr;

namespace {

// When each traced event first happened, in scaled and in unscaled seconds.
struct Timeline {
  struct At {
    double scaled = -1, unscaled = -1;
  };
  std::map<std::string, At> first;
  void attach(World& world) {
    world.trace().addListener([this, &world](const TraceEvent& e) {
      const std::string key = e.kind + " " + e.path + (e.detail.empty() ? "" : " " + e.detail);
      if (!first.count(key)) first[key] = {world.time().time, world.time().unscaledTime};
    });
  }
  At of(const std::string& key) const {
    auto it = first.find(key);
    return it == first.end() ? At{} : it->second;
  }
};

struct LevelOne {
  HeadlessMission run{gameContent(), GOLDEN_HOUR_ASSETS, 1};
  Timeline timeline;
  LevelOne() {
    timeline.attach(run.world);
    EXPECT_TRUE(run.load());
  }
  GameObject& object(const std::string& path) { return *run.world.activeScene().findPath(path); }
  CutSceneMan& director() { return *object("Director").getComponent<CutSceneMan>(); }
  GameObject& car(int n) { return object("Levels/Level1/Opening/Car" + std::to_string(n)); }
  // Frames until the crash starts; false if it never does.
  bool playToTheCrash() {
    for (int i = 0; i < 60 * 20; ++i) {
      run.frame();
      if (director().animCount == 2) return true;
    }
    return false;
  }
  void play(double seconds) {
    for (int n = int(seconds * 60 + 0.5); n > 0; --n) run.frame();
  }
};

TEST(LevelOne, TheCrashPlaysItsTimelineOnceAndAPauseLengthensIt) {
  LevelOne l;
  ASSERT_TRUE(l.playToTheCrash()) << "Car2 never arrived at the crossing";
  const double crash = l.timeline.of("routine Director manageEnvironment start").scaled;
  EXPECT_GT(crash, 1) << "the cars drive a while first";
  // The hit is seen and heard first; Car2 skids to rest and its arrival starts the routine.
  const double hit = l.timeline.of("impact Levels/Level1/Opening/Car1 Levels/Level1/Opening/Car2").scaled;
  EXPECT_GT(hit, 1);
  EXPECT_GT(crash - hit, 0.6) << "the fade waits until the hit has been seen";
  EXPECT_EQ(l.timeline.of("sound Levels/Level1/Opening/Car1 crash").scaled, hit);
  EXPECT_EQ(l.timeline.of("sound GameManager accident").scaled, crash);
  EXPECT_EQ(l.timeline.of("trigger FadeCanvas/Fade FadeOut").scaled, crash);
  // A car whose agent is already off when the cars are stopped gets it back: it is switched over.
  l.car(1).getComponent<NavMeshAgent>()->setEnabled(false);

  l.play(2.1);
  EXPECT_NEAR(l.timeline.of("activate Levels/Level1/HospitalCam").scaled, crash + 2, 1e-6);
  EXPECT_NEAR(l.timeline.of("deactivate Levels/Level1/CrashCam").scaled, crash + 2, 1e-6);
  EXPECT_TRUE(l.car(1).getComponent<NavMeshAgent>()->enabled());
  EXPECT_FALSE(l.car(2).getComponent<NavMeshAgent>()->enabled());
  for (int n : {1, 2}) {
    EXPECT_FALSE(l.car(n).getComponent<Patrol>()->enabled());
    EXPECT_EQ(l.car(n).getComponent<RigidBody>()->constraints(), RigidBody::FreezeAll);
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
      EXPECT_FALSE(l.car(n).findChild(std::string("Shell/") + wheel)->getComponent<WheelRotator>()->enabled()) << wheel;
  }

  // A second of pause during the hospital shot: the shot still lasts five seconds of game time.
  GameManager::Instance->pauseGame();
  l.play(1);
  GameManager::Instance->resumeGame();
  l.play(5);
  const auto shotEnd = l.timeline.of("deactivate Levels/Level1/HospitalCam");
  EXPECT_NEAR(shotEnd.scaled, crash + 7, 1e-6);
  EXPECT_NEAR(shotEnd.unscaled - l.timeline.of("activate Levels/Level1/HospitalCam").unscaled, 6, 0.02);
  EXPECT_NEAR(l.timeline.of("deactivate Levels/Level1/Opening/Doctor").scaled, crash + 7, 1e-6);
  EXPECT_NEAR(l.timeline.of("activate Player").scaled, crash + 7, 1e-6);
  EXPECT_NEAR(l.timeline.of("activate BtnCanvas").scaled, crash + 7, 1e-6);
  // The driver stands at spawn point 0.
  const Vec3 start = l.object("Levels/Level1/DriverStart").transform().position();
  EXPECT_LT(glm::distance(l.object("Player/Character").transform().position(), start), 0.5f);

  l.play(2.5);
  EXPECT_NEAR(l.timeline.of("activate Instructions/Instruction1").scaled, crash + 9, 1e-6);
  EXPECT_EQ(l.director().animCount, 2) << "the crash starts once";
}

// The share of a 16:9 picture that the screen rectangle around both cars takes, seen by camera.
float shareOfPicture(const Camera& camera, const std::vector<const GameObject*>& cars) {
  const Mat4 viewProjection = camera.projection(16.0f / 9) * camera.view();
  Vec2 low(1e9f), high(-1e9f);
  for (const GameObject* car : cars)
    for (float x : {-0.9f, 0.9f})
      for (float y : {0.0f, 1.5f})
        for (float z : {-2.1f, 2.1f}) {
          const Vec4 clip = viewProjection * Vec4(car->transform().transformPoint({x, y, z}), 1);
          const Vec2 at = glm::clamp(Vec2(clip) / clip.w, Vec2(-1), Vec2(1));
          low = glm::min(low, at), high = glm::max(high, at);
        }
  return (high.x - low.x) * (high.y - low.y) / 4;
}

// The hit as the crash camera sees it: near enough that the two cars fill about a quarter of the
// picture, the struck car shoved and turned, the other bounced back, pieces in the air.
TEST(LevelOne, TheCrashIsACollisionFilmedUpClose) {
  LevelOne l;
  RenderWorld cameras(l.run.world);
  const CrashImpact* hit = l.car(1).getComponent<CrashImpact>();
  for (int i = 0; i < 60 * 8 && !hit->hit(); ++i) l.run.frame();
  ASSERT_TRUE(hit->hit());
  const Camera* eyes = cameras.activeCamera();
  ASSERT_NE(eyes, nullptr);
  EXPECT_EQ(eyes->gameObject().name(), "CrashCam");
  const float share = shareOfPicture(*eyes, {l.car(1).findChild("Shell"), l.car(2).findChild("Shell")});
  std::printf("[ crash ] the cars take %.0f%% of the picture at the hit\n", share * 100);
  EXPECT_GT(share, 0.2f);
  EXPECT_LT(share, 0.6f) << "both cars whole in the picture";

  l.play(0.3);
  const Transform& struck = l.car(2).findChild("Shell")->transform();
  EXPECT_GT(glm::length(struck.localPosition()), 0.5f) << "shoved";
  EXPECT_GT(std::abs(struck.localEulerAngles().y), 5.0f) << "turned";
  EXPECT_LT(l.car(1).findChild("Shell")->transform().localPosition().z, -0.5f) << "bounced back";
  int flying = 0;
  for (const auto& piece : l.object("Levels/Level1/Opening/Debris").children()) flying += piece->transform().position().y > -1.5f;
  EXPECT_GT(flying, 5) << "debris in the air";
  EXPECT_TRUE(l.object("Levels/Level1/Opening/Car1/Shell/Steam").activeInHierarchy());
}

TEST(LevelOne, TheAutopilotWalksFromTheCrashToTheHospitalDoorWithEveryVehicle) {
  for (int vehicle = 0; vehicle < 5; ++vehicle) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 1, vehicle);
    Timeline timeline;
    timeline.attach(run.world);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    const std::string said = run.said.str();
    for (const char* milestone : {"crash at", "on foot at", "arrived on foot at", "success at"})
      EXPECT_THAT(said, HasSubstr(milestone));
    EXPECT_EQ(run.store.get(keys::SavedLevel), 1);
    // At the door the closing shot cuts in, and the success panel follows 3.5 s later.
    const double door = timeline.of("activate Levels/Level1/ClosingCam").scaled;
    EXPECT_GT(door, 0);
    EXPECT_NEAR(timeline.of("activate Screens/SuccessPanel").scaled, door + 3.5, 1e-6);
    // The still shot at the door is no screen to play: the controls went with the cut, and the
    // line that told the arrival is not left over the panel's buttons.
    EXPECT_FALSE(run.world.activeScene().findPath("Player/FootCanvas")->activeSelf());
    const GameObject* notice = run.world.persistentScene().findPath(ScreenNotice::kPath);
    ASSERT_NE(notice, nullptr) << "the arrival was told";
    EXPECT_FALSE(notice->activeSelf());
    // No patient was carried: the driver has fetched help.
    EXPECT_EQ(run.world.activeScene().findPath("Screens/SuccessPanel/Card/Title")->getComponent<Text>()->text,
              "Help is on its way!");
  }
}

TEST(LevelOne, TheMinimapFollowsTheWalkerAndTheCameraStartsBehindTheDriver) {
  LevelOne l;
  l.run.startAutopilot();
  GameObject& walker = l.object("Player/Character");
  MiniMap& map = *l.object("MiniMap").getComponent<MiniMap>();
  while (!l.object("Player").activeSelf() && l.run.world.time().unscaledTime < 30) l.run.frame();
  l.run.frame();
  ASSERT_EQ(map.target.get(), &walker) << "the minimap follows the driver once on foot";
  const float walkerYaw = walker.transform().eulerAngles().y;
  EXPECT_NEAR(l.object("Player/PlayerCam").getComponent<RPGCamera>()->x, walkerYaw, 0.01f);
  const Vec3 from = mapFrameOf(map).centre;
  l.play(12);  // the instruction panel, then a walk
  EXPECT_GT(glm::distance(mapFrameOf(map).centre, from), 10) << "the map's view moves with the walker";
  EXPECT_LT(glm::distance(mapFrameOf(map).centre, walker.transform().position()), 0.01f);
}

// The walker's camera stops short of a building rather than pass into it (a screen of one wall's
// colour, the walker gone): every block is a wall to it, all the way to the door.
TEST(LevelOne, TheWalkersCameraNeverSeesThroughABuilding) {
  LevelOne l;
  l.run.startAutopilot();
  const GameObject& cam = l.object("Player/PlayerCam");
  const RPGCamera& orbit = *cam.getComponent<RPGCamera>();
  const GameObject& walker = l.object("Player/Character");
  int watched = 0;
  while (!l.run.pilot->finished() && l.run.world.time().unscaledTime < 90) {
    l.run.frame();
    // From a moment after the walk begins: the frame the driver is put down, the camera still
    // stands where it was.
    if (!cam.activeInHierarchy() || l.run.world.time().timeScale == 0 || ++watched < 30) continue;
    const Vec3 look = walker.transform().position() - Vec3(orbit.targetSide, -orbit.targetHeight, 0);
    RaycastHit hit;
    if (l.run.physics.lineCast(look, cam.transform().position(), &hit) && hit.object.get()) {
      ASSERT_EQ(hit.object.get()->path().find("/Blocks/"), std::string::npos)
          << hit.object.get()->path() << " (tag " << hit.tag << ") between the walker and the camera at "
          << l.run.world.time().unscaledTime << " s, " << glm::distance(hit.point, cam.transform().position()) << " m before it";
    }
  }
  EXPECT_GT(watched, 300);
  EXPECT_EQ(l.run.pilot->finished(), 0) << l.run.said.str();
}

}  // namespace

TEST(LevelOne, AnAutopilotOutOfTimeSaysWhereItWasGoing) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 1);
  ASSERT_TRUE(run.load());
  run.pilot = std::make_unique<Autopilot>(run.world, run.input, run.said, 20);
  EXPECT_EQ(run.playToEnd(), 1);
  EXPECT_THAT(run.said.str(), HasSubstr("still on the way to Levels/Level1/Destination at 20.00 s\nfail (time limit) at"));
}
