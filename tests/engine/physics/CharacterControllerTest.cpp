/*
 * Drives a capsule character through kerbs, slopes, walls, a ceiling, a teleport and an
 * overlapping crate. The fixture owns the world, the ground and one walker, and its walk loop
 * applies gravity, moves the capsule and gathers the contact flags over all frames. The tests
 * place obstacles, walk for a while and then read where the feet ended up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

using namespace gh;
using namespace gh::test;

namespace {

struct Capsules : ::testing::Test, PhysicsWorld {
  // Base classes are built before members, so the world already exists when this initializer adds
  // the walker to it.
  CharacterController& cc = walker({0, 0.02f, 0});
  float fallSpeed = 0;
  int flagsSeen = 0;

  Capsules() { ground(30); }

  // Walks the way the driver's locomotion does: a horizontal speed, gravity 20, nothing more.
  void walk(Vec3 velocity, double seconds) {
    for (int i = 0, n = int(seconds * 60); i < n; ++i) {
      world.frame(kFrame);
      // Falling speed is cleared on the ground before gravity is added, so a grounded capsule is
      // still pressed down a little each frame and keeps touching the floor.
      fallSpeed = cc.isGrounded() ? 0 : fallSpeed;
      fallSpeed -= 20 * float(kFrame);
      flagsSeen |= cc.move((velocity + Vec3(0, fallSpeed, 0)) * float(kFrame));
    }
  }
  Vec3 feet() const { return cc.transform().position(); }

  // A slab whose top face climbs from the ground at z = 2 at the given angle.
  void ramp(float degrees) {
    const float a = glm::radians(degrees);
    // The centre of the slab's top face: 10 m up the slope from z = 2, half the slab's 20 m
    // length, so the lower edge of that face meets the ground there. The box centre then lies half
    // its thickness below, along the normal.
    const Vec3 onTop(0, 10 * std::sin(a), 2 + 10 * std::cos(a));
    const Vec3 normal(0, std::cos(a), -std::sin(a));
    GameObject& r = box("Ramp", onTop - normal * 0.5f, {10, 1, 20});
    r.transform().setEulerAngles({-degrees, 0, 0});
  }
};

}  // namespace

TEST_F(Capsules, StepOntoAKerbButNotOntoAWall) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.height);
    // The near face is at z = 17 - 15 = 2, which is where the 0.6 m block stops the capsule, one
    // radius short.
    GameObject& block = box("Block", {0, c.height / 2, 17}, {10, c.height, 30});
    cc.transform().setPosition({0, 0.02f, 0});
    // The flags pile up over a walk, so those of the previous case must go.
    flagsSeen = 0;
    walk({0, 0, 6}, 1.5);
    if (c.climbs) {
      EXPECT_NEAR(feet().y, c.height, 0.03f);
      EXPECT_GT(feet().z, 6);
    } else {
      EXPECT_NEAR(feet().y, 0, 0.03f);
      EXPECT_NEAR(feet().z, 2 - cc.radius, 0.03f);
      EXPECT_TRUE(flagsSeen & CharacterController::Sides);
    }
    EXPECT_TRUE(cc.isGrounded());
    world.destroy(block);
  }
}

TEST_F(Capsules, ClimbGentleSlopesButNotSteepOnes) {
  ramp(25);
  walk({0, 0, 6}, 1.5);
  EXPECT_GT(feet().y, 2) << "25 degrees is walkable";
  EXPECT_TRUE(cc.isGrounded());

  world.destroy(*world.find("Ramp"));
  world.frame(kFrame);
  cc.transform().setPosition({0, 0.02f, 0});
  ramp(60);
  walk({0, 0, 6}, 1.5);
  EXPECT_LT(feet().y, 0.4f) << "60 degrees is past the slope limit";
}

TEST_F(Capsules, SlideAlongAWallMetAtAnAngle) {
  box("Wall", {0, 1.5f, 3}, {40, 3, 1});
  walk({4, 0, 4}, 2);
  EXPECT_NEAR(feet().z, 2.5f - cc.radius, 0.03f);
  EXPECT_GT(feet().x, 6) << "the sideways half of the motion goes on";
}

TEST_F(Capsules, ReportGroundWhileStandingEvenWithoutMotionAndNotWhileRising) {
  box("Ceiling", {0, 3, 0}, {10, 0.2f, 10});
  walk({0, 0, 0}, 0.5);
  EXPECT_EQ(cc.collisionFlags(), CharacterController::Below);
  EXPECT_EQ(cc.move({0, 0, 0}), CharacterController::Below) << "a still capsule stays grounded";

  EXPECT_EQ(cc.move({0, 0.5f, 0}), CharacterController::None);
  EXPECT_EQ(cc.move({0, 2, 0}), CharacterController::Above) << "the head meets the ceiling";
  // The ceiling's underside is at 3 - 0.1 = 2.9.
  EXPECT_NEAR(feet().y + cc.height, 2.9f, 0.03f);
}

TEST_F(Capsules, FollowATeleportOfTheirObject) {
  walk({0, 0, 0}, 0.2);
  cc.transform().setPosition({30, 5, 0});
  walk({0, 0, 0}, 1.5);
  EXPECT_NEAR(feet().x, 30, 1e-3);
  EXPECT_NEAR(feet().y, 0, 0.03f);
}

TEST_F(Capsules, PushOutOfABodyThatLandedOnThem) {
  walk({0, 0, 0}, 0.2);
  box("Crate", {0.3f, 0.5f, 0}, {1, 1, 1});  // appears overlapping the capsule
  cc.move({0, 0, 0});
  // The crate spans x from -0.2 to 0.8, so its left face is the nearest way out.
  EXPECT_NEAR(feet().x, -0.2f - cc.radius, 0.03f) << "pushed out the short way, sideways";
  EXPECT_NEAR(feet().y, 0, 0.03f);
}
