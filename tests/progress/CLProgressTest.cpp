#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

using namespace gh;


TEST(CLProgress, CompletingALevelRecordsItAndOpensTheNext) {
  struct Case {
    int savedBefore;
    int completedLevel;  // 1-based, as the player sees it
    int savedAfter;
    const char* console;
  };
  const Case cases[] = {
      {0, 1, 1, "Proceed to Level 1"},   // fresh store: the first level done
      {3, 4, 4, "Proceed to Level 4"},   // the next open level
      {5, 2, 5, nullptr},                // replaying an earlier level changes nothing and says nothing
      {4, 4, 4, nullptr},                // replaying the last completed one
      {9, 10, 10, "Proceed to Level 10"},  // the last level: nothing further to open
  };
  for (const Case& c : cases) {
    World world(gameComponents());
    PrefsStore store;
    world.setService<PrefsStore>(&store);
    std::vector<std::string> lines;
    world.console().setEcho(false);
    world.console().addListener([&](const std::string& l) { lines.push_back(l); });
    store.set(keys::SavedLevel, c.savedBefore);
    store.set(keys::Level, c.completedLevel);
    auto& progress = world.createObject("GameManager").addComponent<CLProgress>();

    progress.UpdateLevel(keys::Level, c.completedLevel - 1);

    EXPECT_EQ(store.get(keys::Level), c.completedLevel);
    EXPECT_EQ(store.get(keys::SavedLevel), c.savedAfter);
    if (c.console)
      EXPECT_EQ(lines, std::vector<std::string>{c.console});
    else
      EXPECT_TRUE(lines.empty()) << lines.front();
    // The lock rule the level map applies: level L is open exactly when L <= SavedLevel + 1.
    const int highestOpen = std::min(store.get(keys::SavedLevel) + 1, keys::kLevelCount);
    EXPECT_EQ(highestOpen, std::min(c.savedAfter + 1, 10));
  }
}
