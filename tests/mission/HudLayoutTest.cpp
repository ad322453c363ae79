// The mission's heads-up controls on the four screen shapes a player brings (a laptop, a small
// window, a wide phone, an upright phone, small and large), on foot and at the wheel: every control
// that can be pressed lies whole on the screen, and no two of them share a pixel; what shows the
// way (the minimap, the readouts under it, the guide arrow) and a line of news on the screen lie
// over none of them; and a gate's marker, wherever it may stand at the screen's edge, lies over
// none of those but the news, nor over a control's key badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "support/Devices.h"
#include "engine/render/Minimap.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyHint.h"
#include "engine/ui/MinimapPlaces.h"
#include "engine/ui/ScreenNotice.h"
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

// A rectangle the overlays draw in (pixels from the bottom left) as the canvases lay out theirs
// (from the top left).
UiRect fromTopLeft(const UiRect& r, Vec2 screen) { return {{r.min.x, screen.y - r.max.y}, {r.max.x, screen.y - r.min.y}}; }

// The ways shown over the screen and what is read with them at a glance (the minimap, the
// readouts' plates, the guide arrow, a line of news), where they lie (from the top left), each
// that shows now.
std::vector<Control> waysShown(HeadlessMission& run, const UiSystem& ui, Vec2 screen) {
  std::vector<Control> out;
  for (const char* path : {"GuideCanvas/Guide", "VehicleCanvas/NextStop", "VehicleCanvas/Speed"})
    if (const GameObject* o = run.world.activeScene().findPath(path); o && o->activeInHierarchy())
      if (const auto placed = ui.onScreen(*o)) out.push_back({path, placed->rect});
  // A line on the screen (the game's notices), shown for the purpose.
  ScreenNotice::show(run.world, "A line on the screen");
  if (const GameObject* notice = run.world.persistentScene().findPath(ScreenNotice::kPath))
    if (const auto placed = ui.onScreen(*notice)) out.push_back({"a notice", placed->rect});
  const GameObject* map = run.world.activeScene().findPath("MiniMap");
  const UiRect square = miniMapRect(*map->getComponent<MiniMap>(), screen, run.world);
  out.push_back({"MiniMap", fromTopLeft(square, screen)});
  return out;
}

// A gate's marker at the screen's edge, in every direction it may lie out of the view (a camera
// that draws the world's x and y straight onto the screen, and a point out beyond its edge),
// keeping off what the screen keeps clear and the minimap's square with its backing, as drawn.
std::vector<Control> edgeMarkers(HeadlessMission& run, const UiSystem& ui, Vec2 screen) {
  const MiniMap& map = *run.world.activeScene().findPath("MiniMap")->getComponent<MiniMap>();
  const UiRect square = miniMapRect(map, screen, run.world);
  const float scale = square.size().x / map.size;
  std::vector<UiRect> keepClear = ui.keptClear();
  keepClear.push_back({square.min - 6.0f * scale, square.max + 6.0f * scale});
  std::vector<Control> out;
  for (int degrees = 0; degrees < 360; degrees += 3) {
    const float a = glm::radians(float(degrees));
    const float reach = edgeMarkerReach(20, scale);
    const auto edge = screenEdgeOf(Mat4(1), Vec3(3 * std::cos(a), 3 * std::sin(a), 0), screen, 46 * scale, reach, keepClear);
    if (!edge) continue;
    out.push_back({"gate marker at " + std::to_string(degrees) + " degrees", fromTopLeft({edge->at - reach, edge->at + reach}, screen)});
  }
  return out;
}

// The key badges shown on the controls, where they lie (from the top left).
std::vector<Control> badgesShown(HeadlessMission& run, const UiSystem& ui) {
  std::vector<Control> out;
  for (const auto& root : run.world.activeScene().roots())
    for (const KeyHint* hint : root->getComponentsInChildren<KeyHint>())
      if (const GameObject* badge = hint->gameObject().findChild("Badge"); badge && badge->activeInHierarchy())
        if (const auto placed = ui.onScreen(*badge)) out.push_back({badge->path(), placed->rect});
  return out;
}

// Plays the level's opening to its instruction panel and closes the panel as a player would.
void toPlay(HeadlessMission& run) {
  while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 30) run.frame();
  GameManager::Instance->manager->closeInstructionPanel();
  for (int i = 0; i < 10; ++i) run.frame();
}

}  // namespace

TEST(HudLayout, NoTwoControlsOverlapNorDoesTheWayShownOnFootOrAtTheWheelOnAnyScreen) {
  const Vec2 screens[] = {{1280, 720}, {854, 480}, {540, 1200}, {2400, 1080}, {1080, 2400}};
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
    gh::test::Devices hands;
    run.input.addSource(hands);
    ASSERT_TRUE(run.load());
    toPlay(run);
    // A key pressed: the controls show their keys' badges, which a marker keeps off too.
    hands.keyboard.action("Forward") = true;
    run.frame();
    hands.keyboard.action("Forward") = false;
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
      const std::vector<Control> ways = waysShown(run, ui, screen);
      for (const Control& way : ways)
        for (const Control& control : shown) EXPECT_FALSE(overlap(way.rect, control.rect)) << way.path << " over " << control.path;
      // A line of news hides none of what is read with it: the readouts, the guide arrow, the map.
      for (const Control& line : ways)
        if (line.path == "a notice")
          for (const Control& way : ways)
            if (way.path != "a notice") EXPECT_FALSE(overlap(line.rect, way.rect)) << "a notice over " << way.path;
      // A gate's marker at the edge hides nothing that is read: a control, its key, a plate.
      std::vector<Control> read = shown;
      for (const Control& way : ways)
        if (way.path != "a notice") read.push_back(way);
      for (const Control& badge : badgesShown(run, ui)) read.push_back(badge);
      for (const Control& marker : edgeMarkers(run, ui, screen))
        for (const Control& under : read) EXPECT_FALSE(overlap(marker.rect, under.rect)) << marker.path << " over " << under.path;
      if (state.level == 1) {
        EXPECT_TRUE(GameManager::Instance->btnCanvas->activeInHierarchy()) << "the crash opened the action buttons";
      } else {
        EXPECT_FALSE(badgesShown(run, ui).empty()) << "the keys' badges show";
      }
    }
    run.input.removeSource(hands);
  }
}
