// The mission controller: start-up, the fall rule, pause and resume, the ways out and the coins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "mission/MissionFixture.h"

using namespace gh;
using namespace gh::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The fixture's first two arguments are the stored level and the stored vehicle. Levels count from
// 1 and vehicles from 0, so (1, 1) must give L1 and Car1.
TEST(GameManager, StartUpActivatesTheLevelAndMovesTheChosenVehicleIntoIt) {
  MissionFixture f(1, 1);
  EXPECT_EQ(GameManager::Instance, &f.game());
  EXPECT_EQ(f.game().lvl, 1);
  EXPECT_TRUE(f.active("Levels/L1"));
  EXPECT_FALSE(f.object("Levels/L2").activeSelf());
  // Parents are compared by address, so the vehicle must hang under this very level object; a
  // match by name would not be enough.
  EXPECT_EQ(f.car().parent(), &f.object("Levels/L1"));
  EXPECT_EQ(f.car().name(), "Car1");
  EXPECT_EQ(f.gate().parent(), &f.object("Levels/L1"));
  EXPECT_FALSE(f.object("RotateCam1").activeSelf());
}

TEST(GameManager, FallingOutOfTheLevelFailsOnce) {
  MissionFixture f(2);
  f.playOpening();
  // The position is local to the level the vehicle was moved into. A drop of only 0.1 below its
  // origin already fails the mission on the next frame.
  f.car().transform().setLocalPosition({0, -0.1f, 0});
  f.frame();
  EXPECT_TRUE(f.active("UI/Fail"));
  EXPECT_FALSE(f.active("UI/BtnCanvas"));
  EXPECT_EQ(f.game().Fail, 2);
  // The panel is closed by hand so that a second failure would show by opening it again. The
  // deeper drop that follows must leave both the panel and Fail as they are.
  f.game().closeFailPanel();
  f.car().transform().setLocalPosition({0, -20, 0});
  f.run(1);
  EXPECT_FALSE(f.active("UI/Fail"));
  EXPECT_EQ(f.game().Fail, 2);
}

TEST(GameManager, PauseHidesTheControlsOfWhatThePlayerIsDoing) {
  MissionFixture f(2);
  f.playOpening();
  // Driving: both canvases go, only the driving one comes back.
  f.object("UI/BtnCanvas").setActive(true);
  f.game().pauseGame();
  f.frame();
  // Pausing stops game time through the time scale, while frames go on being run; resuming has to
  // put the scale back to 1.
  EXPECT_EQ(f.world.time().timeScale, 0);
  EXPECT_TRUE(f.active("UI/Pause"));
  EXPECT_FALSE(f.active("UI/InstructionBtn"));
  EXPECT_FALSE(f.active("UI/VehicleCanvas"));
  EXPECT_FALSE(f.active("UI/BtnCanvas"));
  f.game().resumeGame();
  f.frame();
  EXPECT_EQ(f.world.time().timeScale, 1);
  EXPECT_FALSE(f.active("UI/Pause"));
  EXPECT_TRUE(f.active("UI/InstructionBtn"));
  EXPECT_TRUE(f.active("UI/VehicleCanvas"));
  // This canvas was on before the pause and still stays off. Resuming does not restore what was
  // showing; it picks the controls that suit what the player is doing now.
  EXPECT_FALSE(f.active("UI/BtnCanvas"));
  // On foot: only the heads-up panel.
  f.object("VehicleCam").setActive(false);
  f.object("UI/VehicleCanvas").setActive(false);
  f.game().pauseGame();
  // No frame runs between the calls in this half, so pausing and resuming must switch the panels
  // within the call itself.
  EXPECT_FALSE(f.active("UI/PlayerPanel"));
  f.game().resumeGame();
  EXPECT_TRUE(f.active("UI/PlayerPanel"));
  EXPECT_FALSE(f.active("UI/VehicleCanvas"));
}

