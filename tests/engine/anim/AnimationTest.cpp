/*
 * Steps an Animation component frame by frame and reads back its clip weights and clocks. A
 * cross-fade shares the weight between two clips over time, while play switches at once. Both must
 * leave the current clip alone when the name is unknown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "support/Recorder.h"

using namespace gh;
using namespace gh::test;

namespace {

struct ClipPlayer : ::testing::Test {
  World world{engineComponents()};
  // The lambda uses world, so world has to be declared first. The model in the world shares
  // ownership of the component, which keeps the reference good for the whole test.
  Animation& anim = [this]() -> Animation& {
    world.console().setEcho(false);
    auto a = std::make_shared<Animation>();
    a->clips = {"idle", "walk", "run", "die"};
    a->clip = "idle";
    world.createObject("Model").addComponent(a);
    return *a;
  }();
};

}  // namespace

TEST_F(ClipPlayer, StartsWithItsClipAndCrossFadesOverTheFadeLength) {
  world.frame(kFrame);
  EXPECT_EQ(anim.current(), "idle");
  EXPECT_EQ(anim.weight("idle"), 1);
  anim.crossFade("walk", 0.3f);
  runFrames(world, 9);  // 0.15 s
  EXPECT_NEAR(anim.weight("walk"), 0.5f, 0.02f);
  EXPECT_NEAR(anim.weight("idle"), 0.5f, 0.02f);
  // With these 12 frames the fade has had 21, or 0.35 s, which is past its 0.3 s. A restart on
  // each call would have left the clock near 0.
  for (int i = 0; i < 12; ++i) {
    anim.crossFade("walk");  // asked again every frame, as the driver's selector does
    world.frame(kFrame);
  }
  EXPECT_EQ(anim.weight("walk"), 1);
  EXPECT_FALSE(anim.isPlaying("idle"));
  EXPECT_NEAR(anim.time("walk"), 21 / 60.0f, 1e-4) << "the clip was not restarted";
}

TEST_F(ClipPlayer, PlaySwitchesAtOnceAndClipSpeedsScaleTheirClock) {
  world.frame(kFrame);
  anim.setSpeed("run", 1.5f);
  anim.play("run");
  EXPECT_EQ(anim.weight("run"), 1);
  EXPECT_FALSE(anim.isPlaying("idle"));
  runFrames(world, 60);
  EXPECT_NEAR(anim.time("run"), 1.5f, 1e-3);
  world.setTimeScale(0);
  runFrames(world, 30);
  EXPECT_NEAR(anim.time("run"), 1.5f, 1e-3) << "a paused game holds the pose";
}

TEST_F(ClipPlayer, AnUnknownClipIsReportedOnceAndIgnored) {
  std::vector<std::string> lines;
  world.console().addListener([&](const std::string& l) { lines.push_back(l); });
  world.frame(kFrame);
  // Two calls with the same unknown name, one line on the console.
  anim.crossFade("swim");
  anim.play("swim");
  EXPECT_EQ(anim.current(), "idle");
  EXPECT_THAT(lines, ::testing::ElementsAre("Animation of Model: no clip 'swim'"));
}
