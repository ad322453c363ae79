#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Recorder.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Schedules and notes delayed calls; its routines note each step with the scaled time.
class Scheduler : public Recorder {
 public:
  void fire() { note("fire@" + std::to_string(int(std::lround(world().time().time * 60)))); }
  void scheduleZeroThenNote() {
    invoke("fire", 0);
    note("returned");
  }
  Routine waits() {
    note("step0");
    co_await WaitSeconds{1};
    note("step1@" + frameStamp());
    co_await NextFrame{};
    note("step2@" + frameStamp());
    co_await WaitSeconds{0.5};
    note("done@" + frameStamp());
  }
  std::string frameStamp() { return std::to_string(world().time().frameCount); }

 protected:
  void awake() override {}
  void onEnable() override {}
  void start() override {}
  void update() override {}
  void lateUpdate() override {}
  void onDisable() override {}
  void onDestroy() override {}
};

const ComponentRegistry& registry() {
  static const ComponentRegistry r = [] {
    ComponentRegistry r;
    r.add<Scheduler>("Scheduler").op("fire", &Scheduler::fire).op("scheduleZeroThenNote", &Scheduler::scheduleZeroThenNote);
    return r;
  }();
  return r;
}

struct Timing : ::testing::Test {
  Journal j;  // outlives the world, whose tear-down still writes to it
  World world{registry()};
  Scheduler& s = addRecorder<Scheduler>(world.createObject("s"), j, "s");
};

}  // namespace

TEST_F(Timing, DelayedCallsFollowTheGamesRules) {
  // A second scheduling of the same name adds a second call; nothing cancels the first.
  s.invoke("fire", 1.0);
  s.invoke("fire", 1.0);
  s.invoke("fire", 0.5);
  runFrames(world, 60);
  EXPECT_THAT(j.take(), ElementsAre("s.fire@30", "s.fire@60", "s.fire@60"));

  // The call runs while the object is inactive.
  s.invoke("fire", 0.25);
  s.gameObject().setActive(false);
  runFrames(world, 15);
  EXPECT_THAT(j.take(), ElementsAre("s.fire@75"));
  s.gameObject().setActive(true);

  // Delay 0 runs after the scheduling operation has returned, in the same frame.
  s.scheduleZeroThenNote();
  EXPECT_THAT(j.take(), ElementsAre("s.returned"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("s.fire@76"));

  // Scaled time stands still at time scale 0 (a pause lengthens the wait by its length), but a
  // zero delay still runs.
  s.invoke("fire", 0.5);
  runFrames(world, 10);  // 10 frames of the half second pass
  world.setTimeScale(0);
  s.invoke("fire", 0);
  runFrames(world, 120);
  EXPECT_THAT(j.take(), ElementsAre("s.fire@86"));
  world.setTimeScale(1);
  runFrames(world, 19);
  EXPECT_THAT(j.take(), IsEmpty());
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("s.fire@106"));
  EXPECT_NEAR(world.time().unscaledTime * 60, 226, 1e-6) << "unscaled time kept running";
}

TEST_F(Timing, DelayedCallsOfADestroyedComponentAreDropped) {
  s.invoke("fire", 0.5);
  world.destroy(s.gameObject());
  runFrames(world, 60);
  EXPECT_EQ(world.pendingDelayedCalls(), 0u);
  EXPECT_THAT(j.take(), IsEmpty());
}

TEST_F(Timing, UnknownDelayedOperationIsReportedNotCrashed) {
  std::vector<std::string> lines;
  world.console().setEcho(false);
  world.console().addListener([&](const std::string& l) { lines.push_back(l); });
  s.invoke("nosuch", 0);
  world.frame(kFrame);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("nosuch"));
}

TEST_F(Timing, RoutineWaitsInScaledTimeAndFrames) {
  s.startRoutine("waits", s.waits());
  EXPECT_THAT(j.take(), ElementsAre("s.step0")) << "runs up to its first wait at once";
  runFrames(world, 30);
  world.setTimeScale(0);
  runFrames(world, 100);  // the pause adds 100 frames to the one-second wait
  world.setTimeScale(1);
  runFrames(world, 29);
  EXPECT_THAT(j.take(), IsEmpty());
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("s.step1@160"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("s.step2@161"));
  runFrames(world, 30);
  EXPECT_THAT(j.take(), ElementsAre("s.done@191"));
  EXPECT_EQ(world.runningRoutines(), 0u);
}

// A skipped cutscene: the rest of the routine runs in the next routine phase, its steps in
// order and its waits (seconds and frames) over at once, paused or not; asking for a routine
// that is not running does nothing.
TEST_F(Timing, AHurriedRoutineRunsItsRemainingStepsAtOnce) {
  s.startRoutine("waits", s.waits());
  runFrames(world, 10);
  j.take();
  EXPECT_FALSE(world.hurryRoutine(s, "other"));
  world.setTimeScale(0);
  EXPECT_TRUE(world.hurryRoutine(s, "waits"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("s.step1@11", "s.step2@11", "s.done@11"));
  EXPECT_EQ(world.runningRoutines(), 0u);
  EXPECT_FALSE(world.hurryRoutine(s, "waits")) << "it has finished";
}

TEST_F(Timing, RoutineIsDroppedWithItsOwner) {
  s.startRoutine("waits", s.waits());
  j.take();
  world.destroy(s.gameObject());
  runFrames(world, 120);
  EXPECT_THAT(j.take(), IsEmpty());
  EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(Timing, PhysicsStepsAreFixedAndStopAtTimeScaleZero) {
  struct Stepper : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
  };
  auto& st = world.createObject("st").addComponent<Stepper>();
  runFrames(world, 60);
  EXPECT_EQ(st.steps, 60);
  runFrames(world, 30, 1.0 / 30.0);  // a slower frame rate: two steps a frame
  EXPECT_EQ(st.steps, 120);
  world.setTimeScale(0);
  runFrames(world, 60);
  EXPECT_EQ(st.steps, 120);
}
