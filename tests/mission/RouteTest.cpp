// The route of gates: where the gate goes at each pass, what each route's end shows, the special
// checkpoints some gates reveal and the switch to a second route.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/MissionFixture.h"

using namespace gh;
using namespace gh::test;

namespace {
// Passes the gate n times and checks that it moved to markers 1..n of route.
void walk(MissionFixture& f, const std::string& route, int from, int passes) {
  for (int k = from + 1; k <= from + passes; ++k) {
    f.passGate();
    ASSERT_EQ(f.gate().transform().position(), f.marker(route, k)) << route << " pass to marker " << k;
  }
}
}  // namespace

TEST(Route, EveryLevelWalksItsRoutesToTheirEnds) {
  struct Leg {
    const char* route;
    int gates;            // passes, including the one that ends the route
    const char* shows;    // what the route's end switches on
  };
  struct Case {
    int level;
    std::vector<Leg> legs;  // a second leg starts once its pick-up has run
  };
  const Case cases[] = {
      {2, {{"CheckpointSpawnLvl2", 6, "Levels/L2/Dest1"}}},
      {3, {{"CheckpointSpawnLvl3", 6, "Levels/L3/Dest2"}}},
      {4, {{"CheckpointSpawnLvl4", 7, "Levels/L4/Dest3"}}},
      {5, {{"CheckpointSpawnLvl05", 3, "Specials/Dog"}, {"CheckpointSpawnLvl5", 3, "Levels/L5/Dest4"}}},
      {6, {{"CheckpointSpawnLvl6", 11, "Levels/L6/Dest5"}}},
      {7, {{"CheckpointSpawnLvl7", 5, "Levels/L7/Dest6"}}},
      {8, {{"CheckpointSpawnLvl08", 5, "Specials/Hospital"}, {"CheckpointSpawnLvl8", 7, "Levels/L8/Dest7"}}},
      {9, {{"CheckpointSpawnLvl09", 4, "Specials/Animal"}, {"CheckpointSpawnLvl9", 5, "Levels/L9/Dest8"}}},
      {10, {{"CheckpointSpawnLvl10", 5, "Levels/L10/Dest9"}, {"CheckpointSpawnLvl11", 5, "Levels/L10/Dest10"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MissionFixture f(c.level);
    f.playOpening();
    f.gate().setActive(true);  // where the driver starts on foot, getting in switches it on
    for (size_t leg = 0; leg < c.legs.size(); ++leg) {
      const Leg& l = c.legs[leg];
      ASSERT_EQ(f.gate().transform().position(), f.marker(l.route, 0));
      walk(f, l.route, 0, l.gates - 1);
      EXPECT_FALSE(f.world.activeScene().findPath(l.shows)->activeInHierarchy());
      f.passGate();  // the last gate
      EXPECT_TRUE(f.active(l.shows));
      EXPECT_FALSE(f.gate().getComponent<MinimapMarker>()->shownActive);
      EXPECT_TRUE(f.gate().activeInHierarchy());  // for one more second
      EXPECT_EQ(f.script().i, leg + 1 < c.legs.size() ? 0 : l.gates - 1);
      f.run(1.05);
      EXPECT_FALSE(f.gate().activeInHierarchy());
      if (leg + 1 == c.legs.size()) break;
      // The stop at the end of the first route leads to the second.
      if (c.level == 10) {
        f.script().onTriggerEnter(f.destination(9));
        f.run(7.1);
      } else {
        f.script().onTriggerEnter(*f.world.activeScene().findPath(l.shows));
        f.run(2.1);
      }
      ASSERT_TRUE(f.gate().activeInHierarchy());
    }
  }
}

TEST(Route, TwoEntriesWithoutAnExitTakeOneStep) {
  MissionFixture f(2);
  f.script().onTriggerEnter(f.gate());
  f.script().onTriggerEnter(f.gate());
  EXPECT_EQ(f.script().i, 1);
  EXPECT_EQ(f.gate().transform().position(), f.marker("CheckpointSpawnLvl2", 1));
  f.script().onTriggerExit(f.gate());
  f.script().onTriggerEnter(f.gate());
  EXPECT_EQ(f.script().i, 2);
}

TEST(Route, SpecialCheckpointsAppearAtTheirGates) {
  struct Case {
    int level;
    const char* special;
    int appearsAtPass;  // 1-based pass through the gate
    int passes;         // how far the test drives
  };
  const Case cases[] = {
      {6, "Specials/Kid", 6, 11},       // the sixth gate, and the route goes on to its end
      {7, "Specials/Med", 3, 5},        // the third gate
      {10, "Specials/Patient1", 3, 5},  // the third gate of the first route
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.special);
    MissionFixture f(c.level);
    f.gate().setActive(true);
    GameObject& special = f.object(c.special);
    for (int pass = 1; pass <= c.passes; ++pass) {
      f.passGate();
      EXPECT_EQ(special.activeSelf(), pass >= c.appearsAtPass) << "after pass " << pass;
    }
  }
  // Level 10's second patient appears at the third gate of the second route.
  MissionFixture f(10);
  Manager& m = f.manager();
  m.patient2->setActive(true);
  f.gate().setActive(true);
  f.gate().transform().setPosition(f.marker("CheckpointSpawnLvl11", 0));
  f.passGate();
  f.passGate();
  EXPECT_FALSE(m.patient2Checkpoint->activeSelf());
  f.passGate();
  EXPECT_TRUE(m.patient2Checkpoint->activeSelf());
}

TEST(Route, APassInTheSecondBeforeTheGateGoesTakesAStepWithWhatItFinds) {
  // After a last route: the route's end again.
  {
    MissionFixture f(2);
    f.playOpening();
    for (int n = 0; n < 6; ++n) f.passGate();
    f.run(0.5);
    f.passGate();
    EXPECT_TRUE(f.active("Levels/L2/Dest1"));
    EXPECT_EQ(f.script().i, 5);
    f.run(0.55);
    EXPECT_FALSE(f.gate().activeInHierarchy());  // the first route end's call
  }
  // After a first route, with the dog not yet picked up: back to marker 1 of the first route,
  // so that the second route then starts its count at 1.
  {
    MissionFixture f(5);
    f.playOpening();
    f.gate().setActive(true);
    for (int n = 0; n < 3; ++n) f.passGate();
    EXPECT_EQ(f.script().i, 0);
    f.passGate();
    EXPECT_EQ(f.script().i, 1);
    EXPECT_EQ(f.gate().transform().position(), f.marker("CheckpointSpawnLvl05", 1));
  }
}

TEST(Route, LevelOneAndUnknownLevelsLeaveTheGateAlone) {
  for (int level : {1, 11}) {
    MissionFixture f(level);
    const Vec3 before = f.gate().transform().position();
    f.script().checkOpenLevel();
    EXPECT_EQ(f.gate().transform().position(), before);
  }
}
