/*
 * Checks how fast the driver moves and which animation is chosen for him, by steering the scripted
 * stick on open ground and reading the result after whole frames. Movement is read from his
 * position and moveDirection, animation from the Animator flags or the current Animation clip on
 * his model. The selector's b_AnimController decides which of those two it drives. Tests write
 * sprint, speed and selector fields directly where they need a state without the input that leads
 * to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestTrackWorld.h"
#include "character/PlayerAnimationC.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

using namespace gh;
using namespace gh::test;

namespace {

// The driver on open ground facing -z, away from everything on the track.
struct Locomotion : ::testing::Test, TestTrack {
  Locomotion() { standAt({0, 0, -20}, 180); }

  Vec3 feet() { return driver().transform().position(); }
  Animator& flags() { return *at("OnFoot/Driver/Model").getComponent<Animator>(); }
  Animation& clips() { return *at("OnFoot/Driver/Model").getComponent<Animation>(); }
  PlayerAnimationC& selector() { return *driver().getComponent<PlayerAnimationC>(); }
  // Height is left out. The distance is the straight line between the two ends, so the heading
  // must not change during the s seconds.
  float horizontalSpeedOver(double s) {
    const Vec3 a = feet();
    seconds(s);
    const Vec3 d = feet() - a;
    return glm::length(Vec3(d.x, 0, d.z)) / float(s);
  }
};

}  // namespace

TEST_F(Locomotion, WalkSprintAndDiagonalSpeeds) {
  pad.setAxis("Vertical", 1);
  frames(2);
  EXPECT_NEAR(horizontalSpeedOver(1), 6, 0.05f);
  EXPECT_LT(feet().z, -20) << "forward is the driver's own forward";

  walker().sprint = true;
  frames(2);
  EXPECT_NEAR(horizontalSpeedOver(1), 12, 0.05f);

  walker().sprint = false;
  // The walking speed is put back by hand along with the flag, so the diagonal below comes to 6 *
  // 1.414 = 8.49.
  legs().speed = 6;
  pad.setAxis("Horizontal", 1);
  frames(2);
  EXPECT_NEAR(horizontalSpeedOver(1), 6 * std::sqrt(2.0f), 0.05f) << "the stick is not normalised";
}

TEST_F(Locomotion, TheJumpRisesAtEightFallsAtTwentyAndCannotBeSteered) {
  pad.setAxis("Vertical", 1);
  frames(2);
  const float takeOff = feet().y;
  pad.tapButton("Jump");
  frames(1);
  // One frame of gravity is already off the launch speed: 8 - 0.333 = 7.667.
  EXPECT_NEAR(legs().moveDirection.y, 8 - 20 / 60.0f, 1e-3);
  EXPECT_EQ(flags().currentState(), "Jump");

  pad.setAxis("Vertical", 0);  // let go in mid-air
  float apex = takeOff;
  int airborne = 1;
  // The count starts at 1 for the take-off frame above. The flight should last 16 / 20 = 0.8 s, or
  // 48 frames; the limit of 120 ends the loop if he does not land.
  for (; airborne < 120 && !grounded(); ++airborne) {
    if (airborne == 10) pad.tapButton("Jump");  // no second jump in the air
    frames(1);
    apex = std::max(apex, feet().y);
    if (!grounded()) {
      EXPECT_NEAR(std::abs(legs().moveDirection.z), 6, 1e-3) << "still moving on at frame " << airborne;
    }
  }
  EXPECT_NEAR(apex - takeOff, 8.0f * 8 / (2 * 20), 0.1f) << "v^2 / 2g, less a little for the frame steps";
  EXPECT_NEAR(airborne / 60.0, 2 * 8 / 20.0, 0.05);
}

TEST_F(Locomotion, TheSelectorsTableInBothModes) {
  struct Row {
    float v;
    bool sprinting;
    const char* flag;  // the one of walk/run that is on afterwards, or "idle"
    const char* clip;
  };
  // Exactly 0.9 gives idle, although 0.5 and 0.95 on either side of it do not. At -0.5 the modes
  // differ: the walk flag is on, but the clip is Idle.
  const Row rows[] = {
      {0.5f, false, "walk", "Walk"}, {0.5f, true, "walk", "Walk"},  {0.95f, true, "run", "Run"},
      {0.95f, false, "walk", "Walk"}, {-0.5f, false, "walk", "Idle"}, {0.9f, false, "idle", "Idle"},
      {0.005f, false, "idle", "Idle"},
  };
  for (bool flagMode : {true, false}) {
    selector().b_AnimController = flagMode;
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(flagMode ? "flags " : "clips ") + std::to_string(r.v) + (r.sprinting ? " sprinting" : ""));
      standAt({0, 0, -20}, 180);
      // standAt has just run two frames with the previous row's stick, so idle is cleared here; if
      // it is on below, this row's frame set it.
      flags().setBool("idle", false);
      pad.setAxis("Vertical", r.v);
      walker().sprint = r.sprinting;
      frames(1);
      if (flagMode) {
        EXPECT_EQ(flags().getBool("walk"), std::string(r.flag) == "walk");
        EXPECT_EQ(flags().getBool("run"), std::string(r.flag) == "run");
        EXPECT_EQ(flags().getBool("idle"), std::string(r.flag) == "idle");
      } else {
        EXPECT_EQ(clips().current(), r.clip);
      }
    }
  }
}

TEST_F(Locomotion, InTheAirAndWhilePausedTheSelectorHoldsBack) {
  flags().setBool("idle", true);
  pad.tapButton("Jump");
  pad.setAxis("Vertical", 0.5f);
  frames(3);
  ASSERT_FALSE(grounded());
  EXPECT_FALSE(flags().getBool("walk"));
  EXPECT_FALSE(flags().getBool("run"));
  EXPECT_TRUE(flags().getBool("idle")) << "left as it was";
  selector().b_AnimController = false;
  frames(1);
  // Clip mode does not keep the old clip in the air: it plays Run at a stick of 0.5, which gives
  // Walk on the ground.
  EXPECT_EQ(clips().current(), "Run");

  // Long enough to land, as a jump lasts about 0.8 s.
  seconds(1);
  selector().b_AnimController = true;
  frames(2);
  ASSERT_TRUE(flags().getBool("walk"));
  world.setTimeScale(0);
  pad.setAxis("Vertical", 0);
  frames(5);
  EXPECT_TRUE(flags().getBool("walk")) << "a paused game changes nothing";
  // The stick is at 0 by now, so the kept 0.5 shows that the selector takes in no new stick value
  // during a pause.
  EXPECT_EQ(selector().moveVertical, 0.5f);
}

TEST_F(Locomotion, TheRunClipTakesTheRunSpeedAndTheDieClipIsPlayedByName) {
  std::vector<std::string> console;
  world.console().addListener([&](const std::string& l) { console.push_back(l); });
  selector().b_AnimController = false;
  selector().runMaxAnimationSpeed = 1.4f;
  // No frame is run in this test, so the clip speed and the Die clip come from these direct calls
  // alone.
  selector().AnimationSpeedSet();
  EXPECT_FLOAT_EQ(clips().speed("Run"), 1.4f);
  selector().AnimPlay();
  EXPECT_EQ(clips().current(), "Die");
  EXPECT_THAT(console, ::testing::Contains("kjas"));
}
