/*
 * Checks what a line cast reports and what it passes over: the nearest solid collider with its
 * point, normal and tag, but neither triggers nor a collider that the line starts in. Further
 * tests hit the parts of a compound body and follow static colliders as they or their parents
 * move, where a frame must run before the new place is seen.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace gh;
using namespace gh::test;

namespace {
struct LineCasts : ::testing::Test, PhysicsWorld {};
}  // namespace

TEST_F(LineCasts, ReportPointNormalObjectAndTagOfTheFirstSolidHit) {
  GameObject& wall = box("Wall", {0, 1, 5}, {10, 2, 0.5f});
  wall.setTag("Wall");
  box("Far", {0, 1, 9}, {10, 2, 0.5f});
  // It lies between the start and the wall, so a cast that saw triggers would stop here first.
  box("Mist", {0, 1, 2}, {10, 2, 1}, /*trigger=*/true);
  RaycastHit hit;
  ASSERT_TRUE(physics.lineCast({0, 1, 0}, {0, 1, 20}, &hit));
  EXPECT_EQ(hit.object.get(), &wall);
  EXPECT_EQ(hit.tag, "Wall");
  // The near face of the wall: 5 - 0.25 = 4.75.
  EXPECT_NEAR(hit.point.z, 4.75f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3);
  EXPECT_FALSE(physics.lineCast({0, 1, 0}, {0, 1, 4}, &hit)) << "short of the wall; the trigger is not seen";
}

TEST_F(LineCasts, RaysStartingInsideAColliderDoNotHitIt) {
  box("Crate", {0, 0, 0}, {2, 2, 2});
  // The local variable hides the method of the same name, hence the qualified call.
  CharacterController& walker = PhysicsWorld::walker({0, 3, 0});
  world.frame(kFrame);
  EXPECT_FALSE(physics.lineCast({0, 0, 0}, {0, 0, 10}));
  EXPECT_FALSE(physics.lineCast(walker.transform().position() + Vec3(0, 1, 0), {0, 3, 10}));
  // Ending inside is no obstacle: the line enters through the face at z = -1.
  EXPECT_TRUE(physics.lineCast({0, 0, -5}, {0, 0, 0}));
}

TEST_F(LineCasts, NameThePartOfABodyThatWasHit) {
  GameObject& van = world.createObject("Van");
  van.transform().setPosition({0, 1, 10});
  GameObject& cab = box("Cab", {0, 0, -1}, {2, 2, 2});
  GameObject& back = box("Back", {0, 0, 1}, {2, 2, 2});
  back.setTag("Wall");
  // With false the local pose is kept, so the cab ends up at z = 10 - 1 = 9 and the back at z =
  // 11.
  cab.setParent(&van, false);
  back.setParent(&van, false);
  body(van).useGravity = false;
  RaycastHit hit;
  ASSERT_TRUE(physics.lineCast({0, 1, 20}, {0, 1, 0}, &hit));
  EXPECT_EQ(hit.object.get(), &back);
  EXPECT_EQ(hit.tag, "Wall");
  ASSERT_TRUE(physics.lineCast({0, 1, 0}, {0, 1, 20}, &hit));
  EXPECT_EQ(hit.object.get(), &cab);
}

// Statics are looked at only when something at or above them moves: moving a wall's parent,
// the wall itself, or putting it under another parent is followed at the next step, and a wall
// whose old parent is gone stays where its new one holds it.
TEST_F(LineCasts, StaticsFollowTheirOwnAndTheirParentsMoves) {
  GameObject& street = world.createObject("Street");
  GameObject& wall = box("Wall", {0, 1, 5}, {10, 2, 0.5f});
  wall.setParent(&street);
  world.frame(kFrame);
  // A cast of 4 m centred on z, short enough not to find the wall at one of its other places.
  auto wallAt = [&](float z) {
    RaycastHit hit;
    return physics.lineCast({0, 1, z - 2}, {0, 1, z + 2}, &hit) && hit.object.get() == &wall;
  };
  ASSERT_TRUE(wallAt(5));
  street.transform().setPosition({0, 0, 10});
  world.frame(kFrame);
  EXPECT_TRUE(wallAt(15)) << "moved with its parent";
  EXPECT_FALSE(wallAt(5));
  wall.transform().setLocalPosition({0, 1, -3});
  world.frame(kFrame);
  // Street stands at z = 10 and the wall at local -3, so 7.
  EXPECT_TRUE(wallAt(7)) << "moved by itself";

  GameObject& yard = world.createObject("Yard");
  yard.transform().setPosition({0, 0, 30});
  // The local pose is kept again: 30 - 3 = 27. Street goes only after the wall has left it.
  wall.setParent(&yard, false);
  world.destroy(street);
  world.frame(kFrame);
  EXPECT_TRUE(wallAt(27)) << "under its new parent";
  yard.transform().setPosition({0, 0, 40});
  world.frame(kFrame);
  EXPECT_TRUE(wallAt(37)) << "and moves with it";
}
