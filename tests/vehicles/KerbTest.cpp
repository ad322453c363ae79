// Kerbs: every vehicle that runs at a pavement in level 2, at a slant and nearly square on, at the
// speed a player takes a corner, rides up onto it and on, upright, neither stopped dead at its edge
// nor thrown into the air; and a roundabout's island is solid only as far as its kerb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "GameComponents.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/VehicleController.h"

using namespace gh;
using namespace gh::test;

namespace {

const char* const kFleet[] = {"Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"};

// The height of what lies under a point, seen from above.
float groundAt(PhysicsWorld& w, float x, float z) {
  RaycastHit hit;
  return w.physics.lineCast({x, 5, z}, {x, -5, z}, &hit) ? hit.point.y : -10;
}

}  // namespace

TEST(Kerb, EveryVehicleRidesUpOntoAPavementAndOnWithoutStoppingOrFlying) {
  PhysicsWorld w(&gameContent());
  w.spawn("level02", Vec3(0));
  w.run(0.1);
  // West Avenue's east pavement, in front of the block between the two cross streets: its kerb
  // runs north along x = -56, the block's wall 2.5 m further in.
  constexpr float kKerbX = -56;
  ASSERT_NEAR(groundAt(w, kKerbX - 1, -30), 0, 0.02f) << "the road";
  ASSERT_NEAR(groundAt(w, kKerbX + 1, -30), 0.14f, 0.02f) << "the pavement";
  for (const char* name : kFleet)
    for (const float slant : {30.0f, 75.0f}) {  // degrees between the way driven and the kerb
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(int(slant)) + " degrees");
      GameObject& car = w.spawn(name, Vec3(0));
      auto& body = *car.getComponent<RigidBody>();
      const float a = glm::radians(slant);
      const Vec3 heading{std::sin(a), 0, std::cos(a)};
      constexpr float kSpeed = 35 / 3.6f;
      body.setPosition(Vec3(kKerbX - 5, 0, -34));
      body.setRotation(glm::quatLookAt(-heading, kUp));
      body.setVelocity(heading * kSpeed);
      w.pad.setAxis("Vertical", 0.5f);
      w.pad.setAxis("Horizontal", 0);
      float onTheRoad = 0, highest = -1e9f, leastUp = 1, speedOnIt = 0;
      for (int frame = 0; frame < 90; ++frame) {
        w.world.frame(1.0 / 60);
        const Vec3 at = car.transform().position();
        if (frame == 10) onTheRoad = at.y;  // settled on its wheels, short of the kerb
        if (frame < 10) continue;
        leastUp = std::min(leastUp, car.transform().up().y);
        highest = std::max(highest, at.y);
        // How fast it goes on once its front wheels are up.
        const float frontAxle = at.x + car.transform().forward().x * 1.75f;
        if (frontAxle > kKerbX + 0.3f && speedOnIt == 0) speedOnIt = glm::length(body.velocity());
      }
      EXPECT_GT(speedOnIt, kSpeed * 0.7f) << "m/s, once up on the pavement: not stopped at its edge";
      EXPECT_LT(highest - onTheRoad, 0.35f) << "metres it rose over the road: up the kerb, not thrown";
      EXPECT_GT(leastUp, 0.9f) << "upright";
      w.pad.releaseAll();
      w.world.destroy(car);
      w.world.frame(1.0 / 60);
    }
}

// Level 4's roundabout: its island is solid within its round kerb and nowhere past it, so a
// vehicle going round it close is not caught on anything it cannot see.
TEST(Kerb, TheRoundaboutIslandIsSolidWithinItsKerbAndNoFarther) {
  PhysicsWorld w(&gameContent());
  GameObject& level = w.spawn("level04", Vec3(0));
  w.run(0.1);
  const GameObject* island = nullptr;
  for (const auto& o : level.findChild("Greens")->children())
    if (o->name().rfind("Island", 0) == 0) island = o.get();
  ASSERT_TRUE(island);
  const BoxCollider* box = island->getComponent<BoxCollider>();
  ASSERT_TRUE(box);
  const float radius = box->size.x / std::sqrt(2.0f);  // its kerb's
  const Vec3 centre = island->transform().position();
  for (int d = 0; d < 32; ++d) {
    const float a = glm::radians(11.25f * float(d));
    const Vec2 out{std::sin(a), std::cos(a)};
    EXPECT_LT(groundAt(w, centre.x + out.x * (radius + 0.2f), centre.z + out.y * (radius + 0.2f)), 0.2f) << "road just past the kerb, at " << 11.25f * float(d);
    EXPECT_GT(groundAt(w, centre.x + out.x * radius * 0.6f, centre.z + out.y * radius * 0.6f), 0.5f) << "island well inside it, at " << 11.25f * float(d);
  }
}
