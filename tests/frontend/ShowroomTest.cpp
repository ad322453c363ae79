// The vehicle showroom: browsing, unlocking with coins, the reward video cycle and play.
#include <gmock/gmock.h>

#include <cmath>

#include "FrontendWorld.h"
#include "frontend/InAppPurchase.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/FlashingLight.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;

namespace {

// Walks through the showroom's five vehicles and checks what each one shows, costs and does when
// it is bought or driven. The order of these names matters: the position is the number stored as
// the active player, and the name is both the model's name and the store key that says it is
// owned. Coins come from the store or from a reward video whose ending the test picks beforehand.
// Screen texts are read back and compared with the store, the prices or the model's own
// components.
const char* const kVehicles[] = {"Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"};

// Coins go into the store before the scene loads, so the screen opens with them; 0 leaves the key
// unset, as for a new player. The single frame lets the screen settle before a test looks at it.
struct Showroom : FrontendWorld {
  explicit Showroom(int coins = 0) {
    if (coins) store.set(keys::TotalMoney, coins);
    EXPECT_TRUE(load("Inapp"));
    frame();
  }
  // Takes 0 to 4, while the stands are numbered from 1: model(1) is Showroom/Stand2/BoxAmbulance.
  std::string model(int i) { return std::string("Showroom/Stand") + std::to_string(i + 1) + "/" + kVehicles[i]; }
  // Gives the position of the one active model, or -1 if none is active or more than one, so two
  // vehicles left standing together fail a test as well as an empty stand.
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
  // Merely opening the showroom stores the free vehicle as owned, and the 250 coins stay whole.
  EXPECT_EQ(s.store.get("Ambulance"), 1);
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Unlock"));
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play"));
  EXPECT_EQ(s.text("ShopCanvas/Top/Coins/Amount"), "250");
  EXPECT_EQ(s.text("ShopCanvas/Panel/Price/Amount"), "0");
  EXPECT_EQ(s.text("ShopCanvas/Top/Name"), "Ambulance");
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
  // Written to the store behind the screen's back. Next cannot move on from the last vehicle, so
  // if Play appears, the press must have read the store again.
  s.store.set(kVehicles[4], 1);
  s.next();
  EXPECT_EQ(s.onDisplay(), 4) << "no wrap-around";
  EXPECT_EQ(s.camera(), last);
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play")) << "the buttons were refreshed";
}

// What the screen says of each vehicle, read back from the screen.
struct Shown {
  int price;
  int topSpeed;
  float handling;
};

// Needs a showroom that has just opened, because it takes the vehicle on display as the first. The
// fifth press on Next has nowhere to go, so the last vehicle is still on display afterwards.
std::vector<Shown> browseAll(Showroom& s) {
  std::vector<Shown> shown;
  for (int i = 0; i < 5; ++i) {
    const std::string speed = s.text("ShopCanvas/Panel/TopSpeed");  // "Top speed 90 km/h"
    // Starts at the first digit, and stoi stops at the space: "Top speed 90 km/h" gives 90.
    // Handling has no number on the screen, so it is taken from how full its bar is.
    shown.push_back({std::stoi(s.text("ShopCanvas/Panel/Price/Amount")), std::stoi(speed.substr(speed.find_first_of("0123456789"))),
                     s.find("ShopCanvas/Panel/Handling/Bar/Fill")->getComponent<Image>()->fillAmount});
    s.next();
  }
  return shown;
}

TEST(Showroom, EachVehicleShowsTheTopSpeedAndHandlingOfItsOwnTuning) {
  Showroom s;
  const std::vector<Shown> shown = browseAll(s);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kVehicles[i]);
    const GameObject& model = *s.find(s.model(i));
    // The screen shows whole km/h, so the model's speed is rounded before it is compared.
    EXPECT_EQ(shown[size_t(i)].topSpeed, int(std::lround(model.getComponent<VehicleController>()->topSpeed)));
    // Both sides rest on the game's own formula; this catches a bar filled for the wrong vehicle,
    // not a wrong formula.
    EXPECT_FLOAT_EQ(shown[size_t(i)].handling, InAppPurchase::handlingOf(model));
  }
}

// The fleet's tuning rises with the price: every dearer vehicle is faster or handles better than
// the one before it, as the screen states them.
TEST(Showroom, EachDearerVehicleIsFasterOrHandlesBetter) {
  Showroom s;
  const std::vector<Shown> shown = browseAll(s);
  for (size_t i = 1; i < shown.size(); ++i) {
    SCOPED_TRACE(std::string(kVehicles[i]) + " after " + kVehicles[i - 1]);
    EXPECT_GT(shown[i].price, shown[i - 1].price);
    // One of the two is enough: a dearer vehicle may be slower if it handles better.
    EXPECT_TRUE(shown[i].topSpeed > shown[i - 1].topSpeed || shown[i].handling > shown[i - 1].handling)
        << shown[i].topSpeed << " km/h and handling " << shown[i].handling << " against " << shown[i - 1].topSpeed
        << " km/h and " << shown[i - 1].handling;
  }
}

