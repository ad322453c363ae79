// The mission's heads-up controls on the four screen shapes a player brings (a laptop, a small
// window, a wide phone, an upright phone), on foot and at the wheel: every control that can be
// pressed lies whole on the screen, and no two of them share a pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchStick.h"
#include "engine/ui/UiSystem.h"

using namespace gh;

namespace {

struct Control {
  std::string path;
  UiRect rect;
};

// Every pressable control shown now, where it lies on the screen.
std::vector<Control> controlsShown(HeadlessMission& run, const UiSystem& ui) {
  std::vector<Control> out;
  for (const auto& root : run.world.activeScene().roots()) {
    if (!root->activeInHierarchy()) continue;
    auto add = [&](const Component* c) {
      if (!c->gameObject().activeInHierarchy()) return;
      if (const auto placed = ui.onScreen(c->gameObject())) out.push_back({c->gameObject().path(), placed->rect});
    };
    for (const auto* c : root->getComponentsInChildren<Button>()) add(c);
    for (const auto* c : root->getComponentsInChildren<TouchButton>()) add(c);
    for (const auto* c : root->getComponentsInChildren<TouchStick>()) add(c);
  }
  return out;
}

bool overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Plays the level's opening to its instruction panel and closes the panel as a player would.
void toPlay(HeadlessMission& run) {
  while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 30) run.frame();
  GameManager::Instance->manager->closeInstructionPanel();
  for (int i = 0; i < 10; ++i) run.frame();
}

}  // namespace

TEST(HudLayout, NoTwoControlsOverlapOnFootOrAtTheWheelOnAnyScreen) {
  const Vec2 screens[] = {{1280, 720}, {854, 480}, {2400, 1080}, {1080, 2400}};
  struct State {
    const char* name;
    int level;
    const char* mustShow;  // a control of the state, so that the test sees the right one
  };
  // Level 1 ends its crash on foot with the action buttons' canvas open; level 2 starts at the wheel.
  const State states[] = {{"on foot", 1, "Player/FootCanvas/Jump"}, {"driving", 2, "VehicleCanvas/GetOut"}};
  for (const State& state : states) {
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, state.level);
    UiSystem ui{run.world};
    ASSERT_TRUE(run.load());
    toPlay(run);
    for (Vec2 screen : screens) {
      SCOPED_TRACE(std::string(state.name) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      ui.setScreenSize(screen);
      run.frame();
      const std::vector<Control> shown = controlsShown(run, ui);
      bool seen = false;
      for (size_t i = 0; i < shown.size(); ++i) {
        const UiRect& r = shown[i].rect;
        seen = seen || shown[i].path == state.mustShow;
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y) << shown[i].path;
        for (size_t j = 0; j < i; ++j)
          EXPECT_FALSE(overlap(r, shown[j].rect)) << shown[i].path << " and " << shown[j].path;
      }
      EXPECT_TRUE(seen) << state.mustShow;
      if (state.level == 1) {
        EXPECT_TRUE(GameManager::Instance->btnCanvas->activeInHierarchy()) << "the crash opened the action buttons";
      }
    }
  }
}
