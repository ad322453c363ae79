/*
 * Walks the driver through the test track by scripted input, to check sprinting and what happens
 * at the vehicle, at the two destinations and at the edge of the vehicle's zone. The arrival tests
 * hold the stick and run single frames until an object or sound changes, so the delays that follow
 * are counted from the frame of arrival. Those loops give up after 120 frames, two seconds of
 * walking, and the checks after them then fail. Axes and held buttons stay set between frames, so
 * a repeated step has to reset them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestTrackWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Minimap.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The driver on open ground, facing away from the vehicle so that walking leads nowhere.
struct OnFoot : ::testing::Test, TestTrack {
  OnFoot() { standAt({0, 0, -20}, 180); }

  void startSprint() {
    pad.setAxis("Vertical", 0.95f);
    pad.setButton("Sprint", true);
    // The first frame starts the sprint, the second raises the speed to 12.
    frames(2);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(walker().sprint);
  }
};

}  // namespace

TEST_F(OnFoot, SprintStartsOnlyPastTheThresholdOnTheGroundAndSpeedsUpTheNextFrame) {
  pad.setAxis("Vertical", 0.9f);
  pad.tapButton("Sprint");
  frames(2);
  EXPECT_FALSE(walker().sprint) << "0.9 exactly is not past it";

  pad.setAxis("Vertical", 0.95f);
  pad.setButton("Sprint", true);  // pressed and held
  frames(1);
  EXPECT_TRUE(walker().sprint);
  EXPECT_EQ(legs().speed, 6) << "the speed follows a frame later";
  frames(1);
  EXPECT_EQ(legs().speed, 12);
}

TEST_F(OnFoot, SprintDoesNotStartInTheAirButGoesOnThroughAJump) {
  pad.tapButton("Jump");
  frames(1);
  ASSERT_FALSE(grounded());
  pad.setAxis("Vertical", 0.95f);
  pad.tapButton("Sprint");
  frames(1);
  EXPECT_FALSE(walker().sprint);
  // Lets him land, since a sprint cannot start in the air.
  seconds(1);

  startSprint();
  pad.tapButton("Jump");
  // Ten frames are well inside the jump's flight of about 48.
  frames(10);
  ASSERT_FALSE(grounded());
  EXPECT_TRUE(walker().sprint);
  EXPECT_EQ(legs().speed, 12);
}

TEST_F(OnFoot, EachWayOfEndingTheSprintReturnsToWalkingInThatFrame) {
  struct Case {
    const char* how;
    std::function<void(ScriptedInput&)> act;
  };
  const Case cases[] = {
      {"stick eased off", [](ScriptedInput& p) { p.setAxis("Vertical", 0.01f); }},
      {"Fire1 pressed", [](ScriptedInput& p) { p.tapButton("Fire1"); }},
      {"Sprint released", [](ScriptedInput& p) { p.setButton("Sprint", false); }},
      {"left Shift released", [](ScriptedInput& p) { p.setKey(Key::LeftShift, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Held from the start so that the last case has a key to release; that release ends the sprint
    // even with the Sprint button still down.
    pad.setKey(Key::LeftShift, true);
    startSprint();
    frames(1);
    EXPECT_EQ(legs().speed, 12);
    c.act(pad);
    frames(1);
    EXPECT_FALSE(walker().sprint);
    // Unlike the start of a sprint, its end changes the speed in the same frame.
    EXPECT_EQ(legs().speed, 6);
    // Everything is let go before standAt runs its two frames, so the next case's Sprint counts as
    // a new press.
    pad.releaseAll();
    standAt({0, 0, -20}, 180);
  }
}

TEST_F(OnFoot, WalkingIntoTheEntryPointHandsControlToTheVehicle) {
  GameObject& car = at("ambulance");
  standAt({0, 0, -10}, 0);
  pad.setAxis("Vertical", 1);
  for (int i = 0; i < 120 && at("OnFoot").activeSelf(); ++i) frames(1);

  EXPECT_FALSE(at("Track/CarEntry").activeSelf());
  EXPECT_TRUE(at("Track/Checkpoint").activeSelf());
  EXPECT_TRUE(car.getComponent<AudioSource>()->enabled());
  EXPECT_FALSE(at("OnFoot").activeSelf()) << "the driver and his group are gone";
  EXPECT_TRUE(at("Hud/VehicleHud").activeSelf());
  EXPECT_TRUE(at("VehicleCam").activeSelf());
  EXPECT_EQ(at("Hud/MiniMap").getComponent<MiniMap>()->target.get(), &car);
  EXPECT_FALSE(car.getComponent<MinimapMarker>()->shownActive);

  // The same stick now drives the vehicle.
  seconds(3);
  EXPECT_GT(car.getComponent<VehicleController>()->speedKmh(), 20);
}

TEST_F(OnFoot, ReachingTheFirstDestinationCutsToTheClosingShotAndOpensSuccessLater) {
  standAt({-15, 0, 43}, 0);
  pad.setAxis("Vertical", 1);
  // The loop ends in the frame that removes the pad, so the panel must open between 3.4 and 3.6 s
  // after it.
  for (int i = 0; i < 120 && at("Track/FinishPad").activeSelf(); ++i) frames(1);

  EXPECT_FALSE(at("Track/FinishPad").activeSelf());
  EXPECT_FALSE(at("OnFoot/PlayerCam").activeSelf());
  EXPECT_TRUE(at("Cam12").activeSelf());
  EXPECT_FALSE(at("Hud/PlayerPanel").activeSelf());
  EXPECT_TRUE(walker().unableToMove);
  EXPECT_THAT(sounds.played, ElementsAre("success")) << "the arrival is heard at once";
  seconds(3.4);
  EXPECT_FALSE(at("Hud/SuccessPanel").activeSelf());
  seconds(0.2);
  EXPECT_TRUE(at("Hud/SuccessPanel").activeSelf());
  EXPECT_THAT(sounds.played, ElementsAre("success", "success")) << "and the panel has its own";
}

TEST_F(OnFoot, EachVisitToTheSecondDestinationPlaysTheSoundAndOpensSuccessThreeSecondsOn) {
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    standAt({-32, 0, 43}, 0);
    pad.setAxis("Vertical", 1);
    // Cleared after standAt, so that a sound left from the visit before cannot end the loop below
    // at once.
    sounds.played.clear();
    for (int i = 0; i < 120 && sounds.played.empty(); ++i) frames(1);
    EXPECT_THAT(sounds.played, ElementsAre("success"));
    EXPECT_TRUE(at("Track/HospitalPad").activeSelf()) << "the second destination stays";
    pad.setAxis("Vertical", 0);
    // The first visit leaves the panel open; hidden here, it has to be opened anew by the second.
    at("Hud/SuccessPanel").setActive(false);
    seconds(2.9);
    EXPECT_FALSE(at("Hud/SuccessPanel").activeSelf());
    seconds(0.2);
    EXPECT_TRUE(at("Hud/SuccessPanel").activeSelf());
  }
}

TEST_F(OnFoot, LeavingTheVehiclesZoneHidesTheEnterButtonEvenWhenAlreadyHidden) {
  standAt({6.5f, 0, -2}, 90);  // inside the zone around the vehicle, facing away
  GameObject& button = at("Hud/EnterButton");
  button.setActive(true);
  pad.setAxis("Vertical", 1);
  // One second at walking speed takes him about 6 units along +x, out of the zone.
  seconds(1);
  EXPECT_FALSE(button.activeSelf());

  // The second walk begins with the button as the first left it, hidden, and leaving must not
  // bring it back.
  standAt({6.5f, 0, -2}, 90);
  pad.setAxis("Vertical", 1);
  seconds(1);
  EXPECT_FALSE(button.activeSelf());
}
