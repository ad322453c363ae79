// The vehicle's reactions to destinations and special checkpoints, and the delayed actions they
// schedule, with trigger contacts injected straight into the vehicle's rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mission/MissionFixture.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(PlayerScipt, EachDestinationStartsItsHandOffOnceAndOpensTheSuccessPanel) {
  struct Case {
    int level;
    std::vector<std::string> fadesOnArrival;
    const char* handOff;
    double handOffAfter;
    const char* cleanUp;
    double successAfter;  // from arrival
  };
  const Case cases[] = {
      {2, {"FadeOut"}, "turnOnStretcher", 2, "offCharacterAnimation", 8},
      {3, {"FadeOut"}, "carryToHospital", 2, "offComponentsDoc3", 7},
      {4, {}, "tendToPatient", 2, "offComponentsDoc4", 8.5},
      {5, {"FadeOut"}, "carryDogToHospital", 2, "offComponentsDoc5", 7},
      {6, {"FadeIn"}, "carryKidToHospital", 2, "offComponentsDoc6", 7},
      {7, {}, "carryMedToHospital", 1, "offComponentsDoc7", 7},
      {8, {}, "stretcherLevel8", 1, "offComponentsDoc8", 6},
      {9, {}, "dogStretcherLevel9", 1, "offComponentsDoc9", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MissionFixture f(c.level);
    f.playOpening();
    GameObject& dest = f.destination(c.level - 1);
    dest.setActive(true);
    f.fades().clear();
    const double arrival = f.world.time().time;

    f.script().onTriggerEnter(dest);
    EXPECT_EQ(f.drag(), 5);
    EXPECT_EQ(f.fades(), c.fadesOnArrival);
    EXPECT_EQ(f.script().successCount, 2);
    f.script().onTriggerExit(dest);
    f.script().onTriggerEnter(dest);  // a second arrival before the hand-off changes nothing
    EXPECT_EQ(f.script().successCount, 2);

    f.run(c.successAfter + 0.1);
    EXPECT_NEAR(f.ranAt(c.handOff) - arrival, c.handOffAfter, 0.02);
    EXPECT_EQ(f.timesRun(c.handOff), 1);
    EXPECT_GT(f.ranAt(c.cleanUp), 0);
    EXPECT_LT(f.ranAt(c.cleanUp), f.ranAt("openSuccessPanel"));
    EXPECT_NEAR(f.ranAt("openSuccessPanel") - arrival, c.successAfter, 0.02);
    EXPECT_TRUE(f.active("UI/Success"));
    // The hand-off plays with the vehicle, its camera and its controls off.
    EXPECT_FALSE(f.car().activeSelf());
    EXPECT_FALSE(f.active("VehicleCam"));
    EXPECT_FALSE(f.active("UI/VehicleCanvas"));
    EXPECT_FALSE(dest.activeSelf());
    EXPECT_EQ(f.store.get(keys::TotalMoney), 300);
    EXPECT_EQ(f.store.get(keys::SavedLevel), c.level);
  }
}

TEST(PlayerScipt, LevelTwoStretcherSceneRunsOnTheClockOfTheArrival) {
  MissionFixture f(2);
  f.run(2.5);  // the instruction panel opens at 2 s and pauses; a player closes it
  EXPECT_TRUE(f.active("UI/Instruction2"));
  f.manager().closeInstructionPanel();
  GameObject& dest = f.destination(1);
  dest.setActive(true);
  const double arrival = f.world.time().time;
  f.script().onTriggerEnter(dest);
  EXPECT_FALSE(f.active("Props/OldPatient"));

  f.run(2.05);
  EXPECT_TRUE(f.active("Cut/S1"));
  EXPECT_FALSE(f.car().activeSelf());
  // Pausing between the arrival and the panel delays the panel by the pause.
  f.game().pauseGame();
  f.run(3);
  f.game().resumeGame();
  Animator& doctor = *f.object("Props/Doctor2").getComponent<Animator>();
  f.run(4.9);
  EXPECT_TRUE(doctor.enabled());
  f.run(0.1);  // 7 s of play after the arrival
  EXPECT_FALSE(doctor.enabled());
  EXPECT_FALSE(f.active("UI/Success"));
  f.run(1.05);
  EXPECT_NEAR(f.ranAt("openSuccessPanel") - arrival, 8, 0.02);
  EXPECT_TRUE(f.active("UI/Success"));
}

TEST(PlayerScipt, LevelTenTakesItsTwoPatientsInOrder) {
  MissionFixture f(10);
  f.playOpening();
  Manager& m = f.manager();
  GameObject& first = f.destination(9);
  GameObject& second = f.destination(10);
  second.setActive(true);
  f.script().onTriggerEnter(second);  // the second destination before the first: nothing
  EXPECT_EQ(f.script().successCount, 1);
  EXPECT_EQ(f.drag(), 0);

  first.setActive(true);
  const Vec3 parked = f.car().transform().position();
  f.script().onTriggerEnter(first);
  f.run(1 + 6 + 0.1);  // girlStretcherLevel101 after 1 s, pickSecondPatient 6 s later
  EXPECT_EQ(f.timesRun("pickSecondPatient"), 1);
  EXPECT_EQ(f.timesRun("openSuccessPanel"), 0);
  EXPECT_EQ(f.text(10), "Pick up the second patient");
  EXPECT_TRUE(f.active("UI/Instruction10"));
  EXPECT_TRUE(f.car().activeInHierarchy());
  EXPECT_TRUE(f.active("VehicleCam"));
  EXPECT_TRUE(f.active("UI/VehicleCanvas"));
  EXPECT_EQ(f.car().transform().position(), parked);
  EXPECT_TRUE(m.patient2->activeInHierarchy());
  EXPECT_TRUE(f.gate().activeInHierarchy());
  EXPECT_EQ(f.gate().transform().position(), f.marker("CheckpointSpawnLvl11", 0));
  EXPECT_FALSE(f.game().destinations[9]);  // destroyed by the first hand-off

  f.script().onTriggerEnter(second);
  EXPECT_EQ(f.script().successCount, 3);
  f.run(1 + 5 + 0.1);
  EXPECT_EQ(f.timesRun("manStretcherLevel102"), 1);
  EXPECT_EQ(f.timesRun("openSuccessPanel"), 1);
  EXPECT_TRUE(f.active("UI/Success"));
}

