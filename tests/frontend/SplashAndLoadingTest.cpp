// The start-up splash, the loading screen before a mission and the music that plays through them.
#include <gmock/gmock.h>

#include "FrontendWorld.h"
#include "frontend/LoadingScript.h"
#include "frontend/MusicOn.h"
#include "engine/audio/AudioSource.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;
using ::testing::Contains;

TEST(Splash, ShowsTheMenuEighteenScaledSecondsInEvenFromAStoppedClock) {
  FrontendWorld f;
  // The scale is zeroed before the load, so the splash can reach the menu only if its timeline
  // runs despite the stopped clock.
  f.world.setTimeScale(0);  // as a paused mission would leave it
  ASSERT_TRUE(f.load("Splash"));
  // The two runs bracket the change at 18 s: at 17.9 s the splash still shows, and at 18.05 s the
  // menu must have replaced it.
  f.run(17.9);
  EXPECT_TRUE(f.active("LoadingCanvas"));
  EXPECT_FALSE(f.active("MainCanvas"));
  EXPECT_EQ(f.store.get(keys::Loading), 0);
  f.run(0.15);
  EXPECT_FALSE(f.active("LoadingCanvas")) << "hidden in the same step the menu shows";
  EXPECT_TRUE(f.active("MainCanvas"));
  EXPECT_EQ(f.store.get(keys::Loading), 1);
  EXPECT_FALSE(f.active("MainCanvas/Panel/Play")) << "the play button comes 3 s after the menu";
  // This brings the total to 21.05 s, just past the 21 s at which the play button is due.
  f.run(3);
  EXPECT_TRUE(f.active("MainCanvas/Panel/Play"));
}

TEST(Splash, ATapOrAKeySkipsToTheMenuAtOnce) {
  // Each pass builds its own world, so the stored Loading value of 1 left by the tap cannot make
  // the key's pass succeed.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "a key" : "a tap");
    FrontendWorld f;
    ASSERT_TRUE(f.load("Splash"));
    f.run(2);
    if (byKey)
      f.tap(Key::Submit);
    else
      f.press("LoadingCanvas/Skip");
    EXPECT_TRUE(f.active("MainCanvas"));
    EXPECT_FALSE(f.active("LoadingCanvas"));
    EXPECT_EQ(f.store.get(keys::Loading), 1);
    // The rest of the timeline has run: nothing shows the splash again later.
    f.run(20);
    // By now at least 22 s have gone by, past the 18 s at which an unskipped splash changes over,
    // so a timeline still running would have shown itself.
    EXPECT_TRUE(f.active("MainCanvas"));
    EXPECT_FALSE(f.active("LoadingCanvas"));
  }
}

TEST(Splash, TheBackKeyThatSkipsDoesNotAlsoOpenTheQuitDialog) {
  FrontendWorld f;
  ASSERT_TRUE(f.load("Splash"));
  f.frame();
  f.keys.setKey(Key::Escape, true);
  // Escape stays down for the whole half second, so a menu that acted on a held key, and not on a
  // new press, would open the dialog here.
  f.run(0.5);
  EXPECT_TRUE(f.active("MainCanvas"));
  EXPECT_FALSE(f.active("Popups/ExitCanvas")) << "a Back key held since the splash";
  f.keys.setKey(Key::Escape, false);
  // The frame between release and press lets the input be seen as up; without it the key would
  // seem held throughout and the second press would not count as fresh.
  f.frame();
  f.keys.setKey(Key::Escape, true);
  f.frame();
  EXPECT_TRUE(f.active("Popups/ExitCanvas")) << "a fresh press on the menu";
}

TEST(Loading, TheBarShowsTheProgressAndIsFullFromNinetyPercent) {
  FrontendWorld f;
  GameObject& bar = f.world.createObject("Bar");
  bar.addComponent<Image>();
  // The pairs 0.89 and 0.9 sit on either side of the jump. Below it the progress is shown
  // unscaled, so 0.89 stays 0.89 and is not stretched to 0.99.
  const std::pair<float, float> cases[] = {{0, 0}, {0.1f, 0.1f}, {0.89f, 0.89f}, {0.9f, 1}, {0.95f, 1}, {1, 1}};
  for (const auto& [progress, shown] : cases) {
    LoadingScript::showProgress(&bar, progress);
    EXPECT_FLOAT_EQ(bar.getComponent<Image>()->fillAmount, shown) << "progress " << progress;
  }
}

