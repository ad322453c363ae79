/*
 * Runs the house advertisements in a headless world, stepping frames so that loads have time to
 * finish or fail. Two views are checked: what the ad objects answer, and what listeners on the
 * trace and the console saw. An advertisement must be loaded before it can be shown, and a service
 * set up before its loads count. The full-screen kinds share one stage, so one that is up keeps
 * the others waiting until it is closed. The last tests tap on a real canvas to see who gets the
 * touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/HouseAds.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFixture.h"

namespace gh::test {
namespace {

constexpr const char* kApp = "house-app-pub-0123456789012345~1000000001";
// The digits before the slash match those before the tilde in kApp. A unit with other digits loads
// nothing, as the test of identifiers shows.
constexpr const char* kUnit = "house-app-pub-0123456789012345/2000000001";

struct Services {
  World world{uiRegistry()};
  Input input{world};
  HouseAds ads;
  std::vector<std::string> shown, console;

  explicit Services(AdOptions options = {}) : ads(world, options) {
    world.console().setEcho(false);
    world.console().addListener([this](const std::string& line) { console.push_back(line); });
    // Full-screen showings have a path that opens with their kind, such as "interstitial" followed
    // by the unit. A path that opens with the unit itself is left out, so shown lists full-screen
    // advertisements only.
    world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "ad-show" && e.path.rfind("house-app-pub", 0) != 0) shown.push_back(e.path);
    });
  }
  void run(double seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame, so run(5) is 300 frames.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.frame(1.0 / 60.0);
  }
};

TEST(HouseAds, OnlyOneFullScreenAdvertisementIsEverUp) {
  Services s;
  s.ads.banners().initialise(kApp);
  s.ads.videos().initialise("1234567");
  s.ads.locations().cacheInterstitial("Default");
  auto interstitial = s.ads.banners().createInterstitial("house-app-pub-0123456789012345/2000000003");
  interstitial->LoadAd();
  s.run(5);
  ASSERT_TRUE(interstitial->IsLoaded());
  ASSERT_TRUE(s.ads.videos().isReady());
  // The first call takes the stage. The three requests after it, the same interstitial again, the
  // video and the location's, must all be turned away without using up what they had loaded.
  interstitial->Show();
  interstitial->Show();
  EXPECT_FALSE(s.ads.videos().show(VideoAdService::kDefaultPlacement));
  s.ads.locations().showInterstitial("Default");
  EXPECT_EQ(s.shown, std::vector<std::string>{"interstitial house-app-pub-0123456789012345/2000000003"});
  EXPECT_TRUE(s.ads.locations().hasInterstitial("Default")) << "a location refused a showing keeps its interstitial";
  EXPECT_TRUE(s.ads.videos().isReady());

  // Closing frees the stage, and the video refused a moment ago can now go up without another
  // load.
  EXPECT_TRUE(AdStage::pressClose(s.world));
  EXPECT_TRUE(s.ads.videos().show(VideoAdService::kDefaultPlacement));
  EXPECT_FALSE(interstitial->IsLoaded()) << "an interstitial shows once";
}

TEST(HouseAds, IdentifiersNotInTheServicesFormsLoadNothing) {
  Services s;
  EXPECT_FALSE(s.ads.banners().initialise("ca-app-pub-0123456789012345~1000000001"));
  EXPECT_FALSE(s.ads.videos().initialise("123456"));
  auto banner = s.ads.banners().createBanner(kUnit, BannerSize::Standard, ScreenCorner::TopRight);
  banner->LoadAd();
  // Setting the service up now does not rescue the banner whose load was asked for earlier: a load
  // made too soon is dropped, not queued.
  ASSERT_TRUE(s.ads.banners().initialise(kApp));
  auto other = s.ads.banners().createBanner("house-app-pub-9999999999999999/2000000001", BannerSize::Standard,
                                            ScreenCorner::TopLeft);
  other->LoadAd();
  s.run(5);
  EXPECT_FALSE(banner->IsLoaded()) << "loaded before the service was set up";
  EXPECT_FALSE(other->IsLoaded()) << "another publisher's unit";
  EXPECT_FALSE(s.ads.videos().isReady());
  // One line for each of the four refusals: two identifiers and two loads.
  EXPECT_EQ(s.console.size(), 4u);
}

TEST(HouseAds, AVideoThatFailedToFillIsTriedAgainAndAnInterstitialIsNot) {
  AdOptions options;
  options.fillRate = 0;
  Services s(options);
  int videoLoads = 0;
  // Added before the services are set up, because the video service starts its first load by
  // itself at that point.
  s.world.trace().addListener([&](const TraceEvent& e) {
    if (e.kind == "ad-load" && e.path == "video video") ++videoLoads;
  });
  s.ads.banners().initialise(kApp);
  s.ads.videos().initialise("1234567");
  auto interstitial = s.ads.banners().createInterstitial(kUnit);
  interstitial->LoadAd();
  // The video tries start at 0, 4, 14 and 24 s. The next would come at 34 s, after the run has
  // ended.
  s.run(30);
  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_FALSE(s.ads.videos().isReady());
  EXPECT_EQ(videoLoads, 4) << "at 0 s, failing at 4 s; then a slower try each time one fails, 10 s each";
}

TEST(HouseAds, AShareOfLoadsFillsTheSameWayEveryRun) {
  // Each call builds a new world and new services with the same seed, and writes the 16 results as
  // a string of 1s and 0s. Equal strings mean the same loads filled; finding both digits rules out
  // a share that fills all or none.
  auto pattern = [] {
    AdOptions options;
    options.fillRate = 0.5;
    options.seed = 7;
    Services s(options);
    s.ads.banners().initialise(kApp);
    std::vector<std::shared_ptr<InterstitialAd>> loads;
    for (int i = 0; i < 16; ++i) {
      loads.push_back(s.ads.banners().createInterstitial(kUnit));
      loads.back()->LoadAd();
    }
    s.run(3);
    std::string filled;
    for (const auto& l : loads) filled += l->IsLoaded() ? '1' : '0';
    return filled;
  };
  const std::string first = pattern();
  EXPECT_EQ(pattern(), first);
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

class FullScreenAdvertisement : public UiFixture {
 protected:
  HouseAds ads{world};
  void run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.frame(1.0 / 60.0);
  }
};

TEST_F(FullScreenAdvertisement, CoversTheGameUntilATapOnItsCloseButton) {
  addButton(addCanvas("Game").gameObject(), "Play", {120, 100}, "hit");
  ads.banners().initialise(kApp);
  auto interstitial = ads.banners().createInterstitial(kUnit);
  interstitial->LoadAd();
  run(3);
  interstitial->Show();
  ASSERT_TRUE(ads.stage().showing());
  // The same point is tapped before and after closing, so only the advertisement can make the
  // difference.
  tap({120, 100});
  EXPECT_TRUE(counter().calls.empty()) << "the game under the advertisement took the tap";
  tap({1280 - 20 - 38, 720 - 20 - 38});
  EXPECT_FALSE(ads.stage().showing());
  tap({120, 100});
  EXPECT_EQ(counter().calls, std::vector<std::string>{"hit"});
}

}  // namespace
}  // namespace gh::test
