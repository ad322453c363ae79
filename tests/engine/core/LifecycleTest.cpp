/*
 * Pins down the order in which a World calls its components and when objects come and go.
 * Recorders write a line such as "a.awake" to a journal for each call, and take() hands over the
 * lines so far and empties it, so each check sees what happened since the last. Waking and
 * enabling happen inside the call that causes them, while start, update and lateUpdate wait for
 * world.frame, which also carries out destruction at its end. The order of takes and frames in a
 * test is therefore part of what it checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Recorder.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
struct Lifecycle : ::testing::Test {
  Journal j;  // outlives the world, whose tear-down still writes to it
  World world{testRegistry()};
};
}  // namespace

TEST_F(Lifecycle, RunsAwakeEnableStartUpdateLateInOrder) {
  GameObject& o = world.createObject("o");
  // Each recorder is woken and enabled as it is added, so a's pair is complete before b exists.
  // Within a frame it goes by phase instead: both start before either updates.
  addRecorder(o, j, "a");
  addRecorder(o, j, "b");
  EXPECT_THAT(j.take(), ElementsAre("a.awake", "a.onEnable", "b.awake", "b.onEnable"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("a.start", "b.start", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("a.update", "b.update", "a.lateUpdate", "b.lateUpdate"));
}

TEST_F(Lifecycle, InactiveParentGivesNoFramesAndReactivationOnlyEnablesAgain) {
  GameObject& parent = world.createObject("parent");
  GameObject& child = world.createObject("child", &parent);
  // Switched off before the recorder is added, so that waking is put off as well and not just the
  // frames.
  parent.setActive(false);
  addRecorder(child, j, "c");
  runFrames(world, 3);
  EXPECT_THAT(j.take(), IsEmpty());
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is still on; it is the parent that makes it inactive in the hierarchy.
  EXPECT_TRUE(child.activeSelf());

  parent.setActive(true);
  EXPECT_THAT(j.take(), ElementsAre("c.awake", "c.onEnable"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("c.start", "c.update", "c.lateUpdate"));

  parent.setActive(false);
  EXPECT_THAT(j.take(), ElementsAre("c.onDisable"));
  runFrames(world, 2);
  EXPECT_THAT(j.take(), IsEmpty());
  // Waking and starting happen once in a component's life, so this second activation brings
  // onEnable and the updates but neither awake nor start.
  parent.setActive(true);
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("c.onEnable", "c.update", "c.lateUpdate"));
}

TEST_F(Lifecycle, DisabledComponentWakesButStartsOnlyWhenEnabled) {
  GameObject& o = world.createObject("o");
  // Being disabled holds back onEnable and start, yet not awake, because the object itself is
  // active.
  Recorder& r = addRecorder(o, j, "r", /*enabled=*/false);
  runFrames(world, 2);
  EXPECT_THAT(j.take(), ElementsAre("r.awake"));
  r.setEnabled(true);
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("r.onEnable", "r.start", "r.update", "r.lateUpdate"));
  // Off and on again between two frames: the component must not start anew, nor be updated twice
  // in the next frame.
  r.setEnabled(false);
  r.setEnabled(true);
  EXPECT_THAT(j.take(), ElementsAre("r.onDisable", "r.onEnable"));
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("r.update", "r.lateUpdate")) << "one entry in the frame list, not two";
}

TEST_F(Lifecycle, DeclaredStartOrderRunsFirst) {
  GameObject& o = world.createObject("o");
  addRecorder(o, j, "plain");
  // Added second, yet it comes first in start, update and lateUpdate alike.
  addRecorder<EarlyRecorder>(o, j, "early");
  // Drops the lines from waking, which this test does not look at.
  j.take();
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("early.start", "plain.start", "early.update", "plain.update", "early.lateUpdate",
                                    "plain.lateUpdate"));
}

TEST_F(Lifecycle, ComponentsWokenDuringStartStartInTheSameFrame) {
  GameObject& level = world.createObject("level");
  level.setActive(false);
  addRecorder(level, j, "level");
  struct Activator : Recorder {
    GameObject* target = nullptr;
    void start() override {
      // Noted before the target is switched on, which puts "ctl.start" ahead of "level.awake" in
      // the journal.
      Recorder::start();
      target->setActive(true);
    }
  };
  auto& a = addRecorder<Activator>(world.createObject("controller"), j, "ctl");
  // Has to be set before the first frame, since start() uses the pointer without a check.
  a.target = &level;
  j.take();
  world.frame(kFrame);
  // The level wakes in the middle of the start phase and still gets its start and both updates in
  // this frame. Its updates come before the controller's although it started later.
  EXPECT_THAT(j.take(), ElementsAre("ctl.start", "level.awake", "level.onEnable", "level.start", "level.update",
                                    "ctl.update", "level.lateUpdate", "ctl.lateUpdate"));
}

