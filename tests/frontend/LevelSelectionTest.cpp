// The level map: which levels are open, choosing one, reset and the way back.
#include <gmock/gmock.h>

#include "FrontendWorld.h"
#include "progress/ProgressKeys.h"

using namespace gh;
using namespace gh::test;
using ::testing::Contains;
using ::testing::IsEmpty;

namespace {

// A front-end world already standing on the level map. The saved level goes into the store before
// the load, because the map is built from it; 0 leaves the key unset, as for a new player. The
// load is checked with EXPECT, since ASSERT returns from the function and cannot be used in a
// constructor.
struct Map : FrontendWorld {
  explicit Map(int savedLevel) {
    if (savedLevel > 0) store.set(keys::SavedLevel, savedLevel);
    EXPECT_TRUE(load("LevelSelector"));
    frame();
  }
  std::string level(int n) { return "MapCanvas/Levels/Level" + std::to_string(n); }
};

// In level order, so level n has the icon at n - 1. A locked level shows the lock in its place.
const char* const kIcons[] = {"cross", "home", "destination", "star", "vehicle", "ring", "coin", "gate", "triangle", "check"};

}  // namespace

TEST(LevelSelection, OpensTheLevelsUpToOneAfterTheLastCompleted) {
  // Nothing saved, the middle, and both ends of the last step: 9 opens level 10, while 10 has no
  // further level to open.
  for (int saved : {0, 3, 9, 10}) {
    SCOPED_TRACE("SavedLevel " + std::to_string(saved));
    Map m(saved);
    for (int n = 1; n <= 10; ++n) {
      // With 3 saved, levels 1 to 4 are open and 5 is locked, but only 1 to 3 carry the done mark.
      const bool open = n <= saved + 1;
      EXPECT_EQ(m.sprite(m.level(n)), open ? kIcons[n - 1] : "lock") << "level " << n;
      EXPECT_EQ(m.active(m.level(n) + "/Badge"), open) << "level " << n;
      EXPECT_EQ(m.active(m.level(n) + "/Done"), n <= saved) << "level " << n;
      EXPECT_TRUE(m.active(m.level(n) + "/Name")) << "every level shows its name";
    }
    EXPECT_EQ(m.store.get(keys::Tutorial), 0);
  }
  Map fresh(0);
  EXPECT_EQ(fresh.text(fresh.level(2) + "/Name"), "Old Town");
  // Looks through the entries themselves, which shows that the 0 was really written.
  EXPECT_THAT(fresh.store.entries(), Contains(std::pair<std::string, int>("Tutorial", 0))) << "written on a fresh map";
}

