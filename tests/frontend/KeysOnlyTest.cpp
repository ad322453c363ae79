// A player with only a keyboard or a gamepad (both arrive as the same menu keys) goes from the
// splash into a mission on both roads.
#include <gmock/gmock.h>

#include "FrontendWorld.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;

// With level 1 saved, level 2 is the newest open one and level 3 is locked. The refused press on
// level 3 must leave the map usable, so the same keys then go back and start level 2.
TEST(KeysOnly, FromTheSplashThroughTheLevelMapIntoALevel) {
  FrontendWorld f;
  f.store.set(keys::SavedLevel, 1);
  ASSERT_TRUE(f.load("Splash"));
  f.run(1);
  f.tap(Key::Submit);  // skips the splash
  f.run(3.1);
  EXPECT_EQ(f.focused(), "MainCanvas/Panel/Play") << "focus goes to Play as soon as it appears";
  f.tap(Key::Submit);
  // A tap already runs two frames, one with the key down and one after; the scene change is given
  // one more before it is checked.
  f.frame();
  ASSERT_EQ(f.scene(), "LevelSelector");
  EXPECT_EQ(f.focused(), "MapCanvas/Levels/Level2") << "the newest open level";
  f.tap(Key::Right);
  f.tap(Key::Submit);
  EXPECT_EQ(f.scene(), "LevelSelector") << "level 3 is locked";
  f.tap(Key::Left);
  f.tap(Key::Submit);
  EXPECT_EQ(f.store.get(keys::Level), 2);
  EXPECT_EQ(f.scene(), "Loading");
}

// 700 coins cover the 600 that the next vehicle costs, so Unlock buys it at once and no reward
// offer comes between.
TEST(KeysOnly, FreePlayThroughTheShowroomUnlockingAVehicle) {
  FrontendWorld f;
  f.store.set(keys::TotalMoney, 700);
  ASSERT_TRUE(f.load("MainMenu"));
  f.run(3.1);
  f.tap(Key::Down);
  EXPECT_EQ(f.focused(), "MainCanvas/Panel/FreePlay");
  f.tap(Key::Submit);
  f.frame();
  ASSERT_EQ(f.scene(), "Inapp");
  EXPECT_EQ(f.focused(), "ShopCanvas/Panel/Play");
  f.tap(Key::Right);
  EXPECT_EQ(f.focused(), "ShopCanvas/Next");
  f.tap(Key::Submit);
  f.tap(Key::Down);
  EXPECT_EQ(f.focused(), "ShopCanvas/Panel/Unlock");
  f.tap(Key::Submit);
  EXPECT_EQ(f.store.get("BoxAmbulance"), 1);
  EXPECT_EQ(f.focused(), "ShopCanvas/Panel/Play") << "the unlock button gave way to play";
  f.tap(Key::Submit);
  // The vehicle chosen is stored by its number in the showroom, and the one after the first is 1.
  EXPECT_EQ(f.store.get(keys::ActivePlayer), 1);
  EXPECT_EQ(f.scene(), "Loading");
}

TEST(KeysOnly, TheResetConfirmationOpensOnKeepAndBackClosesIt) {
  FrontendWorld f;
  f.store.set(keys::TotalMoney, 700);
  ASSERT_TRUE(f.load("MainMenu"));
  f.run(3.1);
  // Four steps down from Play, where the focus starts, reach Reset.
  for (int i = 0; i < 4; ++i) f.tap(Key::Down);
  EXPECT_EQ(f.focused(), "MainCanvas/Panel/Reset");
  f.tap(Key::Submit);
  EXPECT_EQ(f.focused(), "Popups/ResetPopup/Card/No") << "the safe answer first";
  // Back must count as keeping the progress, so the coins are checked as well as the popup.
  f.tap(Key::Escape);
  EXPECT_FALSE(f.active("Popups/ResetPopup"));
  EXPECT_EQ(f.store.get(keys::TotalMoney), 700);
}

TEST(KeysOnly, AfterTheRewardOfferTheFocusIsBackOnUnlock) {
  FrontendWorld f;
  // The recorded advertising answers at once with this end, so the reward arrives within the tap
  // that asks for the video.
  f.ads.video = RewardVideoEnd::Watched;
  ASSERT_TRUE(f.load("Inapp"));
  f.frame();
  f.tap(Key::Right);
  f.tap(Key::Submit);  // the next vehicle, locked
  f.tap(Key::Down);
  ASSERT_EQ(f.focused(), "ShopCanvas/Panel/Unlock");
  f.tap(Key::Submit);  // too few coins: the offer
  EXPECT_EQ(f.focused(), "Popups/WatchVideoPopup/Card/Watch");
  f.tap(Key::Submit);  // watched: 500 coins, the offer gone
  EXPECT_EQ(f.focused(), "ShopCanvas/Panel/Unlock") << "not the way out of the showroom";
  // The store began empty, so the 500 coins from the video are all there is against a price of
  // 600, and the offer opens a second time.
  f.tap(Key::Submit);
  EXPECT_EQ(f.store.get("BoxAmbulance"), 0) << "still 100 coins short";
  EXPECT_TRUE(f.active("Popups/WatchVideoPopup"));
}
