// The ten levels as they ship: each loads in the mission scene with its routes, stops and staged
// scenes connected, and the openings and hand-offs move what they should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/LevelRoutes.h"
#include "mission/Manager.h"
#include "mission/PlayerScipt.h"
#include "mission/RouteLengths.h"
#include "levels/LevelMap.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

using namespace gh;

namespace {

// A route the mission drives, by its Manager field; its gates and their number come from the level
// file and the route table.
struct RouteUse {
  Manager::Route Manager::*route;
  const char* field;
};

struct LevelCase {
  int level;
  const char* file;
  std::vector<RouteUse> routes;
  std::vector<Ref<GameObject> Manager::*> stops;
  int handOffs;  // hand-off groups with a walking doctor and a camera of their own
};

const std::vector<LevelCase>& levels() {
  static const std::vector<LevelCase> table = {
      {1, "level01.level", {}, {}, 0},
      {2, "level02.level", {{&Manager::CheckpointSpawnLvl2, "CheckpointSpawnLvl2"}}, {}, 0},
      {3, "level03.level", {{&Manager::CheckpointSpawnLvl3, "CheckpointSpawnLvl3"}}, {}, 0},
      {4, "level04.level", {{&Manager::CheckpointSpawnLvl4, "CheckpointSpawnLvl4"}}, {}, 1},
      {5, "level05.level", {{&Manager::CheckpointSpawnLvl05, "CheckpointSpawnLvl05"}, {&Manager::CheckpointSpawnLvl5, "CheckpointSpawnLvl5"}},
       {&Manager::dogCheckP}, 1},
      {6, "level06.level", {{&Manager::CheckpointSpawnLvl6, "CheckpointSpawnLvl6"}}, {&Manager::drowningKidCheckpoint}, 1},
      {7, "level07.level", {{&Manager::CheckpointSpawnLvl7, "CheckpointSpawnLvl7"}}, {&Manager::medCheckpoint}, 1},
      {8, "level08.level", {{&Manager::CheckpointSpawnLvl08, "CheckpointSpawnLvl08"}, {&Manager::CheckpointSpawnLvl8, "CheckpointSpawnLvl8"}},
       {&Manager::hospitalCheckpoint}, 1},
      {9, "level09.level", {{&Manager::CheckpointSpawnLvl09, "CheckpointSpawnLvl09"}, {&Manager::CheckpointSpawnLvl9, "CheckpointSpawnLvl9"}},
       {&Manager::animalCheckpoint}, 1},
      {10, "level10.level", {{&Manager::CheckpointSpawnLvl10, "CheckpointSpawnLvl10"}, {&Manager::CheckpointSpawnLvl11, "CheckpointSpawnLvl11"}},
       {&Manager::patient1Checkpoint, &Manager::patient2Checkpoint}, 2},
  };
  return table;
}

bool hasComponent(const GameObject* o, std::string_view className) {
  if (!o) return false;
  for (const auto& c : o->components())
    if (c->className() == className) return true;
  return false;
}

// Plays frames until the simulated (scaled) clock reaches t.
void playUntil(HeadlessMission& run, double t) {
  while (run.world.time().time < t && run.world.time().unscaledTime < 600) run.frame();
}

}  // namespace

