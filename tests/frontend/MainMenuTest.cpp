// The main menu, driven through its buttons and the Back key as a player would.
#include <gmock/gmock.h>

#include "FrontendWorld.h"
#include "frontend/MusicOn.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Presses the main menu's buttons and the Back key in a headless copy of the scene, then reads
// what followed: the stored mode, the scene name, the calls made to the ads and the clicks heard.
// The fixture loads the menu, runs just past Play's three-second wait and empties the sound list,
// so clicks() counts from the test's own presses. The splash test builds the plain world instead,
// because the wait itself is its subject.
struct Menu : FrontendWorld {
  AppControl app;
  Menu() {
    world.setService<AppControl>(&app);
    EXPECT_TRUE(load("MainMenu"));
    run(3.1);  // the play button is there
    sounds.clear();
  }
};

}  // namespace

TEST(MainMenu, PlayAndFreePlayStoreTheModeAndOpenTheirScreens) {
  struct Case {
    const char* button;
    // The mode stored before the press. Play starts from 1 and must write 0; Free play starts once
    // from 0 and once from 1, and must end on 1 both times, so it sets the mode rather than
    // toggling it.
    int modeBefore, mode;
    const char* scene;
    std::vector<std::string> ads;
    int clicks;
  };
  const Case cases[] = {
      {"Play", 1, 0, "LevelSelector", {"MainMenuPlay"}, 1},
      {"FreePlay", 0, 1, "Inapp", {}, 0},
      {"FreePlay", 1, 1, "Inapp", {}, 0},
  };
  // A new menu for each row, since the press before has left the scene.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Menu m;
    m.store.set(keys::FreeMode, c.modeBefore);
    EXPECT_TRUE(m.press(std::string("MainCanvas/Panel/") + c.button));
    EXPECT_EQ(m.store.get(keys::FreeMode), c.mode);
    EXPECT_EQ(m.scene(), c.scene);
    EXPECT_EQ(m.ads.calls, c.ads);
    EXPECT_EQ(m.clicks(), c.clicks);
  }
}

TEST(MainMenu, ThePlayButtonWaitsThreeSecondsAfterTheSplashButNotOnTheWayBack) {
  FrontendWorld f;
  ASSERT_TRUE(f.load("Splash"));
  f.press("LoadingCanvas/Skip");
  f.run(1.5);
  // Its place fills up meanwhile, and presses nothing.
  ASSERT_TRUE(f.active("MainCanvas/Panel/PlayComing"));
  const float filled = f.find("MainCanvas/Panel/PlayComing/Fill")->getComponent<Image>()->fillAmount;
  // Half of the three seconds is 0.5 of the bar; the tolerance allows 0.15 s either way.
  EXPECT_NEAR(filled, 0.5f, 0.05f);
  EXPECT_FALSE(f.press("MainCanvas/Panel/PlayComing"));
  // 2.9 s since the skip, just short of the wait; the 0.2 s below brings it to 3.1.
  f.run(1.4);
  EXPECT_FALSE(f.active("MainCanvas/Panel/Play"));
  f.run(0.2);
  EXPECT_TRUE(f.active("MainCanvas/Panel/Play"));

  ASSERT_TRUE(f.load("MainMenu"));  // as the level map, the showroom and a mission return
  f.frame();
  EXPECT_TRUE(f.active("MainCanvas/Panel/Play"));
}

TEST(MainMenu, TheQuitDialogBlocksTheMenuUntilNoAndYesQuits) {
  Menu m;
  m.press("MainCanvas/Panel/Exit");
  EXPECT_TRUE(m.active("Popups/ExitCanvas"));
  EXPECT_FALSE(m.interactable("MainCanvas/Panel/Play"));
  EXPECT_FALSE(m.press("MainCanvas/Panel/Play")) << "the menu under the dialog is deaf";
  m.press("Popups/ExitCanvas/Card/No");
  EXPECT_FALSE(m.active("Popups/ExitCanvas"));
  EXPECT_TRUE(m.interactable("MainCanvas/Panel/Play"));
  EXPECT_FALSE(m.app.quitRequested());
  m.press("MainCanvas/Panel/Exit");
  m.press("Popups/ExitCanvas/Card/Yes");
  EXPECT_TRUE(m.app.quitRequested());
  // One call for each opening of the dialog; neither No nor Yes adds one.
  EXPECT_THAT(m.ads.calls, ElementsAre("MainMenuExit", "MainMenuExit"));
}

TEST(MainMenu, BackOpensTheQuitDialogOnceAndAgainOnlyAfterItIsClosed) {
  Menu m;
  // The key is set down and stays down to the end of the test. What holds back a second opening is
  // the open dialog, not the release of the key.
  m.keys.setKey(Key::Escape, true);
  m.run(0.5);
  EXPECT_TRUE(m.active("Popups/ExitCanvas"));
  EXPECT_THAT(m.ads.calls, ElementsAre("MainMenuExit")) << "held, it does nothing more while the dialog is open";
  m.press("Popups/ExitCanvas/Card/No");
  m.frame();
  EXPECT_TRUE(m.active("Popups/ExitCanvas")) << "still held: open again on the next frame";
  EXPECT_EQ(m.ads.calls.size(), 2u);
}

TEST(MainMenu, ResetAsksFirstAndOnlyYesWipesEverything) {
  Menu m;
  for (const char* k : {keys::TotalMoney, keys::SavedLevel, keys::FreeMode, keys::ActivePlayer, "RescueSuv"}) m.store.set(k, 3);
  m.press("MainCanvas/Panel/Reset");
  EXPECT_TRUE(m.active("Popups/ResetPopup"));
  m.press("Popups/ResetPopup/Card/No");
  EXPECT_FALSE(m.active("Popups/ResetPopup"));
  EXPECT_EQ(m.store.get(keys::TotalMoney), 3) << "Keep changes nothing";

  m.press("MainCanvas/Panel/Reset");
  m.press("Popups/ResetPopup/Card/Yes");
  // The entries are gone, not set to zero.
  EXPECT_THAT(m.store.entries(), IsEmpty());
  EXPECT_FALSE(m.active("Popups/ResetPopup")) << "the confirmation closes";
  EXPECT_EQ(m.scene(), "MainMenu");
  EXPECT_TRUE(m.interactable("MainCanvas/Panel/Play"));
}

TEST(MainMenu, TheMusicButtonsActOnTheMusicThatSurvives) {
  Menu m;
  ASSERT_TRUE(m.load("LevelSelector"));
  ASSERT_TRUE(m.load("MainMenu"));
  m.run(3.1);
  // Fetched after the trip through the level map, so the buttons are tested on the music that is
  // current after two scene changes.
  AudioSource* music = MusicOn::Instance()->music();
  m.sounds.clear();
  m.press("MainCanvas/Panel/MusicOff");
  EXPECT_FALSE(music->isActiveAndEnabled());
  EXPECT_EQ(m.clicks(), 0) << "off makes no click";
  m.press("MainCanvas/Panel/MusicOn");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(m.clicks(), 1);
}

TEST(MainMenu, RatingAndMoreGamesGoToTheAdManager) {
  Menu m;
  m.press("MainCanvas/Panel/More");  // the more-games screen, which carries both
  m.press("Popups/MoreGames/Card/RateUs");
  m.press("Popups/MoreGames/Card/AllGames");
  EXPECT_THAT(m.ads.calls, ElementsAre("RateUs", "MoreGames"));
}
