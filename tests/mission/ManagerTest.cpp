// The level set-up: what each level's opening switches and where it puts things.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/MissionFixture.h"

using namespace gh;
using namespace gh::test;

// Each test builds a MissionFixture for one level, whose constructor loads the scene and runs a
// single frame, then compares the set-up's switches and positions with the scene's own spawn
// points and markers. Timed openings are checked by stopping just short of the expected moment and
// again just past it. Panels stop scaled time, so a test closes them through Manager before it
// looks at the controls.
TEST(Manager, LevelsTwoAndThreeStartAtTheWheelAndOpenTheirPanelTwoSecondsLater) {
  for (int level : {2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    MissionFixture f(level, 1);
    const std::string route = level == 2 ? "CheckpointSpawnLvl2" : "CheckpointSpawnLvl3";
    EXPECT_TRUE(f.car().activeInHierarchy());
    EXPECT_EQ(f.car().name(), "Car1");
    EXPECT_EQ(f.car().transform().position(), f.object("Spawns/S" + std::to_string(level)).transform().position());
    EXPECT_NEAR(f.car().transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(f.gate().activeInHierarchy());
    EXPECT_EQ(f.gate().transform().position(), f.marker(route, 0));
    // Level 2's gate keeps its own rotation; level 3's takes the marker's (0 for marker 0).
    EXPECT_NEAR(f.gate().transform().eulerAngles().y, level == 2 ? 45 : 0, 1e-3);
    EXPECT_FALSE(f.destination(level - 1).activeSelf());
    EXPECT_FALSE(f.car().getComponent<MinimapMarker>()->enabled());
    // A pause in the first two seconds delays the panel by its length.
    f.run(1);
    // The three seconds run here are unscaled, so they add nothing to the panel's delay. The runs
    // of 1 s and 0.95 s make 60 + 57 = 117 unpaused frames, just under 2 s, and the next 6 frames
    // cross it.
    f.game().pauseGame();
    f.run(3);
    f.game().resumeGame();
    f.run(0.95);
    EXPECT_FALSE(f.active("UI/Instruction" + std::to_string(level)));
    f.run(0.1);
    EXPECT_TRUE(f.active("UI/Instruction" + std::to_string(level)));
    EXPECT_EQ(f.world.time().timeScale, 0);
    EXPECT_FALSE(f.active("UI/VehicleCanvas"));
    f.manager().closeInstructionPanel();
    EXPECT_EQ(f.world.time().timeScale, 1);
    EXPECT_TRUE(f.active("UI/VehicleCanvas"));
  }
}

TEST(Manager, LevelTenSwitchesItsStopsOffUntilTheStoryNeedsThem) {
  MissionFixture f(10);
  Manager& m = f.manager();
  // Apart from the car's entry point, these objects have their own switch on in the scene text, so
  // a false here is the set-up's doing. Reading activeSelf keeps an inactive parent level from
  // passing the check by itself.
  EXPECT_FALSE(f.destination(9).activeSelf());
  EXPECT_FALSE(f.destination(10).activeSelf());
  EXPECT_FALSE(m.patient1Checkpoint->activeSelf());
  EXPECT_FALSE(m.patient2Checkpoint->activeSelf());
  EXPECT_FALSE(m.patient2->activeSelf());
  EXPECT_TRUE(m.carEnterCheckP->activeSelf());
  EXPECT_EQ(f.gate().transform().position(), f.marker("CheckpointSpawnLvl10", 0));
}

TEST(Manager, OpeningsOfLevelsFourToTenEndWithTheDriverOnFootAndThePanelOpen) {
  struct Case {
    int level;
    double fade;   // seconds after set-up
    int spawn;     // character spawn point
  };
  const Case cases[] = {{4, 3.5, 1}, {5, 5, 2}, {6, 12, 3}, {7, 4, 4}, {8, 4, 5}, {9, 8, 6}, {10, 4, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MissionFixture f(c.level);
    // Drops any trigger fired in the constructor's first frame, so that the list holds just what
    // the opening fires.
    f.fades().clear();
    // For level 4 this runs 207 frames, 3.45 s, and the next run adds 6, so the fade has to fall
    // within a tenth of a second around 3.5 s.
    f.run(c.fade - 0.05);
    EXPECT_TRUE(f.fades().empty());
    f.run(0.1);
    ASSERT_FALSE(f.fades().empty());
    EXPECT_EQ(f.fades().front(), "FadeOut");
    f.run(2);
    EXPECT_TRUE(f.active("Player"));
    EXPECT_EQ(f.object("Player/Character").transform().position(),
              f.object("CharacterSpawns/C" + std::to_string(c.spawn)).transform().position());
    EXPECT_FALSE(f.active("UI/FootCanvas"));
    EXPECT_EQ(f.world.time().timeScale, 1);
    // The clock still ran about 2 s after the fade, so the panel has to open within this further
    // second.
    f.run(1);
    EXPECT_TRUE(f.active("UI/Instruction" + std::to_string(c.level)));
    EXPECT_EQ(f.world.time().timeScale, 0);
    // Closing the panel on foot shows the on-foot controls, never the driving ones.
    f.manager().closeInstructionPanel();
    EXPECT_TRUE(f.active("UI/FootCanvas"));
    EXPECT_FALSE(f.active("UI/VehicleCanvas"));
  }
}