TEST(Loading, WaitsTwoSecondsThenShowsTheFirstProgressInTheStepTheLoadStarts) {
  FrontendWorld f;
  f.store.set(keys::Level, 2);
  std::vector<std::pair<double, std::string>> loads;
  // The listener notes the world time at the moment the load is traced, so the 2 s wait is
  // measured from the event itself and not from a count of frames.
  f.world.trace().addListener([&](const TraceEvent& e) {
    if (e.kind == "loading") loads.emplace_back(f.world.time().time, e.detail);
  });
  ASSERT_TRUE(f.load("Loading"));
  const auto fill = [&] { return f.find("LoadingCanvas/Screen/Bar/Fill")->getComponent<Image>()->fillAmount; };
  EXPECT_FLOAT_EQ(fill(), 0);
  while (loads.empty() && f.world.time().time < 3) f.frame();
  // The loop above ends at the first load or after 3 s, so a load that never starts fails here and
  // does not hang the test.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_NEAR(loads[0].first, 2, 0.02);
  EXPECT_GT(fill(), 0) << "shown without a frame in between";
  // The scene change may take some frames after the load starts; ten is the limit, so a stuck load
  // fails the next check.
  for (int n = 0; n < 10 && f.scene() == "Loading"; ++n) f.frame();
  EXPECT_EQ(f.scene(), "MainScene");
  EXPECT_THAT(f.console, Contains("loading is complete"));
}

TEST(Music, OneMusicObjectLivesThroughEveryEntryAndNeverRestarts) {
  FrontendWorld f;
  ASSERT_TRUE(f.load("Splash"));
  f.frame();
  MusicOn* first = MusicOn::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->music()->isPlaying());
  // This count is the baseline for the last check: isPlaying alone would not reveal a tune that
  // had been restarted from its beginning.
  const int starts = int(std::count(f.sounds.begin(), f.sounds.end(), "Music music loop"));
  EXPECT_EQ(starts, 1);
  for (const char* scene : {"MainMenu", "LevelSelector", "MainMenu", "Inapp", "MainMenu"}) {
    ASSERT_TRUE(f.load(scene)) << scene;
    f.frame();
    EXPECT_EQ(MusicOn::Instance(), first) << scene;
    int musicObjects = 0;
    // Both scenes are searched, because a second music object could arrive with the newly loaded
    // scene while the first lives in the other one.
    for (Scene* s : {&f.world.activeScene(), &f.world.persistentScene()})
      s->forEachObject([&](GameObject& o) { musicObjects += o.getComponent<MusicOn>() != nullptr; });
    EXPECT_EQ(musicObjects, 1) << scene;
  }
  EXPECT_TRUE(first->music()->isPlaying());
  EXPECT_EQ(int(std::count(f.sounds.begin(), f.sounds.end(), "Music music loop")), starts) << "started once, never again";
}

TEST(Music, MissionsGetTheirOwnCalmerTuneAndTheMenusTheirsBack) {
  FrontendWorld f;
  f.store.set(keys::Level, 2);
  ASSERT_TRUE(f.load("MainMenu"));
  f.frame();
  // The pointer is used across the later loads, which relies on the same music object surviving
  // scene changes, as the test above checks.
  AudioSource* music = MusicOn::Instance()->music();
  // The volume is copied now because the mission changes it on this same source.
  const float menuVolume = music->volume;
  ASSERT_TRUE(f.load("Loading"));
  // The loading screen waits 2 s before it starts the load, so 2.2 s leaves 0.2 s for the mission
  // scene to take over.
  f.run(2.2);
  ASSERT_EQ(f.scene(), "MainScene");
  f.frame();
  EXPECT_EQ(music->clip, "music-drive");
  EXPECT_LT(music->volume, menuVolume) << "under the engine and the siren";
  EXPECT_TRUE(music->isPlaying());

  music->setEnabled(false);  // the menu's music button
  ASSERT_TRUE(f.load("MainMenu"));
  f.frame();
  EXPECT_EQ(music->clip, "music");
  EXPECT_EQ(music->volume, menuVolume);
  EXPECT_FALSE(music->isPlaying()) << "switched off, it stays off";
}