TEST(Showroom, TheVehicleOnDisplayIsQuietItsEngineTickingOver) {
  Showroom s;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kVehicles[i]);
    s.run(0.5);
    GameObject& model = *s.find(s.model(i));
    EXPECT_FALSE(model.findChild("SirenSound")->getComponent<AudioSource>()->isPlaying()) << "no siren";
    for (FlashingLight* light : model.getComponentsInChildren<FlashingLight>(true)) EXPECT_FALSE(light->enabled()) << "no light bar";
    const AudioSource* engine = model.getComponent<AudioSource>();
    EXPECT_TRUE(engine->isPlaying()) << "the engine idles";
    EXPECT_LE(engine->volume, 0.3f);
    s.keys.tapButton("Siren");  // H does not wake it
    s.frame();
    EXPECT_FALSE(model.findChild("SirenSound")->getComponent<AudioSource>()->isPlaying());
    s.next();
  }
}

TEST(Showroom, AnOwnedVehicleSaysSoAndBuyingOneIsAMoment) {
  Showroom s(700);
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Owned")) << "the free vehicle is owned";
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Price"));
  s.next();
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Owned"));
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Price"));
  // Taken before the purchase, as the start of the turn measured below.
  const Quat before = s.find(s.model(1))->transform().rotation();
  s.sounds.clear();
  s.press("ShopCanvas/Panel/Unlock");
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Owned")) << "in place of the price";
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Price"));
  EXPECT_TRUE(s.active("ShopCanvas/Unlocked"));
  EXPECT_THAT(s.sounds, ::testing::Contains("ShopCanvas unlock"));
  s.run(0.5);
  // The rotation from then to now as one angle, turned from radians into degrees. More than 60 in
  // half a second means over 120 degrees a second on average.
  const float turned = glm::degrees(glm::angle(glm::inverse(before) * s.find(s.model(1))->transform().rotation()));
  EXPECT_GT(turned, 60) << "turning faster than the turntable alone";
  s.run(1.5);
  EXPECT_FALSE(s.active("ShopCanvas/Unlocked")) << "a moment, then the showroom as it was";
  // Leaving and coming back shows that the sign follows what is stored and is not left over from
  // the purchase.
  s.press("ShopCanvas/Previous");
  s.next();
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Owned")) << "still owned when browsed back to";
}

TEST(Showroom, UnlockingWithExactlyThePriceLeavesNothing) {
  // Exactly the second vehicle's price: having just enough must count as enough.
  Showroom s(600);
  s.next();
  s.press("ShopCanvas/Panel/Unlock");
  EXPECT_EQ(s.store.get("BoxAmbulance"), 1);
  EXPECT_EQ(s.store.get(keys::TotalMoney), 0);
  EXPECT_EQ(s.text("ShopCanvas/Top/Coins/Amount"), "0");
  EXPECT_FALSE(s.active("ShopCanvas/Panel/Unlock"));
  EXPECT_TRUE(s.active("ShopCanvas/Panel/Play"));
}

