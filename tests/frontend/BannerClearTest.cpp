// The top banner advertisement never covers a screen's own information: the balance, the titles
// and the controls of every front-end screen and of the mission stay clear of the banner's
// rectangle on a landscape monitor, a small window, a wide phone on its side and phones held
// upright.
#include <gtest/gtest.h>

#include "FrontendWorld.h"
#include "mission/HeadlessMission.h"
#include "engine/ads/BannerAdService.h"
#include "engine/ui/AdOverlay.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;

namespace {

// Where the first banner lies in the persistent scene.
std::string firstBannerPath() {
  // The banner is looked up by path, so the name must match the one the overlay gives to the first
  // banner added; each test adds just one.
  std::string path = AdOverlay::kBannersPath;
  path += "/Banner0";
  return path;
}

// A banner's card, as the house ads show one.
AdCard tarrowCard() {
  // The content only has to fill the card; the tests measure the banner's rectangle and never read
  // these words.
  AdCard card;
  card.title = "Tarrow";
  card.line = "River barges, lock by lock";
  return card;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 100
// and 100 to 200 fail on 100 < 100. An element may therefore sit flush against the banner.
bool overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every drawn element at or under the object, with where it lies on screen.
void drawn(const FrontendWorld& f, const GameObject& o, std::vector<std::pair<std::string, UiRect>>& out) {
  // Only objects with an image or a text count, since a bare container may span the whole canvas
  // without showing anything. One that has no place on screen is left out.
  if (o.getComponent<Image>() || o.getComponent<Text>())
    if (auto placed = f.ui.onScreen(o)) out.emplace_back(o.path(), placed->rect);
  // Inactive children are skipped with all that lies under them. The starting object's own state
  // is not looked at here, so the caller checks that it is active first.
  for (const auto& child : o.children())
    if (child->activeSelf()) drawn(f, *child, out);
}

// One row of the table: the scene to load, the buttons to press in order once it has settled, and
// the objects whose drawn parts must stay clear of the banner.
struct Screen {
  const char* name;
  const char* scene;
  std::vector<const char*> presses;  // buttons pressed on the way
  std::vector<const char*> information;
};

}  // namespace

TEST(BannerClear, EveryScreensInformationStaysClearOfTheTopBannerAtEveryLayout) {
  // Three landscape shapes and two upright ones, in pixels. The mission test below goes through
  // the same five.
  const Vec2 sizes[] = {{1280, 720}, {854, 480}, {2400, 1080}, {1080, 2400}, {540, 1200}};
  const std::vector<const char*> menu = {"MainCanvas/Coins", "MainCanvas/Cross", "MainCanvas/Title", "MainCanvas/Subtitle",
                                         "MainCanvas/Panel"};
  // The menu appears twice because it is reached in two ways, through the splash's skip button and
  // by loading its own scene, and both must make room for the banner.
  const Screen screens[] = {
      {"splash", "Splash", {}, {"LoadingCanvas/Cross", "LoadingCanvas/Title", "LoadingCanvas/Bar", "LoadingCanvas/Hint"}},
      {"menu after the splash", "Splash", {"LoadingCanvas/Skip"}, menu},
      {"menu come back to", "MainMenu", {}, menu},
      {"level map", "LevelSelector", {}, {"MapCanvas/Title", "MapCanvas/Coins", "MapCanvas/Levels", "MapCanvas/Menu", "MapCanvas/Reset"}},
      {"showroom", "Inapp", {}, {"ShopCanvas/Top", "ShopCanvas/Previous", "ShopCanvas/Next", "ShopCanvas/Panel"}},
      {"showroom, a locked vehicle", "Inapp", {"ShopCanvas/Next"}, {"ShopCanvas/Top", "ShopCanvas/Panel"}},
      {"loading", "Loading", {}, {"LoadingCanvas/Screen"}},
  };
  for (Vec2 size : sizes) {
    // Every pair of size and screen gets a world of its own, 35 in all, so no store, scene or
    // banner carries over from one to the next.
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
      FrontendWorld f;
      f.store.set(keys::TotalMoney, 12345);
      f.ui.setScreenSize(size);
      AdOverlay& ads = AdOverlay::create(f.world);
      // The banner is up before the scene loads, so the screen has to make room from its start.
      // The overlay lives in the persistent scene and stays through the load.
      const int top = ads.addBanner(BannerAdService::pixels(BannerSize::Standard), ScreenCorner::TopRight);
      ads.showBanner(top, tarrowCard());
      ASSERT_TRUE(f.load(screen.scene));
      f.run(0.5);
      for (const char* path : screen.presses) ASSERT_TRUE(f.press(path)) << path;
      f.run(1);  // past the menu's fade-in

      // Measured after the presses and the wait, in the same state as the elements it is compared
      // with.
      const auto banner = f.ui.onScreen(*f.find(firstBannerPath()));
      ASSERT_TRUE(banner);
      std::vector<std::pair<std::string, UiRect>> elements;
      for (const char* path : screen.information) {
        const GameObject* o = f.find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        drawn(f, *o, elements);
      }
      // Guards against a check that passes because nothing was found: with an empty list the loop
      // below would have nothing to fail on.
      EXPECT_GT(elements.size(), 2u);
      for (const auto& [path, rect] : elements) EXPECT_FALSE(overlap(rect, banner->rect)) << path << " lies under the banner";
    }
  }
}

