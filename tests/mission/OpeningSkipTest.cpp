// Skipping an opening seen before, on the real mission scene: a tap or a key runs the rest of the
// opening at once, its steps in their usual order, and lands on the level's instructions with the
// driver on foot; an opening not yet seen plays through, and is remembered once it has. Either
// way a caption under the picture says what it shows, until the instructions come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "mission/OpeningSkip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

struct Opening {
  HeadlessMission run;
  UiSystem ui{run.world};
  FocusNavigator navigator{run.world, ui};
  ScriptedInput hands;
  std::vector<std::string> steps;  // the opening's moves, in order, once the skip is asked for
  bool watching = false;

  Opening(int level, bool seen) : run(gameContent(), GOLDEN_HOUR_ASSETS, level) {
    if (seen) run.store.set(OpeningSkip::seenKey(level - 1), 1);
    ui.setScreenSize({1280, 720});
    run.input.addSource(ui);
    run.input.addSource(hands);
    run.world.trace().addListener([this](const TraceEvent& e) {
      if (watching && (e.kind == "trigger" || e.kind == "activate" || e.kind == "deactivate"))
        steps.push_back(e.kind + " " + e.path + (e.detail.empty() ? "" : " " + e.detail));
    });
    EXPECT_TRUE(run.load());
  }
  ~Opening() {
    run.input.removeSource(hands);
    run.input.removeSource(ui);
  }

  GameObject* object(const std::string& path) { return run.world.activeScene().findPath(path); }
  bool shown(const std::string& path) {
    GameObject* o = object(path);
    return o && o->activeInHierarchy();
  }
  void play(double seconds) {
    for (int n = int(seconds * 60 + 0.5); n > 0; --n) run.frame();
  }
  size_t indexOf(const std::string& step) const {
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i] == step) return i;
    return steps.size();
  }
};

}  // namespace

TEST(OpeningSkip, ASeenOpeningSkipsAtOnceByTapOrKeyWithItsStepsInOrder) {
  struct Case {
    int level;
    bool byKey;
    std::vector<std::string> inOrder;  // steps of the opening, as they must follow each other
  };
  const Case cases[] = {
      {1, false, {"trigger FadeCanvas/Fade FadeOut", "deactivate Levels/Level1/CrashCam", "activate Levels/Level1/HospitalCam",
                  "deactivate Levels/Level1/HospitalCam", "activate Player", "activate Instructions/Instruction1"}},
      {4, true, {"trigger FadeCanvas/Fade FadeOut", "deactivate Levels/Level4/OpeningCam", "activate Player",
                 "activate Instructions/Instruction4"}},
      {5, false, {"trigger FadeCanvas/Fade FadeOut", "trigger Levels/Level5/Dog Die", "trigger FadeCanvas/Fade FadeIn",
                  "deactivate Levels/Level5/OpeningCam", "activate Player", "activate Instructions/Instruction5"}},
      {9, true, {"trigger FadeCanvas/Fade FadeOut", "deactivate Levels/Level9/OpeningCam", "activate Player",
                 "activate Instructions/Instruction9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Opening o(c.level, true);
    o.play(1);
    ASSERT_TRUE(o.shown("OpeningSkip/Prompt")) << "the prompt shows over a seen opening";
    EXPECT_FALSE(o.shown("Instructions/Instruction" + std::to_string(c.level)));
    o.watching = true;
    if (c.byKey)
      o.hands.tapKey(Key::Submit);
    else
      ASSERT_TRUE(Button::pressAt(o.run.world, "OpeningSkip/Prompt/Skip"));
    o.play(2.0 / 60);

    EXPECT_TRUE(o.shown("Instructions/Instruction" + std::to_string(c.level))) << "at once";
    EXPECT_TRUE(o.shown("Player")) << "the driver is on foot";
    EXPECT_FALSE(o.shown("OpeningSkip/Prompt"));
    EXPECT_LT(o.run.world.time().unscaledTime, 1.2);
    size_t last = 0;
    for (const std::string& step : c.inOrder) {
      const size_t at = o.indexOf(step);
      ASSERT_LT(at, o.steps.size()) << step << " never came";
      EXPECT_GE(at, last) << step << " out of order:\n" << ::testing::PrintToString(o.steps);
      last = at;
    }
    // The screen comes out of black onto the panel rather than dipping over it.
    o.play(1);
    EXPECT_TRUE(o.shown("Instructions/Instruction" + std::to_string(c.level))) << "the panel waits for the player";
    EXPECT_EQ(o.object("FadeCanvas/Fade")->getComponent<Animator>()->currentState(), "Clear");
  }
}

TEST(OpeningSkip, AFirstOpeningPlaysThroughWithoutThePromptAndIsThenRemembered) {
  Opening o(4, false);
  o.play(1);
  EXPECT_FALSE(o.shown("OpeningSkip/Prompt"));
  ASSERT_TRUE(o.shown("OpeningSkip/Caption")) << "the opening says what it shows";
  EXPECT_EQ(o.object("OpeningSkip/Caption/Line/Label")->getComponent<Text>()->text.rfind("Victoria Park", 0), 0u);
  EXPECT_FALSE(Button::pressAt(o.run.world, "OpeningSkip/Prompt/Skip"));
  o.hands.tapKey(Key::Submit);
  o.play(2);
  EXPECT_FALSE(o.shown("Instructions/Instruction4")) << "a key does not cut the first showing short";
  EXPECT_EQ(o.run.store.get(OpeningSkip::seenKey(3)), 0);
  o.play(4);
  EXPECT_TRUE(o.shown("Instructions/Instruction4"));
  EXPECT_FALSE(o.shown("OpeningSkip/Caption")) << "the instructions take over";
  EXPECT_EQ(o.run.store.get(OpeningSkip::seenKey(3)), 1) << "seen: next time it can be skipped";

  // Paused during a seen opening, the prompt gives way to the pause panel's buttons and keys.
  Opening paused(6, true);
  paused.play(1);
  ASSERT_TRUE(paused.shown("OpeningSkip/Prompt"));
  GameManager::Instance->pauseGame();
  paused.play(0.1);
  EXPECT_FALSE(paused.shown("OpeningSkip/Prompt"));
  EXPECT_FALSE(paused.shown("OpeningSkip/Caption"));
  paused.hands.tapKey(Key::Submit);  // the pause panel's first button: Resume
  paused.play(0.1);
  EXPECT_EQ(paused.run.world.time().timeScale, 1);
  EXPECT_TRUE(paused.shown("OpeningSkip/Prompt")) << "back once the game goes on";

  // Levels that start at the wheel have nothing to skip.
  Opening wheel(2, true);
  wheel.play(1);
  EXPECT_FALSE(wheel.shown("OpeningSkip/Prompt"));
  EXPECT_FALSE(wheel.shown("OpeningSkip/Caption"));
}
