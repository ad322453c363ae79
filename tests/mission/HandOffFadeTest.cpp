// The arrival at the hospital as a player sees it in the levels that fade on arrival: one dip to
// black that hides the cut to the hand-off, then the hand-off in the clear until the success
// panel, not a second dip that hides most of it.
#include <gtest/gtest.h>

#include <string>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "engine/ui/Image.h"

using namespace gh;

TEST(HandOffFade, ArrivingFadesOnceAndTheHandOffIsSeenClearSoonAfterItStarts) {
  for (int level : {2, 3, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    const Image* black = run.world.activeScene().findPath("FadeCanvas/Fade")->getComponent<Image>();
    run.startAutopilot();
    while (run.said.str().find("arrived") == std::string::npos && run.world.time().unscaledTime < 200) run.frame();
    ASSERT_NE(run.said.str().find("arrived"), std::string::npos) << run.said.str();

    float darkest = 0, alpha = 0;
    bool clearing = false, darkenedAgain = false, handOff = false;
    double handOffAt = -1, clearAt = -1;
    float alphaAtCut = 0;
    while (!GameManager::Instance->SuccessPanel->activeInHierarchy() && run.world.time().unscaledTime < 260) {
      run.frame();
      const float before = alpha;
      alpha = black->color.w;
      darkest = std::max(darkest, alpha);
      if (alpha < before) clearing = true;
      if (clearing && alpha > before + 1e-4f) darkenedAgain = true;
      if (!handOff && run.said.str().find("hand-off") != std::string::npos) {
        handOff = true;
        handOffAt = run.world.time().time;
        alphaAtCut = alpha;
      }
      // The start of the clear stretch that lasts until the panel.
      if (handOff && alpha >= 0.02f) clearAt = -1;
      if (handOff && clearAt < 0 && alpha < 0.02f) clearAt = run.world.time().time;
    }
    ASSERT_TRUE(GameManager::Instance->SuccessPanel->activeInHierarchy());
    EXPECT_GT(darkest, 0.99f) << "the arrival dips to black";
    EXPECT_GT(alphaAtCut, 0.99f) << "the cut to the hand-off is made under black";
    EXPECT_FALSE(darkenedAgain) << "one dip, not two";
    ASSERT_GT(clearAt, 0);
    EXPECT_LT(clearAt - handOffAt, 1.5) << "the hand-off is seen clear, for good, soon after it starts";
  }
}
