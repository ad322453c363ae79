// The vehicle showroom: browsing, unlocking with coins, the reward video cycle and play.
#include <gmock/gmock.h>

#include "FrontendWorld.h"
#include "progress/ProgressKeys.h"
#include "support/TempDir.h"

using namespace gh;
using namespace gh::test;

namespace {

const char* const kVehicles[] = {"Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"};

struct Showroom : FrontendWorld {
  explicit Showroom(int coins = 0) {
    if (coins) store.set(keys::TotalMoney, coins);
    EXPECT_TRUE(load("Inapp"));
    frame();
  }
  std::string model(int i) { return std::string("Showroom/Stand") + std::to_string(i + 1) + "/" + kVehicles[i]; }
  int onDisplay() {
    int shown = -1, count = 0;
    for (int i = 0; i < 5; ++i)
      if (active(model(i))) shown = i, ++count;
    return count == 1 ? shown : -1;
  }
  Vec3 camera() { return find("Camera")->transform().position(); }
  void next(int times = 1) {
    for (int n = 0; n < times; ++n) press("ShopCanvas/Next");
  }
};

}  // namespace

TEST(Showroom, OpensOnTheFreeFirstVehicleAndUnlocksIt) {
  Showroom s(250);
  EXPECT_EQ(s.onDisplay(), 0);
  EXPECT_EQ(s.store.get("Ambulance"), 1);
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Unlock"));
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play"));
  EXPECT_EQ(s.text("ShopCanvas/Coins/Amount"), "250");
  EXPECT_EQ(s.text("ShopCanvas/Panel/Price/Amount"), "0");
  EXPECT_EQ(s.text("ShopCanvas/Name"), "Ambulance");
  EXPECT_EQ(s.text("ShopCanvas/Panel/TopSpeed"), "Top speed 90 km/h");
}

TEST(Showroom, BrowsingStopsAtBothEndsButRefreshesTheButtons) {
  Showroom s;
  const Vec3 first = s.camera();
  s.press("ShopCanvas/Previous");
  EXPECT_EQ(s.onDisplay(), 0);
  EXPECT_EQ(s.camera(), first);
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play"));
  std::vector<std::string> prices, names;
  for (int i = 1; i < 5; ++i) {
    s.next();
    EXPECT_EQ(s.onDisplay(), i);
    EXPECT_TRUE(s.active("ShopCanvas/Panel/Unlock")) << "locked";
    EXPECT_FALSE(s.active("ShopCanvas/Panel/Play"));
    prices.push_back(s.text("ShopCanvas/Panel/Price/Amount"));
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"600", "1200", "1800", "2500"}));
  const Vec3 last = s.camera();
  EXPECT_NE(last, first) << "each vehicle has its own camera point";
  s.store.set(kVehicles[4], 1);
  s.next();
  EXPECT_EQ(s.onDisplay(), 4) << "no wrap-around";
  EXPECT_EQ(s.camera(), last);
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play")) << "the buttons were refreshed";
}

TEST(Showroom, EachVehicleShowsItsOwnTopSpeedAndHandling) {
  Showroom s;
  std::set<std::string> speeds;
  std::set<float> handling;
  for (int i = 0; i < 5; ++i) {
    speeds.insert(s.text("ShopCanvas/Panel/TopSpeed"));
    handling.insert(s.find("ShopCanvas/Panel/Handling/Bar/Fill")->getComponent<Image>()->fillAmount);
    s.next();
  }
  EXPECT_EQ(speeds.size(), 5u);
  EXPECT_EQ(handling.size(), 5u);
}

TEST(Showroom, UnlockingWithExactlyThePriceLeavesNothing) {
  Showroom s(600);
  s.next();
  s.press("ShopCanvas/Panel/Unlock");
  EXPECT_EQ(s.store.get("BoxAmbulance"), 1);
  EXPECT_EQ(s.store.get(keys::TotalMoney), 0);
  EXPECT_EQ(s.text("ShopCanvas/Coins/Amount"), "0");
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Unlock"));
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play"));
}

TEST(Showroom, ShortOfCoinsTheOfferPaysAVideoOrSaysThereIsNone) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "a video is ready" : "no video");
    Showroom s(599);
    s.ads.videoReady = ready;
    s.next();
    s.press("ShopCanvas/Panel/Unlock");
    EXPECT_TRUE(s.active("Popups/WatchVideoPopup"));
    EXPECT_FALSE(s.interactable("ShopCanvas/Panel/Unlock"));
    EXPECT_EQ(s.store.get("BoxAmbulance"), 0);
    EXPECT_EQ(s.store.get(keys::TotalMoney), 599) << "nothing is stored";

    s.press("Popups/WatchVideoPopup/Card/Watch");
    EXPECT_FALSE(s.active("Popups/WatchVideoPopup"));
    if (ready) {
      EXPECT_EQ(s.store.get(keys::TotalMoney), 1099);
      EXPECT_EQ(s.text("ShopCanvas/Coins/Amount"), "1099");
      EXPECT_TRUE(s.interactable("ShopCanvas/Panel/Unlock"));
      s.press("ShopCanvas/Panel/Unlock");
      EXPECT_EQ(s.store.get(keys::TotalMoney), 499);
    } else {
      EXPECT_TRUE(s.active("Popups/NotAvailPopup"));
      EXPECT_FALSE(s.interactable("ShopCanvas/Panel/Unlock")) << "still blocked under the notice";
      s.press("Popups/NotAvailPopup/Card/Ok");
      EXPECT_TRUE(s.interactable("ShopCanvas/Panel/Unlock"));
      EXPECT_EQ(s.store.get(keys::TotalMoney), 599);
    }
  }
}

TEST(Showroom, PlayStoresTheVehicleAndLeadsByTheMode) {
  struct Case {
    int mode;
    const char* scene;
  };
  for (const Case& c : {Case{1, "Loading"}, Case{0, "LevelSelector"}}) {
    SCOPED_TRACE(c.scene);
    Showroom s;
    s.store.set(keys::FreeMode, c.mode);
    s.store.set(kVehicles[2], 1);
    s.next(2);
    s.press("ShopCanvas/Panel/Play");
    EXPECT_EQ(s.store.get(keys::ActivePlayer), 2);
    EXPECT_EQ(s.scene(), c.scene);
  }
  Showroom fresh;
  fresh.store.set(keys::FreeMode, 1);
  fresh.store.set(keys::SavedLevel, 2);
  fresh.press("ShopCanvas/Panel/Play");
  EXPECT_EQ(fresh.store.get(keys::Level), 3) << "free play before any level was chosen plays the newest open one";
}

TEST(Showroom, APriceBelowZeroOrPastAMillionRefusesTheScene) {
  TempDir dir;
  World world(*gameContent().components);
  world.console().setEcho(false);
  for (const char* prices : {"[0, -600]", "[0, -2147483648]", "[0, 1000001]"}) {
    dir.write("scenes/Shop.scene", std::string("object Shop\n  component InAppPurchase\n    PlayerPrice = ") + prices + "\n");
    const SceneBuild built = buildScene(world, prepareScene(SceneAssets(dir.path()), "Shop"));
    ASSERT_FALSE(built.errors.empty()) << prices;
    EXPECT_THAT(built.errors.front(), ::testing::HasSubstr("scenes/Shop.scene:3: object Shop, component InAppPurchase, field PlayerPrice: item 1"))
        << prices;
  }
}