TEST(ShippedLevels, EachLoadsWithItsRoutesStopsAndHandOffsConnected) {
  for (const LevelCase& c : levels()) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const auto path = std::filesystem::path(GOLDEN_HOUR_ASSETS) / "levels" / c.file;
    auto expanded = mission::expandLevelFile(path, c.file);
    ASSERT_TRUE(expanded.ok()) << expanded.errors.front();
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, c.level);
    std::vector<std::string> console;
    run.world.console().addListener([&](const std::string& line) { console.push_back(line); });
    ASSERT_TRUE(run.load());
    run.frame();
    run.frame();
    GameManager& gm = *GameManager::Instance;
    Manager& m = *gm.manager;
    EXPECT_TRUE(gm.levels[size_t(c.level - 1)]->activeInHierarchy());
    // A mission builds its own level alone.
    for (size_t k = 0; k < gm.levels.size(); ++k) {
      if (int(k) == c.level - 1) continue;
      EXPECT_FALSE(gm.levels[k]) << "level " << k + 1 << " was built too";
    }
    // A level with a navigation mesh finds it baked with the assets, not at its start.
    for (const std::string& line : console) {
      if (!line.starts_with("navigation mesh of")) continue;
      EXPECT_NE(line.find("baked ahead of time"), std::string::npos) << line << "; run golden-hour --bake-navigation";
    }
    EXPECT_TRUE(gm.destinations[size_t(c.level - 1)]);
    for (const RouteUse& r : c.routes) {
      const Manager::Route& route = m.*r.route;
      ASSERT_EQ(route.size(), size_t(mission::routeLength(r.field))) << r.field;
      for (size_t k = 0; k < route.size(); ++k) {
        ASSERT_TRUE(route[k]) << "entry " << k;
        // Two entries in one place would make one pass count for both.
        if (k > 0) {
          EXPECT_GT(glm::distance(route[k]->transform().position(), route[k - 1]->transform().position()), 8.0f) << "entries " << k - 1 << " and " << k;
        }
      }
    }
    for (auto stop : c.stops) EXPECT_TRUE(m.*stop);
    // The hand-off groups: a doctor who walks and is posed, filmed by the group's own camera.
    const CutSceneMan& cut = *m.cutS->getComponent<CutSceneMan>();
    int handOffs = 0;
    for (size_t k = 3; k < cut.CutScene.size(); ++k) {
      GameObject* group = cut.CutScene[k].get();
      if (!group || !group->path().starts_with("Levels/Level" + std::to_string(c.level) + "/")) continue;
      GameObject* doctor = group->findChild("Doctor");
      ASSERT_TRUE(doctor) << group->path();
      EXPECT_TRUE(hasComponent(doctor, "TransformRigidBody") && hasComponent(doctor, "Animator")) << group->path();
      EXPECT_FALSE(group->getComponentsInChildren<Camera>(true).empty()) << group->path();
      ++handOffs;
    }
    EXPECT_EQ(handOffs, c.handOffs);
  }
}

// Level 5 opens on the dog trotting across Elm Street as the car comes; the fade catches both,
// and the dog, hit, falls where it stands.
TEST(ShippedLevels, LevelFiveOpeningStopsTheCarAndTheDogAndTheDogFalls) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 5);
  ASSERT_TRUE(run.load());
  run.frame();
  const CutSceneMan& cut = *GameManager::Instance->manager->cutS->getComponent<CutSceneMan>();
  GameObject& dog = *cut.dog;
  ASSERT_TRUE(cut.Car5);
  const Vec3 dogAtStart = dog.transform().position(), carAtStart = cut.Car5->transform().position();
  playUntil(run, 2.5);
  EXPECT_EQ(dog.getComponent<Animator>()->currentState(), "Walk");
  EXPECT_LT(dog.transform().position().x, dogAtStart.x - 4);                  // it trots west
  EXPECT_GT(cut.Car5->transform().position().z, carAtStart.z + 20);           // the car comes up the street
  // The car catches it in front of the camera, and the player sees it fall before the fade.
  playUntil(run, 4.5);
  EXPECT_EQ(dog.getComponent<Animator>()->currentState(), "Die");
  EXPECT_EQ(run.world.activeScene().findPath("FadeCanvas/Fade")->getComponent<Animator>()->currentState(), "Clear");
  playUntil(run, 5.2);  // the fade has begun
  const Vec3 dogStopped = dog.transform().position(), carStopped = cut.Car5->transform().position();
  playUntil(run, 8);
  EXPECT_EQ(dog.transform().position(), dogStopped);
  EXPECT_EQ(cut.Car5->transform().position(), carStopped);
  EXPECT_EQ(dog.getComponent<Animator>()->currentState(), "Die");
}