TEST_F(Lifecycle, DestructionIsDeferredToFrameEndAndEmptiesReferences) {
  GameObject& parent = world.createObject("parent");
  GameObject& child = world.createObject("child", &parent);
  Recorder& r = addRecorder(child, j, "r");
  // References to the parent, the child and the child's component: destroying the parent alone has
  // to empty all three.
  Ref<GameObject> parentRef = parent.ref();
  Ref<GameObject> childRef = child.ref();
  Ref<Recorder> componentRef = refTo(&r);
  world.frame(kFrame);
  j.take();

  struct Destroyer : Component {
    GameObject* victim = nullptr;
    void update() override {
      // Only marks the object: the name can still be read on the next line, and r, on its child,
      // gets its lateUpdate before onDisable and onDestroy.
      world().destroy(*victim);
      seenAfterDestroy = victim->name();  // still usable for the rest of the frame
    }
    std::string seenAfterDestroy;
  };
  auto& d = world.createObject("d").addComponent<Destroyer>();
  d.victim = &parent;
  world.frame(kFrame);
  EXPECT_EQ(d.seenAfterDestroy, "parent");
  EXPECT_THAT(j.take(), ElementsAre("r.update", "r.lateUpdate", "r.onDisable", "r.onDestroy"));
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_TRUE(childRef == nullptr);
  EXPECT_TRUE(componentRef == nullptr);
  EXPECT_EQ(componentRef.get(), nullptr);
  EXPECT_FALSE(bool(childRef));
  EXPECT_EQ(world.find("child"), nullptr);
  // The victim is gone by now, so the pointer is cleared; the component is switched off as well
  // because update() would use the null pointer.
  d.victim = nullptr;
  d.setEnabled(false);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  GameObject& o = world.createObject("o");
  Recorder& a = addRecorder(o, j, "a");
  addRecorder(o, j, "b");
  world.frame(kFrame);
  j.take();
  // Asked for between two frames, the removal still waits for the end of the next one, so a gets
  // one more update and lateUpdate.
  world.destroy(a);
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("a.update", "b.update", "a.lateUpdate", "b.lateUpdate", "a.onDisable", "a.onDestroy"));
  EXPECT_EQ(o.components().size(), 1u);
  world.frame(kFrame);
  EXPECT_THAT(j.take(), ElementsAre("b.update", "b.lateUpdate"));
}

TEST_F(Lifecycle, FindSeesOnlyActiveObjects) {
  GameObject& a = world.createObject("Lamp");
  world.createObject("Bulb", &a);
  // A bare name finds an object below another one too, and a path names the way to it.
  EXPECT_EQ(world.find("Bulb"), a.findChild("Bulb"));
  EXPECT_EQ(world.find("Lamp/Bulb"), a.findChild("Bulb"));
  // Switching off the lamp hides the bulb from the search as well, though the bulb's own flag is
  // untouched.
  a.setActive(false);
  EXPECT_EQ(world.find("Bulb"), nullptr);
  EXPECT_EQ(world.find("Lamp"), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseAndFollowsTheNewParentsActivation) {
  GameObject& a = world.createObject("a");
  a.transform().setPosition({10, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  GameObject& b = world.createObject("b");
  b.transform().setPosition({10, 0, 5});
  // The pose in the world stays and the local one is worked out anew. From a, b lies 5 along world
  // z; with a turned 90 degrees about y, that direction is a's negative x, hence (-5, 0, 0).
  b.setParent(&a);
  EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(10, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(b.transform().localPosition(), Vec3(-5, 0, 0)), 0, 1e-4);
  EXPECT_EQ(b.path(), "a/b");
  a.setActive(false);
  EXPECT_FALSE(b.activeInHierarchy());
  // Its own flag was on all the time, so leaving the inactive parent is enough to make b active
  // again.
  b.setParent(nullptr);
  EXPECT_TRUE(b.activeInHierarchy());
  EXPECT_EQ(b.path(), "b");
}
