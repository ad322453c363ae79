// The "?" button that opens a level's instructions again, as a new player meets it: not there
// through the opening, where it has nothing to show yet (nor brought back by a pause in it), and
// there once the instructions have shown, for the rest of the mission, except under a panel,
// where it would read as a button to press beside the panel's own.
#include <gtest/gtest.h>

#include <string>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "engine/ui/Button.h"

using namespace gh;

TEST(HelpButton, HiddenThroughTheOpeningAndUnderEveryPanel) {
  for (int level : {1, 2, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ScriptedInput hands;
    run.input.addSource(hands);
    ASSERT_TRUE(run.load());
    const std::string panel = "Instructions/Instruction" + std::to_string(level);
    auto shown = [&](const std::string& path) {
      const GameObject* o = run.world.activeScene().findPath(path);
      return o && o->activeInHierarchy();
    };
    run.frame();
    EXPECT_FALSE(shown("Screens/InstructionBtn")) << "in the opening";
    hands.tapKey(Key::Escape);  // paused in the opening and resumed
    run.frame();
    run.frame();
    ASSERT_TRUE(shown("Screens/PausePanel"));
    hands.tapKey(Key::Escape);
    run.frame();
    ASSERT_FALSE(shown("Screens/PausePanel"));
    EXPECT_FALSE(shown("Screens/InstructionBtn")) << "a pause in the opening does not bring it";

    while (!shown(panel) && run.world.time().unscaledTime < 40) {
      EXPECT_FALSE(shown("Screens/InstructionBtn"));
      run.frame();
    }
    ASSERT_TRUE(shown(panel));
    EXPECT_FALSE(shown("Screens/InstructionBtn")) << "under the first instructions";
    ASSERT_TRUE(Button::pressAt(run.world, panel + "/Card/Ok"));
    run.frame();
    EXPECT_TRUE(shown("Screens/InstructionBtn")) << "once they close, for the rest of the mission";
    ASSERT_TRUE(Button::pressAt(run.world, "Screens/InstructionBtn"));
    EXPECT_TRUE(shown(panel)) << "it opens them again";
    run.frame();
    EXPECT_FALSE(shown("Screens/InstructionBtn")) << "and hides under them";
    ASSERT_TRUE(Button::pressAt(run.world, panel + "/Card/Ok"));
    run.frame();
    // The end panel opens from a delayed call, after the frame's updates: the "?" is gone in
    // the frame the panel first shows.
    GameManager::Instance->openSuccessPanel();
    run.frame();
    EXPECT_TRUE(shown("Screens/SuccessPanel"));
    EXPECT_FALSE(shown("Screens/InstructionBtn")) << "under the success panel";
    run.input.removeSource(hands);
  }
}
