/*
 * Checks the enter and exit lines that two overlapping colliders log about each other, on a plain
 * pass and when one side is teleported, switched off or destroyed. The fixture mixes the physics
 * world into the test, so a case starts with the puck at z 0 and the trigger volume centred on z
 * 10. It then changes something, steps the world and compares what takeTriggerLines returns. That
 * call also empties the log, so a bare call drops the enter lines before an exit is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A gate on the road and a puck sliding through it at 10 m/s, both listening.
struct Triggers : ::testing::Test, PhysicsWorld {
  GameObject& gate = box("Gate", {0, 1, 10}, {4, 2, 1}, /*trigger=*/true);
  GameObject& puck = box("Puck", {0, 1, 0}, {1, 1, 1});
  RigidBody& rb = body(puck);

  Triggers() {
    rb.useGravity = false;
    logTriggers(gate);
    logTriggers(puck);
  }
  void slide() { rb.setVelocity({0, 0, 10}); }
};

}  // namespace

TEST_F(Triggers, OnePassGivesOneEnterAndOneExitToBothSides) {
  slide();
  // After 0.95 s the puck is near z 9.5, inside the gate; a second later it is near 19.5, well
  // past it.
  run(0.95);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Gate enter Puck", "Puck enter Gate"));
  run(1);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Gate exit Puck", "Puck exit Gate"));
  run(1);
  EXPECT_THAT(takeTriggerLines(), IsEmpty());
}

TEST_F(Triggers, TeleportingTheVolumeAwayEndsTheOverlapAtTheNextStep) {
  puck.transform().setPosition({0, 1, 10});
  world.frame(kFrame);
  takeTriggerLines();
  gate.transform().setPosition({0, 1, 80});
  EXPECT_THAT(takeTriggerLines(), IsEmpty());
  world.frame(kFrame);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Gate exit Puck", "Puck exit Gate"));
}

TEST_F(Triggers, LeavingTheSimulationEndsOverlapsAtOnceAndOnlyTheOtherSideHears) {
  struct Case {
    const char* how;
    std::function<void(Triggers&)> end;
    std::vector<std::string> heard;
  };
  // A deactivated object does not hear its own exit, so one line is left. Disabling the collider
  // alone keeps both objects active, and both hear.
  const Case cases[] = {
      {"volume deactivated", [](Triggers& t) { t.gate.setActive(false); }, {"Puck exit Gate"}},
      {"body deactivated", [](Triggers& t) { t.puck.setActive(false); }, {"Gate exit Puck"}},
      {"volume collider disabled", [](Triggers& t) { t.gate.getComponent<BoxCollider>()->setEnabled(false); },
       {"Gate exit Puck", "Puck exit Gate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Undoes whatever the previous case switched off, then steps once to build a new overlap.
    gate.setActive(true);
    puck.setActive(true);
    gate.getComponent<BoxCollider>()->setEnabled(true);
    puck.transform().setPosition({0, 1, 10});
    world.frame(kFrame);
    takeTriggerLines();
    c.end(*this);
    EXPECT_EQ(takeTriggerLines(), c.heard);
    world.frame(kFrame);
    EXPECT_THAT(takeTriggerLines(), IsEmpty()) << "nothing more at the next step";
  }
}

TEST_F(Triggers, ADestroyedVolumeIsHeardLeavingByTheSurvivorAtTheEndOfTheFrame) {
  puck.transform().setPosition({0, 1, 10});
  world.frame(kFrame);
  takeTriggerLines();
  world.destroy(gate);
  EXPECT_THAT(takeTriggerLines(), IsEmpty()) << "destruction waits for the end of the frame";
  world.frame(kFrame);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Puck exit Gate"));
  EXPECT_EQ(physics.overlapCount(), 0u);
}

TEST_F(Triggers, StaticCollidersAndOwnBodiesDoNotCount) {
  box("Kerb", {0, 1, 10}, {1, 1, 1});  // a static collider inside the gate
  GameObject& sensor = box("Sensor", {0, 0, 0}, {3, 3, 3}, true);
  // The sensor surrounds the puck from the first step, so a pair with its own carrier would show
  // at once.
  sensor.setParent(&puck, false);      // a volume carried by the puck itself
  logTriggers(sensor);
  run(0.2);
  EXPECT_THAT(takeTriggerLines(), IsEmpty());
}

TEST_F(Triggers, AListenerThatSwitchesTheOtherSideOffEndsThePairCleanly) {
  // The driver getting into the vehicle switches itself off from inside its own enter.
  struct SwitchOff : Component {
    void onTriggerEnter(GameObject& other) override { gameObject().setActive(false); }
  };
  // Added after the logger from the constructor, so the puck still logs its enter before it goes
  // inactive; its exit reaches the gate alone.
  puck.addComponent(std::make_shared<SwitchOff>());
  slide();
  run(1);
  EXPECT_THAT(takeTriggerLines(), ElementsAre("Gate enter Puck", "Puck enter Gate", "Gate exit Puck"));
  EXPECT_EQ(physics.overlapCount(), 0u);
}