TEST(LevelSelection, AnOpenLevelIsStoredAndLoadedALockedOneRefused) {
  struct Case {
    int saved, chosen;
    bool starts;
  };
  // The last case replays a level already finished, which must start as well as the newest one.
  const Case cases[] = {{0, 1, true}, {0, 2, false}, {3, 4, true}, {3, 5, false}, {3, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("SavedLevel " + std::to_string(c.saved) + ", level " + std::to_string(c.chosen));
    Map m(c.saved);
    // No case chooses level 9, so a 9 still there afterwards proves that the refused press wrote
    // nothing.
    m.store.set(keys::Level, 9);
    m.press(m.level(c.chosen));
    // The click sounds for a locked level too, and just once.
    EXPECT_EQ(m.clicks(), 1);
    if (c.starts) {
      EXPECT_EQ(m.store.get(keys::Level), c.chosen);
      EXPECT_EQ(m.scene(), "Loading");
    } else {
      EXPECT_EQ(m.store.get(keys::Level), 9) << "nothing changes";
      EXPECT_EQ(m.scene(), "LevelSelector");
      EXPECT_THAT(m.console, Contains("Level is Locked"));
    }
  }
}

// Goes through the question twice, first with No, which must keep everything and free the map,
// then with Yes.
TEST(LevelSelection, ResetAsksThenWipesAllProgressAndShowsTheMapAgain) {
  Map m(4);
  m.store.set(keys::TotalMoney, 900);
  m.store.set("RescueSuv", 1);
  m.press("MapCanvas/Reset");
  EXPECT_TRUE(m.active("Popups/ResetPopup"));
  EXPECT_FALSE(m.interactable(m.level(1))) << "the map is blocked under the question";
  m.press("Popups/ResetPopup/Card/No");
  EXPECT_EQ(m.store.get(keys::SavedLevel), 4);
  EXPECT_TRUE(m.interactable(m.level(1)));

  m.press("MapCanvas/Reset");
  m.press("Popups/ResetPopup/Card/Yes");
  // The press has run one frame already; this one lets the map load again before it is looked at.
  m.frame();
  EXPECT_EQ(m.scene(), "LevelSelector");
  EXPECT_EQ(m.store.get(keys::TotalMoney), 0);
  EXPECT_EQ(m.store.get("RescueSuv"), 0);
  EXPECT_EQ(m.sprite(m.level(1)), "cross");
  EXPECT_EQ(m.sprite(m.level(2)), "lock") << "built again from the cleared store";
}

// Each finished level shows its medal and best time under its name; the reset takes them away.
TEST(LevelSelection, FinishedLevelsShowTheirMedalAndBestTimeUntilAReset) {
  Map m(2);
  m.store.batch([&] {
    // Times are stored in milliseconds and shown to a tenth of a second: 41230 reads 0:41.2 and
    // 75050 reads 1:15.1. Medal 3 is gold and 0 is none.
    m.store.set(keys::bestTimeKey(1), 41230);
    m.store.set(keys::medalKey(1), 3);
    m.store.set(keys::bestTimeKey(2), 75050);
    m.store.set(keys::medalKey(2), 0);
    m.store.set(keys::bestTimeKey(5), 30000);  // a record for a level not yet open stays hidden
    m.store.set(keys::medalKey(5), 2);
  });
  // The map was first loaded before these records existed, so it is loaded again to show them.
  ASSERT_TRUE(m.load("LevelSelector"));
  m.frame();
  EXPECT_EQ(m.text(m.level(1) + "/Record"), "Gold  0:41.2");
  EXPECT_EQ(m.text(m.level(2) + "/Record"), "1:15.1") << "finished without a medal: the time alone";
  // Level 3 is open but has no record yet; level 5 has one but is still locked.
  for (int n : {3, 5}) EXPECT_FALSE(m.active(m.level(n) + "/Record")) << "level " << n;

  m.press("MapCanvas/Reset");
  m.press("Popups/ResetPopup/Card/Yes");
  m.frame();
  EXPECT_EQ(m.store.get(keys::bestTimeKey(1)), 0);
  EXPECT_EQ(m.store.get(keys::medalKey(1)), 0);
  EXPECT_FALSE(m.active(m.level(1) + "/Record"));
}

TEST(LevelSelection, BackAndTheMenuButtonLeadToTheMainMenu) {
  {
    Map m(0);
    // The key is set down and not let go, unlike a tap, so it is still held when the menu appears
    // and must not count there as a new press.
    m.keys.setKey(Key::Escape, true);
    m.frame();
    m.frame();
    EXPECT_EQ(m.scene(), "MainMenu");
    m.run(4);
    EXPECT_FALSE(m.active("Popups/ExitCanvas")) << "the Back that left the map does not also ask to quit";
  }
  Map m(0);
  m.press("MapCanvas/Menu");
  EXPECT_EQ(m.scene(), "MainMenu");
}

TEST(LevelSelection, ALockedLevelSaysWhichLevelOpensItAndShakes) {
  // Levels up to 4 are open, so level 6 is two past the newest; the notice must name level 5, the
  // one just before it, and not the last one finished.
  Map m(3);
  m.store.set(keys::TotalMoney, 800);
  // Stored after the map was loaded, so the amount shown has to follow the store within a frame.
  m.frame();
  EXPECT_EQ(m.text("MapCanvas/Coins/Amount"), "800") << "the balance is on the map";
  EXPECT_FALSE(m.active("MapCanvas/LockedNotice"));
  // Kept from before the press, as the shake moves the button from here and must bring it back
  // exactly.
  const Vec2 home = m.find(m.level(6))->getComponent<RectTransform>()->anchoredPosition;
  m.press(m.level(6));
  EXPECT_THAT(m.console, Contains("Level is Locked"));
  EXPECT_EQ(m.scene(), "LevelSelector");
  EXPECT_TRUE(m.active("MapCanvas/LockedNotice"));
  EXPECT_EQ(m.text("MapCanvas/LockedNotice/Text"), "Level 6 opens when you finish level 5.");
  m.run(0.1);
  EXPECT_NE(m.find(m.level(6))->getComponent<RectTransform>()->anchoredPosition, home) << "the button shakes";
  m.run(0.5);
  EXPECT_EQ(m.find(m.level(6))->getComponent<RectTransform>()->anchoredPosition, home) << "and settles where it was";
  // Brings the time since the press to a little over 3 seconds, by which the notice must be gone.
  m.run(2.5);
  EXPECT_FALSE(m.active("MapCanvas/LockedNotice")) << "the notice goes after a moment";
}