// Runs one screen through no banner, banner and no banner again. The banner is added at the start
// but not shown, which must not move anything yet.
TEST(BannerClear, WithNoBannerTheScreenKeepsItsOwnLayout) {
  FrontendWorld f;
  f.ui.setScreenSize({540, 1200});
  AdOverlay& ads = AdOverlay::create(f.world);
  const int top = ads.addBanner(BannerAdService::pixels(BannerSize::Standard), ScreenCorner::TopRight);
  ASSERT_TRUE(f.load("Inapp"));
  f.run(0.2);
  // Screen y grows downwards, so a larger top edge later means that the balance has moved down.
  const float home = f.ui.onScreen(*f.find("ShopCanvas/Top/Coins"))->rect.min.y;
  ads.showBanner(top, tarrowCard());
  f.run(0.2);
  EXPECT_GT(f.ui.onScreen(*f.find("ShopCanvas/Top/Coins"))->rect.min.y, home + 20) << "moved down below the banner";
  ads.hideBanner(top);
  f.run(0.2);
  // Compared with the position measured before the banner, so a shift that was only partly undone
  // would fail.
  EXPECT_FLOAT_EQ(f.ui.onScreen(*f.find("ShopCanvas/Top/Coins"))->rect.min.y, home) << "and back when it goes";
}

// Plays a real mission without a window up to its controls, measures the next stop, then shows the
// banner and measures again. The world here comes from HeadlessMission, so the UI system and the
// overlay are added by hand.
TEST(BannerClear, TheMissionsControlsStayClearAndTheNextStopFollowsTheMinimapDown) {
  const Vec2 sizes[] = {{1280, 720}, {854, 480}, {2400, 1080}, {1080, 2400}, {540, 1200}};
  for (Vec2 size : sizes) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
    UiSystem ui(run.world);
    ui.setScreenSize(size);
    run.input.addSource(ui);
    AdOverlay& ads = AdOverlay::create(run.world);
    const int top = ads.addBanner(BannerAdService::pixels(BannerSize::Standard), ScreenCorner::TopRight);
    ASSERT_TRUE(run.load());
    while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 20) run.frame();
    // The loop above runs until the instructions stop the game's time, or for 20 unscaled seconds
    // at most. Unscaled time is the one to count, as it does not depend on the time scale.
    ASSERT_TRUE(Button::pressAt(run.world, "Instructions/Instruction2/Card/Ok"));
    run.frame();
    GameObject& nextStop = *run.world.activeScene().findPath("VehicleCanvas/NextStop");
    // Taken before the banner is shown, as the starting point for the distance checked at the end.
    const float home = ui.onScreen(nextStop)->rect.min.y;

    ads.showBanner(top, tarrowCard());
    run.frame();
    const UiRect banner = ui.onScreen(*run.world.persistentScene().findPath(firstBannerPath()))->rect;
    // The next stop is also a child of the vehicle canvas and so is checked twice, which does no
    // harm.
    std::vector<const GameObject*> information = {&nextStop, run.world.activeScene().findPath("Screens/InstructionBtn")};
    for (const auto& control : run.world.activeScene().findPath("VehicleCanvas")->children()) information.push_back(control.get());
    for (const GameObject* o : information) {
      const auto placed = ui.onScreen(*o);
      // A control with no place on screen at the moment cannot lie under the banner and is passed
      // over.
      if (placed) {
        EXPECT_FALSE(overlap(placed->rect, banner)) << o->path() << " lies under the banner";
      }
    }
    // The reach is in the banner canvas's own units; times that canvas's scale it becomes pixels,
    // like the rectangles. With a reach of 60 and a scale of 1.5, the next stop would have to move
    // 90 pixels down.
    const float reach = AdOverlay::bannerReach(run.world, ScreenCorner::TopRight) * ui.onScreen(*run.world.persistentScene().findPath(AdOverlay::kBannersPath))->scale;
    EXPECT_NEAR(ui.onScreen(nextStop)->rect.min.y, home + reach, 1) << "as far down as the minimap goes";
    // The UI system is declared after the mission and so is destroyed before it; taking it out
    // first keeps the input from holding a source that is gone.
    run.input.removeSource(ui);
  }
}