// Level 10: the girl falls in the square during the opening; once the driver is on foot she
// lies waiting by the road, a scene of its own.
TEST(ShippedLevels, LevelTenSwapsTheGirlScenesWhenTheDriverIsOnFoot) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 10);
  ASSERT_TRUE(run.load());
  run.frame();
  Manager& m = *GameManager::Instance->manager;
  const CutSceneMan& cut = *m.cutS->getComponent<CutSceneMan>();
  EXPECT_TRUE(cut.injuredGirl1Scene->activeInHierarchy());
  EXPECT_FALSE(cut.injuredGirl2Scene->activeInHierarchy());
  while (!m.player->activeSelf() && run.world.time().time < 20) run.frame();
  ASSERT_TRUE(m.player->activeSelf());
  EXPECT_FALSE(cut.injuredGirl1Scene->activeInHierarchy());
  EXPECT_TRUE(cut.injuredGirl2Scene->activeInHierarchy());
  EXPECT_TRUE(cut.injuredGirl2->activeInHierarchy());
}

// The route gate reaches as far across the road as the level check holds every gate's street to,
// and over the pavements on either side.
TEST(ShippedLevels, TheRouteGateSpansTheRoadTheLevelCheckAllows) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ASSERT_TRUE(run.load());
  run.frame();
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->manager && GameManager::Instance->manager->checkPoint);
  const BoxCollider* trigger = GameManager::Instance->manager->checkPoint->getComponent<BoxCollider>();
  ASSERT_TRUE(trigger && trigger->isTrigger);
  EXPECT_GE(trigger->size.x, level::kGateReach);
}

// Level 9's hand-off: the two lambs walk in with the vet and stand still once the scene's
// clean-up has run, to the end of the mission.
TEST(ShippedLevels, LevelNineCleanUpFreezesTheWalkingAnimals) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 9);
  ASSERT_TRUE(run.load());
  run.startAutopilot();
  run.frame();
  const CutSceneMan& cut = *GameManager::Instance->manager->cutS->getComponent<CutSceneMan>();
  GameObject& lamb3 = *cut.injuredDogs[3];
  GameObject& lamb4 = *cut.injuredDogs[4];
  while (!lamb3.activeInHierarchy() && !run.pilot->finished()) run.frame();
  ASSERT_TRUE(lamb3.activeInHierarchy()) << run.said.str();
  const Vec3 start3 = lamb3.transform().position();
  playUntil(run, run.world.time().time + 4.5);  // the clean-up runs 4 s into the hand-off
  const Vec3 frozen3 = lamb3.transform().position(), frozen4 = lamb4.transform().position();
  EXPECT_GT(frozen3.x, start3.x + 8);  // they walked in towards the door
  EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
  EXPECT_EQ(lamb3.transform().position(), frozen3);
  EXPECT_EQ(lamb4.transform().position(), frozen4);
  EXPECT_FALSE(lamb3.getComponent<Animator>()->enabled());
}

// Props that wait at a stop until the ambulance comes (level 6's child in the lake, level 10's
// man by the stalls) are there until the pick-up and gone after it.
TEST(ShippedLevels, PropsAtAStopLeaveWithTheAmbulance) {
  struct Case {
    int level;
    const char* prop;
    Ref<GameObject> Manager::*stop;
  };
  const Case cases[] = {{6, "Levels/Level6/DrowningChild", &Manager::drowningKidCheckpoint},
                        {10, "Levels/Level10/SecondPatient/Figure", &Manager::patient2Checkpoint}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, c.level);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    run.frame();
    Manager& m = *GameManager::Instance->manager;
    GameObject* prop = run.world.activeScene().findPath(c.prop);
    ASSERT_TRUE(prop);
    while (!run.pilot->finished() && !(m.*c.stop)->activeInHierarchy()) run.frame();
    ASSERT_TRUE(prop->activeInHierarchy()) << "when the stop is shown";
    EXPECT_EQ(run.playToEnd(), 0) << run.said.str();
    EXPECT_FALSE(prop->activeInHierarchy());
  }
}