TEST(PlayerScipt, SpecialCheckpointsFireOnEveryEntryUntilTheirPickUpRemovesThem) {
  // Level 9's animals: a second entry within the second before the pick-up repeats the row.
  MissionFixture f(9);
  f.playOpening();
  Manager& m = f.manager();
  m.animalCheckpoint->setActive(true);
  f.fades().clear();
  f.script().onTriggerEnter(*m.animalCheckpoint);
  f.run(0.5);
  f.script().onTriggerEnter(*m.animalCheckpoint);
  EXPECT_THAT(f.fades(), ElementsAre("FadeIn", "FadeOut", "FadeIn", "FadeOut"));
  EXPECT_EQ(f.gate().transform().position(), f.marker("CheckpointSpawnLvl9", 0));
  EXPECT_TRUE(f.gate().activeInHierarchy());
  EXPECT_TRUE(f.gate().getComponent<MinimapMarker>()->shownActive);
  f.run(2.1);
  EXPECT_EQ(f.timesRun("level9midCheckP"), 2);
  EXPECT_EQ(f.timesRun("changeCarDirection"), 2);
  EXPECT_FALSE(m.animalCheckpoint);
  EXPECT_FALSE(f.active("Props/InjuredDog0"));
  // Turned twice, it faces the way back once: towards -z.
  const Vec3 forward = f.car().transform().forward();
  EXPECT_NEAR(forward.z, -1, 1e-5);
  EXPECT_EQ(f.drag(), 0);
  EXPECT_EQ(f.text(9), "Get back to the hospital quickly!");
  EXPECT_TRUE(f.active("UI/Instruction9"));
  EXPECT_FALSE(f.active("UI/VehicleCanvas"));
  EXPECT_EQ(f.world.time().timeScale, 1);
}

TEST(PlayerScipt, PickUpsClearTheirStopAndTurnTheVehicleForTheWayBack) {
  struct Case {
    int level;
    const char* special;  // path of the special checkpoint in the fixture
    const char* pickUp;
    double turnAfter;     // changeCarDirection, from the pick-up
    const char* goneProp; // what the pick-up takes away ("" for none)
  };
  const Case cases[] = {
      {5, "Specials/Dog", "level5midCheckP", 2, "Props/Dog"},
      {6, "Specials/Kid", "level6midCheckP", 1, ""},
      {7, "Specials/Med", "level7midCheckP", 0, "Props/MedBox"},
      {8, "Specials/Hospital", "level8midCheckP", 0, "Props/Patient8"},
      {10, "Specials/Patient1", "level10midCheckP", 0.5, "Props/Girl2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickUp);
    MissionFixture f(c.level);
    f.playOpening();
    GameObject& special = f.object(c.special);
    special.setActive(true);
    f.car().transform().setEulerAngles({0, 70, 0});
    f.script().onTriggerEnter(special);
    EXPECT_EQ(f.drag(), 5);
    f.run(2.1);
    EXPECT_EQ(f.timesRun(c.pickUp), 1);
    // A delay of 0 runs after the pick-up has returned: in the next frame.
    EXPECT_NEAR(f.ranAt("changeCarDirection") - f.ranAt(c.pickUp), std::max(c.turnAfter, 1.0 / 60), 0.02);
    EXPECT_NEAR(f.car().transform().forward().z, -1, 1e-5);
    EXPECT_EQ(f.drag(), 0);
    EXPECT_FALSE(f.world.activeScene().findPath(c.special) && f.active(c.special));
    if (*c.goneProp) {
      EXPECT_FALSE(f.world.activeScene().findPath(c.goneProp) && f.active(c.goneProp));
    }
  }
}

TEST(PlayerScipt, LevelTenSecondPatientIsPickedUpFromTheVehicle) {
  MissionFixture f(10);
  f.playOpening();
  Manager& m = f.manager();
  m.patient2->setActive(true);
  m.patient2Checkpoint->setActive(true);
  f.fades().clear();
  f.script().onTriggerEnter(*m.patient2Checkpoint);
  EXPECT_THAT(f.fades(), ElementsAre("FadeIn", "FadeOut"));
  EXPECT_FALSE(m.patient2Checkpoint->activeSelf());
  f.run(2.1);
  EXPECT_EQ(f.timesRun("changeCarDirection"), 1);
}

TEST(PlayerScipt, LeavingLevelOnesDestinationEasesTheDrag) {
  MissionFixture f(1);
  f.script().onTriggerExit(f.destination(0));
  EXPECT_FLOAT_EQ(f.drag(), 0.05f);
}
