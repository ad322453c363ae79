// A replay watched in a window: the watcher pauses it, plays it slower and faster with the keys,
// a pad and the on-screen buttons, and the run stays the recorded one to its last checksum, even
// with a driving key held all along.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "replay/ReplayControls.h"
#include "replay/RunRecorder.h"
#include "replay/RunReplayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/Devices.h"
#include "support/TempDir.h"

using namespace gh;

namespace {

// Twenty seconds of the autopilot's run of a level, kept as a replay.
replay::Replay recordLevel(const test::TempDir& dir, int level) {
  const auto file = (dir.path() / "run.replay").string();
  {
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    EXPECT_TRUE(run.load());
    run.startAutopilot();
    RunRecorder recorder(run.world, run.input, file, {.gameVersion = "test", .level = level}, nullptr);
    for (int frame = 0; frame < 20 * 60; ++frame) {
      run.frame();
      recorder.afterFrame();
    }
  }
  auto read = replay::readFile(file, "test");
  EXPECT_TRUE(std::holds_alternative<replay::Replay>(read)) << std::get<std::string>(read);
  return std::get<replay::Replay>(read);
}

// The app's loop in a window: the frames the controls let run, then a picture.
struct Watching {
  HeadlessMission run;
  test::Devices devices;
  std::ostringstream said;
  std::unique_ptr<RunReplayer> replayer;

  bool pointerHeld = false;  // the window was asked to hold the pointer for a camera

  explicit Watching(replay::Replay r) : run(gameContent(), GOLDEN_HOUR_ASSETS, r.header.level) {
    EXPECT_TRUE(run.load());
    run.input.addSource(devices);
    replayer = std::make_unique<RunReplayer>(run.world, run.input, std::move(r), said, RunReplayer::Shown::Watched);
  }
  ~Watching() { run.input.removeSource(devices); }
  // Returns the frames run over that many pictures.
  int pictures(int count) {
    int ran = 0;
    for (int i = 0; i < count && !replayer->exitStatus(); ++i)
      for (int n = replayer->framesBeforePicture(); n > 0 && !replayer->exitStatus(); --n, ++ran) {
        replayer->beforeFrame();
        if (replayer->exitStatus()) break;
        run.world.frame(1.0 / 60.0);
        replayer->afterFrame();
        pointerHeld = pointerHeld || run.input.pointerLookAsked();
      }
    return ran;
  }
  std::string shownSpeed() {
    return run.world.persistentScene().findPath("ReplayControls/Bar/Speed/Label")->getComponent<Text>()->text;
  }
};

}  // namespace

TEST(ReplayControls, PauseAndEverySpeedKeepTheRecordedRunToItsLastCheck) {
  test::TempDir dir;
  Watching w(recordLevel(dir, 2));
  // The watcher holds the throttle the whole time: it reaches the controls only, never the run.
  w.devices.keyboard.action("Forward") = true;
  EXPECT_EQ(w.pictures(60), 60) << "one frame a picture at first";
  EXPECT_EQ(w.shownSpeed(), "1x");

  w.devices.keyboard.arrowLeft = true;  // an arrow steps the speed down, once a press; so does the d-pad
  w.pictures(1);
  w.devices.keyboard.arrowLeft = false;
  w.pictures(1);
  w.devices.pad.dpadLeft = true;
  w.pictures(1);
  w.devices.pad.dpadLeft = false;
  EXPECT_EQ(w.shownSpeed(), "0.25x");
  EXPECT_EQ(w.pictures(40), 10) << "a frame every fourth picture";

  w.devices.pad.a = true;  // a pad's A pauses
  w.pictures(1);
  w.devices.pad.a = false;
  EXPECT_EQ(w.shownSpeed(), "Paused");
  const int frameBefore = w.replayer->frame();
  const double timeBefore = w.run.world.time().unscaledTime;
  EXPECT_EQ(w.pictures(90), 0);
  EXPECT_EQ(w.replayer->frame(), frameBefore);
  EXPECT_EQ(w.run.world.time().unscaledTime, timeBefore) << "paused, the game runs no frame at all";

  // The on-screen buttons: four steps up from a quarter is as fast as it goes; then play again.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Button::pressAt(w.run.world, "ReplayControls/Bar/Faster"));
  EXPECT_EQ(w.shownSpeed(), "Paused");
  EXPECT_TRUE(Button::pressAt(w.run.world, "ReplayControls/Bar/Pause"));
  EXPECT_EQ(w.shownSpeed(), "4x");
  EXPECT_EQ(w.pictures(10), 40);

  w.pictures(100000);
  EXPECT_EQ(w.replayer->exitStatus(), 0) << w.said.str();
  EXPECT_THAT(w.said.str(), ::testing::HasSubstr("replay matches: 20 checks over 20 seconds"));
}

// On foot the camera turns with the mouse and asks the window for the pointer; while a replay is
// watched it never gets it, so that the watcher can click the controls.
TEST(ReplayControls, AWatchedWalkLeavesThePointerToTheWatcher) {
  test::TempDir dir;
  Watching w(recordLevel(dir, 1));
  w.pictures(100000);
  EXPECT_EQ(w.replayer->exitStatus(), 0) << w.said.str();
  EXPECT_FALSE(w.pointerHeld);
}

TEST(ReplayControls, SpeedsStepWithinTheirRangeAndAddUpToWholeFrames) {
  ReplaySpeed speed;
  for (int i = 0; i < 9; ++i) speed.slower();
  EXPECT_EQ(speed.label(), "0.25x");
  for (int i = 0; i < 9; ++i) speed.faster();
  EXPECT_EQ(speed.label(), "4x");
  for (double wanted : {0.5, 0.25}) {
    ReplaySpeed s;
    while (s.speed() > wanted) s.slower();
    int frames = 0;
    for (int picture = 0; picture < 400; ++picture) frames += s.framesBeforePicture();
    EXPECT_EQ(frames, int(400 * wanted)) << wanted;
  }
}
