/*
 * Drives Animator state machines written as short lines of text. AnimatorGraph::parse turns the
 * lines into a graph or a message, the graph is given to an Animator in a world, and each frame
 * advances the state clock and may take a transition. The tests set flags and triggers between
 * frames and read the state back. The last ones feed in faulty graphs, directly and through a
 * scene file, to check the messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/scene/SceneLoader.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

using namespace gh;
using namespace gh::test;
using ::testing::HasSubstr;

namespace {

// parse gives back either a graph or a message. A message is recorded as a failure and an empty
// graph is returned, so the test goes on and reports its own results too.
AnimatorGraph graphOf(const std::vector<std::string>& lines) {
  auto parsed = AnimatorGraph::parse(lines);
  if (auto* e = std::get_if<std::string>(&parsed)) ADD_FAILURE() << *e;
  return std::get_if<AnimatorGraph>(&parsed) ? std::get<AnimatorGraph>(parsed) : AnimatorGraph{};
}

// The driver's controller: walking and running on flags, a jump on a trigger that ends by
// itself, a footstep event half-way through the walk.
struct Animators : ::testing::Test {
  World world{engineComponents()};
  Animator* animator = nullptr;
  std::vector<std::string> console;

  Animators() {
    world.console().setEcho(false);
    world.console().addListener([this](const std::string& line) { console.push_back(line); });
  }
  Animator& make(const std::vector<std::string>& lines) {
    GameObject& o = world.createObject("Model");
    auto a = std::make_shared<Animator>();
    // The graph is set before the component joins the object, so the animator never runs without
    // one.
    a->graph = std::make_shared<const AnimatorGraph>(graphOf(lines));
    o.addComponent(a);
    animator = a.get();
    return *a;
  }
  // In these lines a comma means that both flags are needed, "!" that the flag must be false,
  // "any" that the transition starts from whatever state is current, and "after" that it waits for
  // that much state time.
  Animator& driver() {
    return make({"states Idle Walk Run Jump", "bools walk run idle", "triggers Jump", "Idle -> Walk when walk",
                 "Walk -> Run when run, walk", "Walk -> Idle when !walk", "Run -> Walk when !run",
                 "any -> Jump when Jump fade 0.1", "Jump -> Idle after 0.5"});
  }
};

}  // namespace

TEST_F(Animators, FlagsMoveTheStateOneTransitionPerFrame) {
  Animator& a = driver();
  EXPECT_EQ(a.currentState(), "Idle");
  a.setBool("walk", true);
  a.setBool("run", true);
  // Both flags are already set, yet the first frame stops at Walk: Idle has no way to Run, and a
  // frame takes one transition at most. The way back below needs two frames for the same reason.
  world.frame(kFrame);
  EXPECT_EQ(a.currentState(), "Walk");
  world.frame(kFrame);
  EXPECT_EQ(a.currentState(), "Run");
  a.setBool("run", false);
  a.setBool("walk", false);
  runFrames(world, 2);
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(Animators, ATriggerFiresOnceAndAnExitTimeEndsTheState) {
  Animator& a = driver();
  a.setTrigger("Jump");
  world.frame(kFrame);
  EXPECT_EQ(a.currentState(), "Jump");
  EXPECT_FALSE(a.getTrigger("Jump")) << "used up";
  EXPECT_EQ(a.previousState(), "Idle");
  // At 60 frames a second, 6 frames are the 0.1 s fade. The 20 after them bring the jump to about
  // 0.43 s, still short of 0.5, and the last 5 to about 0.52 s, past it.
  runFrames(world, 6);
  EXPECT_EQ(a.previousState(), "") << "the 0.1 s fade is over";
  runFrames(world, 20);
  EXPECT_EQ(a.currentState(), "Jump");
  runFrames(world, 5);
  EXPECT_EQ(a.currentState(), "Idle") << "after 0.5 s";
}

TEST_F(Animators, ResetTriggerCancelsItAndPlayJumpsToAStateByName) {
  Animator& a = driver();
  a.setTrigger("Jump");
  a.resetTrigger("Jump");
  world.frame(kFrame);
  EXPECT_EQ(a.currentState(), "Idle");
  // play acts at once, without waiting for a frame or needing a transition into the state, and
  // starts its clock from 0.
  a.play("Run");
  EXPECT_EQ(a.currentState(), "Run");
  EXPECT_EQ(a.stateTime(), 0);
}

TEST_F(Animators, SpeedAndTimeScaleDriveTheClock) {
  Animator& a = driver();
  a.play("Jump");
  a.speed = 2;
  // 16 frames at double speed are about 0.53 s of state time, just past the jump's 0.5 s.
  runFrames(world, 16);
  EXPECT_EQ(a.currentState(), "Idle") << "0.5 s of state time in 0.27 s at speed 2";

  a.play("Jump");
  world.setTimeScale(0);
  runFrames(world, 60);
  EXPECT_EQ(a.currentState(), "Jump") << "paused";
  a.unscaledTime = true;
  // speed is still 2, so the same 16 frames are enough once the clock ignores the time scale of 0.
  runFrames(world, 16);
  EXPECT_EQ(a.currentState(), "Idle") << "unless it runs on unscaled time";
}

TEST(AnimatorEvents, CallTheOperationOnceEachTimeTheStateClockPassesIt) {
  // A world whose registry knows the recorder's operation.
  ComponentRegistry own;
  own.add<Recorder>("Recorder").op("ping", &Recorder::ping);
  own.add<Animator>("Animator");
  Journal j;  // outlives the world, whose teardown still writes to it
  World w{own};
  GameObject& model = w.createObject("Model");
  auto animator = std::make_shared<Animator>();
  // The state leads back to itself after 0.5 s, which starts its clock again. In the 60 frames of
  // the run, the event at 0.25 s therefore comes round twice.
  animator->graph = std::make_shared<const AnimatorGraph>(graphOf({"states Walk", "Walk -> Walk after 0.5", "event Walk 0.25 ping"}));
  model.addComponent(animator);
  addRecorder(model, j, "r");
  j.take();
  runFrames(w, 60);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.ping"), 2) << "at 0.25 s and at 0.75 s";
}

TEST_F(Animators, UnknownNamesAreReportedOnceAndChangeNothing) {
  Animator& a = driver();
  a.setBool("sprint", true);
  a.setBool("sprint", true);
  a.play("Swim");
  EXPECT_FALSE(a.getBool("sprint"));
  EXPECT_EQ(a.currentState(), "Idle");
  // The repeated setBool adds no second line, nor does asking for the unknown flag with getBool,
  // which answers false.
  ASSERT_EQ(console.size(), 2u);
  EXPECT_THAT(console[0], HasSubstr("no bool 'sprint'"));
  EXPECT_THAT(console[1], HasSubstr("no state 'Swim'"));
}

TEST(AnimatorGraphs, FaultsNameTheLineAndWhatIsWrong) {
  // Each case pairs a graph's lines with a part of the message expected. The first also pins down
  // the form in which the line's number and text are given.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"states A", "A -> B"}, "line 2 \"A -> B\": no state 'B'"},
      {{"states A B", "A -> B when fast"}, "no bool or trigger 'fast'"},
      {{"states A B", "triggers T", "A -> B when !T"}, "trigger 'T' cannot be wanted false"},
      {{"states A B", "A -> B after soon"}, "'after' needs a time in seconds"},
      {{"states A B", "A -> B quickly"}, "unexpected 'quickly'"},
      {{"states A A"}, "'A' is declared twice"},
      {{"states A", "event A -1 ping"}, "'-1' is not a time in seconds"},
      {{"walk faster"}, "expected 'FROM -> TO ...'"},
  };
  for (const auto& [lines, fault] : cases) {
    auto parsed = AnimatorGraph::parse(lines);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << fault;
    EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(fault));
  }
}

TEST(AnimatorGraphs, ABadControllerInASceneIsRefusedAtLoadWithFileObjectAndField) {
  TempDir dir;
  dir.write("scenes/Bad.scene",
            "object Fade\n"
            "  component Animator\n"
            "    controller = [\"states Black Clear\", \"Black -> Clear when FadeIn\"]\n");
  World world{engineComponents()};
  SceneBuild built = buildScene(world, prepareScene(SceneAssets(dir.path()), "Bad"));
  ASSERT_FALSE(built.scene);
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_THAT(built.errors[0], HasSubstr("Bad.scene:3"));
  EXPECT_THAT(built.errors[0], HasSubstr("object Fade, component Animator, field controller"));
  EXPECT_THAT(built.errors[0], HasSubstr("no bool or trigger 'FadeIn'"));
}
