// A recovery sets the vehicle down ready to go on: at every gate of every level, a vehicle left
// on its roof just past the gate is put back by itself on the road (or one turned across the road
// there by the player's R), facing the way the guide arrow shows (along the streets towards the
// next gate or stop, back the way it came after a pick-up), and drives off that way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"

using namespace gh;

namespace {

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST(VehicleRecovery, PutsTheVehicleBackFacingTheWayOnAtEveryGate) {
  for (int level = 2; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ScriptedInput hands;
    run.input.addSource(hands);
    int recoveries = 0;
    run.world.trace().addListener([&](const TraceEvent& e) { recoveries += e.kind == "recover"; });
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    GameObject& gate = *run.world.activeScene().findPath("Gate");
    const Image& arrow = *run.world.activeScene().findPath("GuideCanvas/Guide")->getComponent<Image>();
    const GameObject& drivingControls = *run.world.activeScene().findPath("VehicleCanvas");
    auto seconds = [&](double s) {
      for (int n = int(s * 60); n > 0; --n) run.world.frame(1.0 / 60);
    };
    std::optional<Vec3> gateWas;
    int tried = 0;
    while (!run.pilot->finished() && run.world.time().unscaledTime < 600) {
      run.frame();
      if (!gate.activeInHierarchy()) continue;
      const Vec3 now = gate.transform().position();
      const bool passed = gateWas && flat(now, *gateWas) > 0.01f;
      gateWas = now;
      // Passed on the way, not moved on by a stop's scene while the mission holds the vehicle.
      GameObject& car = *GameManager::Instance->vehicle();
      RigidBody& body = *car.getComponent<RigidBody>();
      if (!passed || !drivingControls.activeInHierarchy() || body.drag > 0) continue;
      SCOPED_TRACE("the gate after it at " + std::to_string(int(now.x)) + ", " + std::to_string(int(now.z)));

      // The autopilot lets go; the vehicle lands on its roof where it is, and lies there; or, at
      // every other gate, is stopped there turned across the road and the player presses R.
      run.pilot.reset();
      const bool pressed = tried % 2 == 1;
      body.setPosition(car.transform().position() + Vec3(0, pressed ? 0.3f : 2, 0));
      body.setRotation(eulerToQuat({0, 70, pressed ? 0 : 180}));
      body.setVelocity(Vec3(0));
      body.setAngularVelocity(Vec3(0));
      if (pressed) hands.tapButton("Recover");
      const int before = recoveries;
      for (int n = 0; n < 60 * 5 && recoveries == before; ++n) seconds(1.0 / 60);
      ASSERT_EQ(recoveries, before + 1);
      seconds(1);
      ++tried;
      EXPECT_GT(car.transform().up().y, 0.99f) << "on its wheels";
      EXPECT_LT(std::abs(arrow.turn), 45) << "degrees between the nose and the guide arrow";

      const Vec3 from = car.transform().position(), nose = car.transform().forward();
      hands.setAxis("Vertical", 1);
      seconds(2);
      hands.releaseAll();
      const Vec3 went = car.transform().position() - from;
      EXPECT_GT(glm::dot(Vec2(went.x, went.z), glm::normalize(Vec2(nose.x, nose.z))), 6) << "metres straight on, nothing in the way";
      gateWas = gate.transform().position();
      run.startAutopilot();
    }
    EXPECT_EQ(run.pilot->finished(), 0) << run.said.str();
    EXPECT_GE(tried, 3);
    run.input.removeSource(hands);
  }
}
