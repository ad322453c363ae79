// The chase camera over whole missions driven by the autopilot, and over 40 s of a wild
// driver weaving at full throttle into walls, in each of its views: it never stands inside a
// building, nor with a wall between it and the vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "cameras/VehicleCamera.h"

using namespace gh;

TEST(ChaseCameraInTheCity, NoViewEverHasAWallBetweenTheCameraAndTheVehicle) {
  struct Case {
    int level;
    VehicleCamera::View view;
    bool wild;
  };
  const Case cases[] = {{5, VehicleCamera::View::Far, false},  {9, VehicleCamera::View::Far, false},
                        {7, VehicleCamera::View::Near, false}, {2, VehicleCamera::View::Far, true},
                        {9, VehicleCamera::View::Chase, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " view " + std::to_string(int(c.view)) + (c.wild ? " wild" : ""));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, c.level);
    ScriptedInput wild;
    run.input.addSource(wild);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    GameObject* camObject = run.world.activeScene().findPath("VehicleCam");
    ASSERT_TRUE(camObject);
    if (c.wild) {
      // At the wheel first, as a player gets there: the autopilot closes the panels and, where
      // the level starts on foot, walks to the vehicle and gets in; then the wild driver takes it.
      const GameObject& controls = *run.world.activeScene().findPath("VehicleCanvas");
      while (!(controls.activeInHierarchy() && run.world.time().timeScale != 0) && run.world.time().unscaledTime < 60) run.frame();
      run.pilot.reset();
    }
    auto& chase = *camObject->getComponent<VehicleCamera>();
    chase.setView(c.view);
    int watched = 0, blocked = 0;
    const double until = run.world.time().unscaledTime + 40;
    while (c.wild ? run.world.time().unscaledTime < until : !run.pilot->finished() && run.world.time().unscaledTime < 200) {
      const double t = run.world.time().unscaledTime;
      if (c.wild) {
        wild.setAxis("Vertical", 1);
        wild.setAxis("Horizontal", std::sin(float(t) * 2.1f) > 0 ? 1.0f : -0.6f);
        wild.setButton("Jump", std::fmod(t, 7.0) < 0.5);
      }
      run.frame();
      GameObject* car = GameManager::Instance ? GameManager::Instance->vehicle() : nullptr;
      if (!car || !camObject->activeInHierarchy() || !car->activeInHierarchy()) continue;
      ++watched;
      const Vec3 aim = car->transform().position() + kUp * chase.lookHeight;
      RaycastHit hit;
      if (run.physics.lineCast(aim, camObject->transform().position(), &hit) && !car->isAncestorOf(*hit.object.get()) && hit.object.get() != car) {
        if (blocked++ < 3)
          ADD_FAILURE() << hit.object.get()->path() << " between the camera and the vehicle at " << run.world.time().time << " s";
      }
    }
    run.input.removeSource(wild);
    EXPECT_GT(watched, 600);
    EXPECT_EQ(blocked, 0);
  }
}
