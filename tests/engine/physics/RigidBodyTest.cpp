/*
 * Checks how simulated bodies and object transforms drive each other. Bodies fall, are slowed by
 * drag, stop with the clock and can be frozen, and their motion shows in the transform after a
 * frame. In the other direction, moving a transform or its parent carries the body along, and
 * switching a body or its object off changes the counts of bodies and static colliders.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace gh;
using namespace gh::test;

namespace {
struct RigidBodies : ::testing::Test, PhysicsWorld {};
}  // namespace

TEST_F(RigidBodies, FallAndComeToRestOnTheGround) {
  ground();
  GameObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1});
  body(crate);
  run(3);
  // The crate is 1 m high, so its centre rests half a metre above the ground.
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate.getComponent<RigidBody>()->velocity().y, 0, 0.05f);
}

TEST_F(RigidBodies, DragDividesVelocityByOnePlusDragTimesStepEachStep) {
  GameObject& puck = box("Puck", {0, 10, 0}, {1, 1, 1});
  RigidBody& rb = body(puck);
  rb.useGravity = false;
  rb.drag = 5;
  rb.setVelocity({10, 0, 0});
  world.frame(kFrame);
  // One step divides by 1 + 5 / 60 = 1.0833, giving 9.231; the second divides again, giving 8.521.
  EXPECT_NEAR(rb.velocity().x, 10 / (1 + 5.0 / 60), 1e-3);
  world.frame(kFrame);
  EXPECT_NEAR(rb.velocity().x, 10 / std::pow(1 + 5.0 / 60, 2), 1e-3);
  rb.drag = 0;
  const float before = rb.velocity().x;
  run(1);
  EXPECT_NEAR(rb.velocity().x, before, 1e-3) << "drag 0 leaves the velocity alone";
}

TEST_F(RigidBodies, NothingMovesWhileTimeStandsStill) {
  GameObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1});
  body(crate).setVelocity({3, 0, 0});
  // The velocity set before survives the standstill: half a second at 3 m/s later carries the
  // crate past x = 1.
  world.setTimeScale(0);
  run(1);
  EXPECT_EQ(crate.transform().position(), Vec3(0, 5, 0));
  world.setTimeScale(1);
  run(0.5);
  EXPECT_LT(crate.transform().position().y, 5);
  EXPECT_GT(crate.transform().position().x, 1);
}

TEST_F(RigidBodies, FreezeAllHoldsTheBodyInPlaceAgainstGravityAndHits) {
  ground();
  GameObject& car = box("Car", {0, 3, 0}, {2, 1, 4});
  RigidBody& rb = body(car, 1000);
  rb.setConstraints(RigidBody::FreezeAll);
  GameObject& rock = box("Rock", {0, 6, 0}, {1, 1, 1});
  body(rock, 50);
  run(2);
  EXPECT_NEAR(car.transform().position().y, 3, 1e-4);
  // The car's top is at 3 + 0.5, and the rock's centre half a metre above that.
  EXPECT_NEAR(rock.transform().position().y, 4, 0.05f) << "the rock lands on the frozen car";
  // The dot product with the identity rotation is 1 only if the hit has not turned the car.
  EXPECT_FLOAT_EQ(glm::dot(car.transform().rotation(), Quat(1, 0, 0, 0)), 1);
}

TEST_F(RigidBodies, TeleportByTransformMovesTheBodyAndKeepsItsVelocity) {
  GameObject& puck = box("Puck", {0, 10, 0}, {1, 1, 1});
  RigidBody& rb = body(puck);
  rb.useGravity = false;
  rb.setVelocity({0, 0, 6});
  run(1);
  puck.transform().setPosition({50, 10, 0});
  run(0.5);
  EXPECT_NEAR(puck.transform().position().x, 50, 1e-3);
  // The first second took it to z = 6, the teleport put it back to 0, and half a second at 6 m/s
  // makes 3.
  EXPECT_NEAR(puck.transform().position().z, 3, 0.05f);
  // Turning the body leaves its velocity as it was in world axes, so z still reads 6 afterwards.
  rb.setRotation(eulerToQuat({0, 90, 0}));
  world.frame(kFrame);
  EXPECT_NEAR(puck.transform().eulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(rb.velocity().z, 6, 1e-3);
}

TEST_F(RigidBodies, BodyUnderAMovedParentFollowsIt) {
  GameObject& level = world.createObject("Level");
  GameObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1});
  RigidBody& rb = body(crate);
  rb.useGravity = false;
  crate.setParent(&level);
  run(0.2);
  level.transform().setPosition({0, 0, 100});
  run(0.2);
  // The body must take over the parent's move; writing its own old pose back would return the
  // crate to z = 0.
  EXPECT_NEAR(crate.transform().position().z, 100, 1e-3);
}

TEST_F(RigidBodies, CollidersBelowABodyAreItsShapeAndLeaveWithIt) {
  ground();
  GameObject& cart = world.createObject("Cart");
  cart.transform().setPosition({0, 4, 0});
  GameObject& deck = box("Deck", {0, 0, 0}, {2, 0.5f, 2});
  deck.setParent(&cart, false);
  body(cart, 10);
  run(3);
  // The deck is part of the cart's body and so is not counted here.
  EXPECT_EQ(physics.staticCount(), 1u) << "only the ground stands alone";
  EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.03f);
  cart.getComponent<RigidBody>()->setEnabled(false);
  world.frame(kFrame);
  EXPECT_EQ(physics.staticCount(), 2u) << "without its body, the deck is a static collider";
}

TEST_F(RigidBodies, DeactivatedBodyLeavesTheSimulationAndComesBackWhereItsTransformIs) {
  GameObject& crate = box("Crate", {0, 5, 0}, {1, 1, 1});
  body(crate);
  run(0.5);
  crate.setActive(false);
  // Read without running a frame: the body has to be gone as soon as its object is inactive.
  EXPECT_EQ(physics.bodyCount(), 0u);
  crate.transform().setPosition({3, 20, 0});
  crate.setActive(true);
  world.frame(kFrame);
  EXPECT_NEAR(crate.transform().position().x, 3, 1e-4);
  // One frame of falling is well within this tolerance, while a body resumed at its old height
  // would be about 15 m off.
  EXPECT_NEAR(crate.transform().position().y, 20, 0.01f);
}