TEST(GameManager, SuccessPaysAndRecordsAndCoinsAddToTheStore) {
  // The third argument is the starting balance. Success in level 2 pays 300, so 100 becomes 400;
  // addCoins then adds 500 and makes it 900.
  MissionFixture f(2, 0, 100);
  f.game().openSuccessPanel();
  EXPECT_EQ(f.store.get(keys::TotalMoney), 400);
  EXPECT_EQ(f.store.get(keys::SavedLevel), 2);
  EXPECT_EQ(f.store.get(keys::Level), 2);
  EXPECT_TRUE(f.active("UI/Success"));
  EXPECT_TRUE(f.active("UI/Black"));
  EXPECT_THAT(f.ads.calls, ElementsAre("showLevelBanner"));
  f.store.set(keys::TotalMoney, 400);
  f.game().addCoins();
  EXPECT_EQ(f.store.get(keys::TotalMoney), 900);
}

TEST(GameManager, CoinsStopAtTheLargestBalanceInsteadOfWrapping) {
  // The balance starts 100 short of the largest int, so the 300 paid for level 2 would overflow.
  // Signed overflow is undefined in C++, so the sum has to be capped rather than corrected after
  // it has wrapped.
  MissionFixture f(2, 0, INT_MAX - 100);
  f.game().openSuccessPanel();
  EXPECT_EQ(f.store.get(keys::TotalMoney), INT_MAX);
  // Already at the cap, the further 500 must change nothing, and the money field must agree with
  // the store.
  f.game().addCoins();
  EXPECT_EQ(f.store.get(keys::TotalMoney), INT_MAX);
  EXPECT_EQ(f.game().money, INT_MAX);
}

TEST(GameManager, AStoredLevelOrVehicleWithoutAnEntryPlaysTheFirstAndSaysSo) {
  struct Case {
    // These two are what the progress holds; the next two are what must be played instead. A bad
    // level and a bad vehicle fall back separately: level 3 with vehicle 2 keeps level 3 and
    // changes only the vehicle.
    int level, vehicle;
    int playedLevel, playedVehicle;
    const char* line;  // "" for none
  };
  // The values sit on both sides of each range: 11 is one past the ten levels, 2 is one past
  // vehicles 0 and 1, and the int extremes catch index arithmetic that overflows. Level 0 is the
  // one value that falls back to level 1 without a message.
  const Case cases[] = {
      {0, 0, 1, 0, ""},  // no level chosen yet
      {INT_MIN, 0, 1, 0, "Level -2147483648 in the saved progress is not a level of this mission; playing level 1"},
      {11, 1, 1, 1, "Level 11 in the saved progress is not a level of this mission; playing level 1"},
      {-1, 0, 1, 0, "Level -1 in"},
      {3, 2, 3, 0, "ActivePlayer 2 in the saved progress is not a vehicle of this mission; playing vehicle 0"},
      {3, -1, 3, 0, "ActivePlayer -1 in"},
      {2, INT_MAX, 2, 0, "ActivePlayer 2147483647 in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Level " + std::to_string(c.level) + ", ActivePlayer " + std::to_string(c.vehicle));
    MissionFixture f(c.level, c.vehicle);
    EXPECT_EQ(f.game().lvl, c.playedLevel);
    // openLevel is an index from 0 while lvl counts from 1, so level 3 is held as 2.
    EXPECT_EQ(f.manager().openLevel, c.playedLevel - 1);
    EXPECT_EQ(f.manager().Currentcar, c.playedVehicle);
    EXPECT_TRUE(f.active("Levels/L" + std::to_string(c.playedLevel)));
    EXPECT_EQ(f.car().parent(), &f.object("Levels/L" + std::to_string(c.playedLevel)));
    EXPECT_TRUE(f.car().activeSelf());
    // An empty line means the case must stay silent, so no console line may mention the saved
    // progress at all. Otherwise the text need only be part of a line, which lets some entries
    // give just its start.
    if (*c.line)
      EXPECT_THAT(f.consoleLines, Contains(HasSubstr(c.line)));
    else
      EXPECT_THAT(f.consoleLines, Not(Contains(HasSubstr("saved progress"))));
    // The mission can still end: falling out of the played level fails it.
    f.playOpening();
    f.car().transform().setLocalPosition({0, -1, 0});
    f.frame();
    EXPECT_TRUE(f.active("UI/Fail"));
  }
}

