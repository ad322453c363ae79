// The cutscene director: the arrival test for the watched crash car, case by case (the routine
// may start only in the frame in which every condition holds, tested in their order), and the
// hand-over to the walking driver in a level that starts at the wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "mission/CutSceneMan.h"
#include "mission/MissionFixture.h"

namespace gh::test {
namespace {

struct ArrivalCase {
  const char* what;
  CrashCarView car;
  bool starts;
};

CrashCarView stoppedAtTheJunction() {
  CrashCarView car;
  car.active = true;
  car.remainingDistance = 0.5f;
  car.stoppingDistance = 1;
  car.hasPath = true;
  return car;
}

template <class F>
CrashCarView with(F change) {
  CrashCarView car = stoppedAtTheJunction();
  change(car);
  return car;
}

TEST(CutSceneMan, CrashStartsOnlyWhenEveryConditionHolds) {
  const ArrivalCase cases[] = {
      {"stopped inside the stopping distance", stoppedAtTheJunction(), true},
      {"Car2 inactive (a level without it)", with([](auto& c) { c.active = false; }), false},
      {"path still pending", with([](auto& c) { c.pathPending = true; }), false},
      {"the crash already started", with([](auto& c) { c.animCount = 2; }), false},
      {"still outside the stopping distance", with([](auto& c) { c.remainingDistance = 1.5f; }), false},
      {"exactly at the stopping distance", with([](auto& c) { c.remainingDistance = 1; }), true},
      {"distance not known", with([](auto& c) { c.remainingDistance = std::nanf(""); }), false},
      {"distance infinite", with([](auto& c) { c.remainingDistance = INFINITY; }), false},
      {"inside but still moving", with([](auto& c) { c.velocity = {0, 0, 0.01f}; }), false},
      {"inside and moving, but its path is lost", with([](auto& c) {
         c.velocity = {0, 0, 3};
         c.hasPath = false;
       }),
       true},
  };
  for (const auto& c : cases) EXPECT_EQ(CutSceneMan::crashCarArrived(c.car), c.starts) << c.what;
}

TEST(CutSceneMan, HandingOverInALevelThatStartsAtTheWheelLeavesTheDriverWhereItIs) {
  for (int level : {2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    MissionFixture m(level);
    GameObject& driver = m.object("Player/Character");
    driver.transform().setPosition({3, 0, 4});
    m.object("UI/FootCanvas").setActive(true);
    m.object("Director").getComponent<CutSceneMan>()->turnOnPlayer();
    EXPECT_TRUE(m.active("Player"));
    EXPECT_FALSE(m.active("UI/FootCanvas"));
    EXPECT_EQ(driver.transform().position(), Vec3(3, 0, 4));
  }
}

}  // namespace
}  // namespace gh::test
