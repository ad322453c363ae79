// A pick-up's scene is the screen going black while the vehicle is turned for the way on: a line
// on the screen says what happened in the dark, from the level's own file.
#include <gtest/gtest.h>

#include <string>

#include "GameComponents.h"
#include "engine/ui/Text.h"
#include "mission/HeadlessMission.h"

using namespace gh;

TEST(PickUpLine, EachPickUpSaysWhatHappenedAsTheScreenGoesBlack) {
  struct Case {
    int level;
    const char* line;
  };
  // Level 5's dog stops through the entry table's stop row, level 9's animals through their own.
  const Case cases[] = {{5, "The dog is lifted in"}, {9, "The dog and the lambs are on board"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, c.level);
    ASSERT_TRUE(run.load());
    run.startAutopilot();
    bool told = false;
    while (!run.pilot->finished() && run.world.time().unscaledTime < 200) {
      run.frame();
      const GameObject* n = run.world.persistentScene().findPath("Notices/Notice");
      told = told || (n && n->activeInHierarchy() && n->findChild("Line")->getComponent<Text>()->text.find(c.line) == 0);
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(run.pilot->finished(), 0) << run.said.str();
  }
}