TEST(GameManager, TheWaysOutLoadTheirScenes) {
  struct Case {
    int level;
    // A pointer to member function lets one loop drive every way out; it is called on the
    // fixture's own GameManager.
    void (GameManager::*op)();
    const char* scene;
    const char* ad;
  };
  // The same nextLevel call asks for a different ad after level 3 than after level 4, so both are
  // listed.
  const Case cases[] = {
      {3, &GameManager::nextLevel, "LevelSelector", "Add2"},
      {4, &GameManager::nextLevel, "LevelSelector", "Add1"},
      {2, &GameManager::restartLevel, "Mission", "Restart"},  // the fixture stands in for MainScene
      {2, &GameManager::mainMenu, "MainMenu", "MainMenu"},
  };
  for (const Case& c : cases) {
    MissionFixture f(c.level);
    // One bare object is enough for each destination, since the test only asks which scene becomes
    // current.
    f.dir.write("scenes/LevelSelector.scene", "object Map\n");
    f.dir.write("scenes/MainMenu.scene", "object Menu\n");
    f.dir.write("scenes/MainScene.scene", "object Mission\n");
    (f.game().*c.op)();
    // The ad is checked before any frame runs, so it must be requested within the call, and
    // exactly once. The scene change is looked for only after the frame that follows.
    EXPECT_THAT(f.ads.calls, ElementsAre(c.ad));
    f.frame();
    // "Mission" in the table stands for the scene named MainScene; the other names are compared as
    // they are.
    EXPECT_EQ(f.scenes.currentScene(), std::string(c.scene) == "Mission" ? "MainScene" : c.scene);
  }
  MissionFixture f(2);
  f.dir.write("scenes/LevelSelector.scene", "object Map\n");
  // A value other than 0 is stored first, so the 0 read below can only come from the reset.
  f.store.set(keys::SavedLevel, 4);
  f.game().resetPlayer();
  f.frame();
  EXPECT_EQ(f.store.get(keys::SavedLevel), 0);
  EXPECT_EQ(f.scenes.currentScene(), "LevelSelector");
}

// The Get out button gets out as F does; on foot (level 1 after its crash) it changes nothing:
// it once put the driver at the finish, inside the hospital.
TEST(GameManager, GetOutAtTheWheelGetsOutBesideTheVehicleAndOnFootDoesNothing) {
  MissionFixture f(2);
  f.playOpening();
  // The vehicle is moved off the origin, so the distance check below measures from where it stands
  // now.
  f.car().transform().setPosition({5, 0.5f, 9});
  f.frame();
  f.game().exitCar();
  EXPECT_TRUE(f.active("Player"));
  EXPECT_FALSE(f.active("VehicleCam"));
  EXPECT_FALSE(f.active("UI/VehicleCanvas"));
  EXPECT_TRUE(f.active("CarEnter")) << "the way back in";
  const Vec3 driver = f.object("Player/Character").transform().position();
  EXPECT_LT(glm::distance(driver, f.car().transform().position()), 6);
  // Once the driver is out, the map follows the character and the vehicle gets a marker of its
  // own, so the player can find the way back to it.
  EXPECT_EQ(f.object("MiniMap").getComponent<MiniMap>()->target.get(), &f.object("Player/Character"));
  EXPECT_TRUE(f.car().getComponent<MinimapMarker>()->enabled());

  // The driver is now on foot, so the second call must not move him at all; the positions are
  // compared exactly.
  f.game().exitCar();
  EXPECT_EQ(f.object("Player/Character").transform().position(), driver) << "on foot";
}