TEST(Showroom, ShortOfCoinsTheOfferPaysAWatchedVideoAndSaysWhyOtherwise) {
  struct Case {
    RewardVideoEnd video;
    const char* notice;  // or nullptr: paid
    const char* message;
  };
  // A watched video pays and shows no notice; the other two endings pay nothing, and each opens
  // its own popup with its own words.
  const Case cases[] = {
      {RewardVideoEnd::Watched, nullptr, ""},
      {RewardVideoEnd::Unavailable, "Popups/NotAvailPopup", "No video is available right now. Try again later."},
      {RewardVideoEnd::Skipped, "Popups/SkippedPopup", "The 500 coins need the whole video. Watch it to the end to earn them."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice ? c.notice : "watched");
    // One coin short of the 600 needed, so Unlock has to offer the video.
    Showroom s(599);
    // Chosen before Watch is pressed, because that press plays the video to its end.
    s.ads.video = c.video;
    s.next();
    s.press("ShopCanvas/Panel/Unlock");
    EXPECT_TRUE(s.active("Popups/WatchVideoPopup"));
    EXPECT_FALSE(s.interactable("ShopCanvas/Panel/Unlock"));
    EXPECT_EQ(s.store.get("BoxAmbulance"), 0);
    EXPECT_EQ(s.store.get(keys::TotalMoney), 599) << "nothing is stored";

    s.sounds.clear();
    s.press("Popups/WatchVideoPopup/Card/Watch");
    EXPECT_FALSE(s.active("Popups/WatchVideoPopup"));
    if (!c.notice) {
      // 599 and the reward of 500. The store has the full sum at once, while the gain on the
      // screen is still counting up.
      EXPECT_EQ(s.store.get(keys::TotalMoney), 1099);
      EXPECT_EQ(s.text("ShopCanvas/Top/Coins/Amount"), "1099");
      EXPECT_TRUE(s.active("ShopCanvas/Top/Coins/Gain")) << "the reward shows";
      s.run(0.3);
      // Drops the plus sign and reads the number after it.
      const int midway = std::stoi(s.text("ShopCanvas/Top/Coins/Gain").substr(1));
      EXPECT_GT(midway, 0);
      EXPECT_LT(midway, 500) << "counted up";
      // 0.9 s after the reward, when the count has arrived.
      s.run(0.6);
      EXPECT_EQ(s.text("ShopCanvas/Top/Coins/Gain"), "+500");
      EXPECT_THAT(s.sounds, ::testing::Contains("ShopCanvas/Top/Coins coin")) << "the coins ring as the count lands";
      s.run(2.5);
      EXPECT_FALSE(s.active("ShopCanvas/Top/Coins/Gain")) << "and it goes";
      EXPECT_TRUE(s.interactable("ShopCanvas/Panel/Unlock"));
      s.press("ShopCanvas/Panel/Unlock");
      // 1099 less the price of 600: the same button now buys where it made an offer before.
      EXPECT_EQ(s.store.get(keys::TotalMoney), 499);
    } else {
      EXPECT_TRUE(s.active(c.notice));
      EXPECT_EQ(s.text(std::string(c.notice) + "/Card/Message"), c.message);
      // The notice takes over from the offer without freeing the showroom between them; Ok is what
      // frees it.
      EXPECT_FALSE(s.interactable("ShopCanvas/Panel/Unlock")) << "still blocked under the notice";
      s.press(std::string(c.notice) + "/Card/Ok");
      EXPECT_TRUE(s.interactable("ShopCanvas/Panel/Unlock"));
      EXPECT_EQ(s.store.get(keys::TotalMoney), 599);
      EXPECT_FALSE(s.active("ShopCanvas/Top/Coins/Gain"));
    }
  }
}

TEST(Showroom, WatchAgainAfterASkippedVideoOffersTheVideoOnceMore) {
  Showroom s(0);
  s.ads.video = RewardVideoEnd::Skipped;
  s.next();
  s.press("ShopCanvas/Panel/Unlock");
  s.press("Popups/WatchVideoPopup/Card/Watch");
  // Changed while the notice is still open, so that the second video ends differently from the
  // first.
  s.ads.video = RewardVideoEnd::Watched;
  s.press("Popups/SkippedPopup/Card/Again");
  EXPECT_FALSE(s.active("Popups/SkippedPopup"));
  // Again leads straight to the video: the coins are there without another press on Watch.
  EXPECT_EQ(s.store.get(keys::TotalMoney), 500);
  EXPECT_TRUE(s.interactable("ShopCanvas/Panel/Unlock"));
}

TEST(Showroom, PlayStoresTheVehicleAndLeadsByTheMode) {
  struct Case {
    int mode;
    const char* scene;
  };
  // Free play, mode 1, goes directly to loading; mode 0 goes to the level map first, to choose a
  // mission.
  for (const Case& c : {Case{1, "Loading"}, Case{0, "LevelSelector"}}) {
    SCOPED_TRACE(c.scene);
    Showroom s;
    s.store.set(keys::FreeMode, c.mode);
    // Marked as owned directly, so Play is offered without buying the vehicle.
    s.store.set(kVehicles[2], 1);
    s.next(2);
    s.press("ShopCanvas/Panel/Play");
    // The position counted from 0: two presses on Next from the first vehicle store 2.
    EXPECT_EQ(s.store.get(keys::ActivePlayer), 2);
    EXPECT_EQ(s.scene(), c.scene);
  }
  Showroom fresh;
  fresh.store.set(keys::FreeMode, 1);
  // Two levels saved and none chosen: the newest open level is the one after them, 3.
  fresh.store.set(keys::SavedLevel, 2);
  fresh.press("ShopCanvas/Panel/Play");
  EXPECT_EQ(fresh.store.get(keys::Level), 3) << "free play before any level was chosen plays the newest open one";
}
