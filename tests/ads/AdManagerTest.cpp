/*
 * Steps a whole world through frames and compares what the ad manager did with exact journal
 * lines. The usual course is to choose load times, enter the first scene, run long enough for the
 * quick loads to finish, empty the journal with take(), call a placement and step one more frame.
 * The journal is compared as a whole, so an extra line fails a test just as a missing one does.
 * Options and stored values are put in place before the first scene is entered, because that is
 * when the manager is set up.
 */
#include <gtest/gtest.h>

#include "ads/AdIds.h"
#include "ads/AdsFixture.h"
#include "engine/ads/BannerAdService.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Button.h"

namespace gh::test {
namespace {

using Journal = std::vector<std::string>;

struct PlacementCase {
  const char* placement;
  const char* nothing;       // what shows with only the second service's locations cached
  const char* interstitial;  // ... with the interstitial loaded as well
  const char* video;         // ... with the video ready instead
  const char* both;
};

// The table of cases holds this very pointer, so the test for the opening event can compare
// addresses instead of text.
const char* const kInterstitial = "show: interstitial house-app-pub-0123456789012345/2000000003";

TEST(AdManager, EachPlacementShowsTheFirstReadyServiceInItsOrder) {
  const PlacementCase cases[] = {
      {"MainMenuPlay", nullptr, kInterstitial, nullptr, kInterstitial},
      {"MainMenuExit", "show: location Default", "show: location Default", "show: video video", "show: video video"},
      {"MainMenu", "show: location Default", kInterstitial, "show: video video", "show: video video"},
      {"Restart", "show: location HomeScreen", kInterstitial, "show: location HomeScreen", kInterstitial},
      {"StartInfo", "show: location HomeScreen", kInterstitial, "show: location HomeScreen", kInterstitial},
      {"Add1", "show: location Default", kInterstitial, "show: video video", "show: video video"},
      {"Add2", "show: location Default", kInterstitial, "show: video video", "show: video video"},
  };
  struct State {
    const char* name;
    bool interstitial, video;
    // Names the column of PlacementCase that applies in this state: for MainMenuExit with "video",
    // c.*(s.expected) reads "show: video video". A null column means that nothing may show.
    const char* PlacementCase::*expected;
  };
  const State states[] = {{"nothing", false, false, &PlacementCase::nothing},
                          {"interstitial", true, false, &PlacementCase::interstitial},
                          {"video", false, true, &PlacementCase::video},
                          {"both", true, true, &PlacementCase::both}};
  for (const PlacementCase& c : cases)
    for (const State& s : states) {
      SCOPED_TRACE(std::string(c.placement) + " with " + s.name + " ready");
      // A new world for each pair, so no advertisement shown or used up by one case can affect the
      // next. The locations keep their default of being ready in all four states.
      AdsFixture f(readiness(s.interstitial, s.video));
      f.enterFirstScene();
      f.run(0.5);
      // Drops whatever was logged during start-up, so that only the placement's own lines are
      // compared.
      f.take();
      ASSERT_TRUE(f.manager().callOperation(c.placement, OpArg::none()));
      Journal expected;
      // Add1 writes its console line before anything shows, and the comparison is sensitive to
      // that order.
      if (std::string(c.placement) == "Add1") expected.push_back("console: add1");
      if (const char* shown = c.*(s.expected)) expected.push_back(shown);
      // The interstitial's opening event comes a frame later.
      if (const char* shown = c.*(s.expected); shown == kInterstitial) expected.push_back("console: HandleAdOpened event received");
      f.frame();
      EXPECT_EQ(f.take(), expected);
    }
}

TEST(AdManager, WithNothingReadyAnywhereOnlyAdd1SaysAnythingAndTheSecondServiceIsAsked) {
  // The third false holds back the second service's locations too: they would need 1e6 seconds,
  // and the test runs for about half a second.
  AdsFixture f(readiness(false, false, false));
  std::vector<std::string> misses;
  f.world.trace().addListener([&](const TraceEvent& e) {
    if (e.kind == "ad-miss") misses.push_back(e.path);
  });
  f.enterFirstScene();
  f.run(0.5);
  f.manager().MainMenuPlay();
  EXPECT_TRUE(misses.empty()) << "MainMenuPlay offers nothing but the interstitial";
  f.manager().Add1();
  f.frame();
  EXPECT_EQ(f.take(), Journal{"console: add1"});
  // One miss after both calls: it comes from Add1, which went on to ask for a location that had
  // not loaded.
  EXPECT_EQ(misses, std::vector<std::string>{"location Default"});
}

TEST(AdManager, EachOpenedInterstitialIsReplacedAndTheNextPlacementShowsTheNewOne) {
  AdsFixture f;  // the services' own load times: an interstitial takes 2.5 s
  f.enterFirstScene();
  f.run(1);
  f.manager().MainMenuPlay();
  f.frame();
  EXPECT_EQ(f.take(), Journal{}) << "no interstitial is ready in the first moments";
  // About 3 seconds have now passed in all, more than the 2.5 that the interstitial needs; the
  // first attempt came after only 1.
  f.run(2);
  const auto* first = f.manager().interstitialAd.get();
  f.manager().MainMenuPlay();
  f.frame();
  EXPECT_EQ(f.take(), (Journal{kInterstitial, "console: HandleAdOpened event received"}));
  EXPECT_NE(f.manager().interstitialAd.get(), first);
  EXPECT_FALSE(f.manager().interstitialAd->IsLoaded());

  ASSERT_TRUE(AdStage::pressClose(f.world));
  f.frame();
  EXPECT_EQ(f.take(), Journal{"end: closed"});
  // Longer than a full load of 2.5 seconds, so the replacement is ready even if its load began
  // only when the first one was closed.
  f.run(2.6);
  f.manager().MainMenuPlay();
  f.frame();
  EXPECT_EQ(f.take(), (Journal{kInterstitial, "console: HandleAdOpened event received"}));
}

TEST(AdManager, ASecondEntryIntoTheFirstSceneLeavesOneManagerSetUpOnce) {
  AdsFixture f;
  int bannerRequests = 0;
  // Listening starts before the first entry, so the manager's first set-up is counted as well.
  f.world.trace().addListener([&](const TraceEvent& e) {
    if (e.kind == "ad-load" && e.path == AdIds::ADS_BANNER_ID) ++bannerRequests;
  });
  f.enterFirstScene();
  AdManager* first = AdManager::instance;
  ASSERT_NE(first, nullptr);
  // Going elsewhere first makes the next entry a real load of First.scene, whose text contains
  // another AdManager object.
  f.scenes.loadNow("Elsewhere");
  f.frame();
  f.enterFirstScene();
  f.frame();
  EXPECT_EQ(AdManager::instance, first);
  int managers = 0;
  // Both scenes are searched because the surviving manager may be in the persistent one while a
  // duplicate would arrive with the active one. Either place alone could hide a count of 2.
  for (const Scene* scene : {&f.world.activeScene(), &f.world.persistentScene()})
    scene->forEachObject([&](GameObject& o) { managers += int(o.getComponents<AdManager>().size()); });
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(bannerRequests, 1);
}

TEST(AdManager, TheLevelBannerIsLoadedButHiddenUntilTheMissionShowsIt) {
  AdsFixture f;
  f.enterFirstScene();
  f.run(2);
  // Loading and showing are separate for this banner: after 2 seconds it is loaded, yet it stays
  // off the screen until it is asked for.
  BannerView& level = *f.manager().LevelManagerBanner;
  EXPECT_TRUE(level.IsLoaded());
  EXPECT_FALSE(level.onScreen());
  EXPECT_TRUE(f.manager().bannerView->onScreen()) << "the top banner shows once loaded";

  missionAds(f.world).showLevelBanner();
  f.frame();
  EXPECT_TRUE(level.onScreen());
  // The banner's object in the persistent scene is checked as well as the view's own answer, so
  // that hiding it is seen to switch off what is drawn.
  const GameObject* slot = f.world.persistentScene().findPath("HouseBanners/Banner1");
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->activeInHierarchy());
  missionAds(f.world).hideLevelBanner();
  f.frame();
  EXPECT_FALSE(slot->activeInHierarchy());
}

TEST(AdManager, WithAdvertisementsOffEveryPlacementFallsThroughToNothing) {
  for (bool byCommandLine : {true, false}) {
    SCOPED_TRACE(byCommandLine ? "--no-ads" : "the player's setting");
    AdOptions options = readiness(true, true);
    // Just one of the two switches is off in each pass: either the services' option or the
    // player's stored setting, so each must be enough by itself. Everything is ready to load,
    // which rules out an empty journal for want of advertisements.
    options.on = !byCommandLine;
    AdsFixture f(options);
    if (!byCommandLine) f.settings.set(AdManager::kNoAdsKey, 1);
    f.enterFirstScene();
    f.run(0.5);
    f.take();
    // Add1 is left out because it writes to the console even when it has nothing to show, and the
    // journal must be empty here.
    for (const char* placement : {"MainMenuPlay", "MainMenuExit", "MainMenu", "Restart", "StartInfo", "Add2"})
      f.manager().callOperation(placement, OpArg::none());
    f.frame();
    EXPECT_EQ(f.take(), Journal{});
    EXPECT_FALSE(f.manager().bannerView->onScreen());
  }
}

TEST(AdManager, ThePlayersSwitchIsKeptAndTakesEffectAtOnce) {
  AdsFixture f(readiness(true, false));
  f.enterFirstScene();
  f.run(0.5);
  EXPECT_TRUE(f.manager().bannerView->onScreen());
  // No frame runs between a switch and the checks after it, so the banner and the interstitial
  // must change within the call itself. The interstitial also counts as loaded again straight
  // after AdsOn, without time for a new load.
  f.manager().AdsOff();
  EXPECT_EQ(f.settings.get(AdManager::kNoAdsKey), 1);
  EXPECT_FALSE(f.store.has(AdManager::kNoAdsKey)) << "the choice is a setting, not progress";
  EXPECT_FALSE(f.manager().bannerView->onScreen());
  EXPECT_FALSE(f.manager().interstitialAd->IsLoaded());
  f.manager().AdsOn();
  EXPECT_EQ(f.settings.get(AdManager::kNoAdsKey), 0);
  EXPECT_TRUE(f.manager().interstitialAd->IsLoaded());
}

TEST(AdManager, AnOldNoAdsInTheProgressIsCarriedIntoTheSettingsOnce) {
  {
    AdsFixture f(readiness(true, false));
    f.store.set(AdManager::kNoAdsKey, 1);
    f.enterFirstScene();
    f.run(0.5);
    EXPECT_EQ(f.settings.get(AdManager::kNoAdsKey), 1);
    EXPECT_FALSE(f.manager().bannerView->onScreen());
    // Empties only the progress. The choice was copied into the settings on the first entry, so
    // the second entry must still find advertisements off.
    f.store.clearAll();  // the menu's reset
    f.enterFirstScene();
    EXPECT_FALSE(f.manager().playerWantsAds()) << "a progress reset brings no advertisements back";
  }
  {
    SCOPED_TRACE("the player has since switched them on again: the old key no longer counts");
    AdsFixture f(readiness(true, false));
    f.store.set(AdManager::kNoAdsKey, 1);
    // A stored 0 is not the same as no value: it is the player's later choice, and it wins over
    // the 1 in the progress.
    f.settings.set(AdManager::kNoAdsKey, 0);
    f.enterFirstScene();
    f.run(0.5);
    EXPECT_TRUE(f.manager().playerWantsAds());
    EXPECT_TRUE(f.manager().bannerView->onScreen());
  }
}

TEST(AdManager, WhenNoLoadFillsNothingShowsAndTheGameGoesOn) {
  AdOptions options = readiness(true, false);
  options.fillRate = 0;
  AdsFixture f(options);
  f.enterFirstScene();
  // Far beyond the 0.1 seconds these loads take, so an empty journal comes from the fill rate of 0
  // and not from asking too early.
  f.run(5);
  f.take();
  f.manager().Restart();
  f.manager().MainMenuPlay();
  f.frame();
  EXPECT_EQ(f.take(), Journal{}) << "nothing filled, the second service's locations neither";
  EXPECT_FALSE(f.manager().interstitialAd->IsLoaded());
}

}  // namespace
}  // namespace gh::test