TEST(GameManager, FPutsAStoppedDriverOnFootBesideTheDoorWithTheWayBackInOpen) {
  MissionFixture f(2);
  f.playOpening();
  f.car().transform().setPosition({5, 0.5f, 9});
  f.frame();
  f.keys.tapKey(Key::F);
  f.frame();
  EXPECT_TRUE(f.active("Player"));
  EXPECT_FALSE(f.active("VehicleCam"));
  EXPECT_FALSE(f.active("UI/VehicleCanvas"));
  ASSERT_TRUE(f.active("CarEnter")) << "the way back in";
  const Vec3 door = f.object("CarEnter").transform().position();
  const Vec3 driver = f.object("Player/Character").transform().position();
  // The way in stands about 2.6 from the vehicle's position, and the driver must be put more than
  // 3 from the way in.
  EXPECT_NEAR(glm::distance(door, f.car().transform().position()), 2.6f, 0.2f);
  EXPECT_GT(glm::distance(driver, door), 3) << "outside the way in, or getting out would be getting in";
  EXPECT_EQ(f.object("MiniMap").getComponent<MiniMap>()->target.get(), &f.object("Player/Character"));

  // On foot, F does nothing more.
  f.car().transform().setPosition({40, 0.5f, 9});
  // The vehicle has just been moved far off to x = 40. If F still placed the driver beside it, his
  // position would change, so an unchanged position proves that the key was ignored.
  f.keys.tapKey(Key::F);
  f.frame();
  EXPECT_EQ(f.object("Player/Character").transform().position(), driver);
}

TEST(GameManager, EscapePausesAMissionInPlayAndResumesItAndALostWindowOnlyPauses) {
  MissionFixture f(2);
  while (f.world.time().timeScale != 0) f.frame();
  // Time already stands still here because of the opening, so a time scale of 0 does not by itself
  // mean that the mission is paused.
  f.keys.tapKey(Key::Escape);
  f.frame();
  EXPECT_FALSE(f.active("UI/Pause")) << "not under the opening's instruction panel";
  f.playOpening();
  f.frame();

  f.keys.tapKey(Key::Escape);
  f.frame();
  EXPECT_TRUE(f.active("UI/Pause"));
  EXPECT_EQ(f.world.time().timeScale, 0);
  f.frame();
  // Escape works as a toggle, so it must still be read while the time scale is 0; otherwise a
  // paused mission could not be resumed by key.
  f.keys.tapKey(Key::Escape);
  f.frame();
  EXPECT_FALSE(f.active("UI/Pause"));
  EXPECT_EQ(f.world.time().timeScale, 1);
  EXPECT_TRUE(f.active("UI/VehicleCanvas"));

  // The "Pause" button plays the part of the lost window. Unlike Escape it works one way only: a
  // second tap leaves the panel open.
  f.keys.tapButton("Pause");
  f.frame();
  EXPECT_TRUE(f.active("UI/Pause"));
  f.frame();
  f.keys.tapButton("Pause");
  f.frame();
  EXPECT_TRUE(f.active("UI/Pause")) << "only the player resumes";

  // The mission is resumed first, so that when Escape does nothing the success panel is the only
  // reason left.
  f.game().resumeGame();
  f.game().openSuccessPanel();
  f.keys.tapKey(Key::Escape);
  f.frame();
  EXPECT_FALSE(f.active("UI/Pause")) << "the success panel is the end of play";
}

TEST(GameManager, AMissionSceneWithShortListsIsRefusedWhenItLoads) {
  MissionFixture f(2);
  std::vector<std::string> console;
  f.world.console().addListener([&](const std::string& line) { console.push_back(line); });
  std::string scene = missionFixtureScene();
  const std::string full = "    levels = [@Levels/L1, ";
  // The replaced stretch runs from the field's name to the end of its line, so the whole list
  // gives way to one of two entries.
  scene.replace(scene.find(full), scene.find('\n', scene.find(full)) - scene.find(full), "    levels = [@Levels/L1, @Levels/L2]");
  f.dir.write("scenes/Short.scene", scene);
  EXPECT_FALSE(f.scenes.loadNow("Short"));
  // One and the same console line must name the scene file, the field and the number of entries
  // needed.
  EXPECT_THAT(console, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("Short.scene"), ::testing::HasSubstr("field levels"),
                                                            ::testing::HasSubstr("needs at least 10 entries"))));
}

TEST(GameManager, AMissionSceneWhoseFadeLacksATriggerTheMissionFiresIsRefusedWhenItLoads) {
  struct Case {
    const char* from;
    const char* to;
    const char* fault;
  };
  // Each case misspells one trigger in a controller, so the name that the mission fires is no
  // longer there. The fault must name the component, the field, the object it refers to and the
  // missing trigger.
  const Case cases[] = {
      {"\"triggers FadeOut FadeIn\"", "\"triggers FadeOut FadeInn\"",
       "object Director, component CutSceneMan, field animator: the controller of @Fade has no trigger 'FadeIn'"},
      {"\"triggers Walk Die\"", "\"triggers Walk Dies\"",
       "component CutSceneMan, field dog: the controller of @Props/Dog has no trigger 'Die'"},
  };
  for (const Case& c : cases) {
    MissionFixture f(2);
    std::vector<std::string> console;
    f.world.console().addListener([&](const std::string& line) { console.push_back(line); });
    std::string scene = missionFixtureScene();
    // Without this check, a text that is not found would make replace throw std::out_of_range
    // instead of reporting which piece is missing.
    ASSERT_NE(scene.find(c.from), std::string::npos) << c.from;
    scene.replace(scene.find(c.from), std::string(c.from).size(), c.to);
    f.dir.write("scenes/Misspelt.scene", scene);
    EXPECT_FALSE(f.scenes.loadNow("Misspelt")) << c.to;
    EXPECT_THAT(console, ::testing::Contains(::testing::HasSubstr(c.fault))) << c.to;
  }
}

TEST(GameManager, ARouteFieldTakesTheGatesOfALevelsRouteObjectAndNoOtherObject) {
  // The fixture lists each route's markers; the mission scene names a level's route instead.
  struct Case {
    const char* route;
    bool loads;
  };
  // Both scenes get the same Route object with its gates and differ only in what the field names:
  // the route itself, or the level that holds it.
  const Case cases[] = {{"@Levels/L2/Route", true}, {"@Levels/L2", false}};
  for (const Case& c : cases) {
    MissionFixture f(2);
    std::vector<std::string> console;
    f.world.console().addListener([&](const std::string& line) { console.push_back(line); });
    std::string scene = missionFixtureScene();
    const std::string listed = "    CheckpointSpawnLvl2 = ";
    const size_t at = scene.find(listed);
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, scene.find('\n', at) - at, listed + c.route);
    std::string gates = "    object Route\n";
    // Six gates are written at x = 20, 40 and so on up to 120. Their deeper indentation makes them
    // children of Route.
    for (int k = 1; k <= 6; ++k)
      gates += "      object Gate" + std::to_string(k) + "\n        position = (" + std::to_string(k * 20) + ", 0, 0)\n";
    // The block goes in straight after the lines that open L2, so Route becomes a child of that
    // level.
    scene.replace(scene.find("  object L2\n    active = false\n"), std::string("  object L2\n    active = false\n").size(),
                  "  object L2\n    active = false\n" + gates);
    f.dir.write("scenes/Named.scene", scene);
    EXPECT_EQ(f.scenes.loadNow("Named"), c.loads) << c.route;
    if (c.loads) {
      f.frame();
      ASSERT_TRUE(GameManager::Instance && GameManager::Instance->manager);
      const Manager::Route& route = GameManager::Instance->manager->CheckpointSpawnLvl2;
      // The size is asserted first because route[5] below would otherwise read past the end. Index
      // 5 being Gate6 shows that the gates keep the order in which the scene lists them.
      ASSERT_EQ(route.size(), 6u);
      EXPECT_EQ(route[5]->path(), "Levels/L2/Route/Gate6");
    } else {
      EXPECT_THAT(console, ::testing::Contains(::testing::HasSubstr(
                               "field CheckpointSpawnLvl2: @Levels/L2 is no route Route of a level")));
    }
  }
}
