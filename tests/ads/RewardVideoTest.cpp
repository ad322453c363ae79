/*
 * Plays the reward video in simulated time and checks which answer reaches the callback, and when.
 * An Offer stays empty until that answer comes, so the tests can tell a video still playing from
 * one that was skipped, watched or unavailable. Time passes only through the fixture's frames, and
 * the lengths of the runs place each action before the countdown, after it or after the end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ads/AdsFixture.h"
#include "ads/MenuAds.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/Button.h"

namespace gh::test {
namespace {

// Offers the reward video as the showroom does and keeps the answer.
struct Offer {
  std::optional<RewardVideoEnd> watched;
  void make(World& world) {
    // The callback holds a pointer to this Offer, which must therefore outlive any answer still to
    // come.
    menuAds(world).showRewardVideo([this](RewardVideoEnd end) { watched = end; });
  }
};

bool press(World& world, const char* path) { return Button::pressAt(world, path); }

TEST(RewardVideo, PaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    double watchFor;     // seconds of the video before the player acts
    const char* button;  // or nullptr for the Back key
    RewardVideoEnd watched;
  };
  // At 6 seconds the countdown is over but the video is not; at 10.1 the video has ended. The same
  // Back key therefore gives Skipped in one case and Watched in the other.
  const Case cases[] = {
      {"closed after the end", 10.1, AdOverlay::kClosePath, RewardVideoEnd::Watched},
      {"Back after the end", 10.1, nullptr, RewardVideoEnd::Watched},
      {"skipped after the countdown", 6, AdOverlay::kSkipPath, RewardVideoEnd::Skipped},
      {"Back after the countdown", 6, nullptr, RewardVideoEnd::Skipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsFixture f(readiness(false, true));
    f.enterFirstScene();
    f.run(0.5);
    Offer offer;
    offer.make(f.world);
    f.run(c.watchFor);
    EXPECT_FALSE(offer.watched.has_value()) << "nothing is decided while the video plays";
    if (c.button) {
      EXPECT_TRUE(press(f.world, c.button));
    } else {
      f.hands.tapKey(Key::Escape);
      // A button press is answered within the call, but a tapped key is read only as frames run.
      f.frame();
      f.frame();
    }
    EXPECT_EQ(offer.watched, std::optional(c.watched));
  }
}

TEST(RewardVideo, CannotBeEndedBeforeItsCountdownAndTakesTheGamesInputMeanwhile) {
  AdsFixture f(readiness(false, true));
  f.enterFirstScene();
  f.run(0.5);
  Offer offer;
  offer.make(f.world);
  // The axis is held throughout, so reading 0 now and 1 after the close shows the input being
  // withheld and then given back.
  f.hands.setAxis("Horizontal", 1);
  f.run(2);
  EXPECT_FALSE(press(f.world, AdOverlay::kSkipPath));
  EXPECT_FALSE(press(f.world, AdOverlay::kClosePath));
  f.hands.tapKey(Key::Escape);
  f.run(0.1);
  EXPECT_FALSE(offer.watched.has_value());
  EXPECT_EQ(f.input.getAxis("Horizontal"), 0) << "the game under the video hears nothing";
  // True here does not mean that the video closed: the answer is still empty on the next check.
  EXPECT_TRUE(AdStage::pressClose(f.world)) << "the video still covers the game";
  EXPECT_FALSE(offer.watched.has_value()) << "a program, like a player, has no close button before the end";
  // Brings the total to 10.6 seconds, past the end of the video.
  f.run(8.5);
  EXPECT_TRUE(AdStage::pressClose(f.world));
  EXPECT_EQ(offer.watched, std::optional(RewardVideoEnd::Watched));
  f.run(0.1);
  EXPECT_EQ(f.input.getAxis("Horizontal"), 1) << "the game has its input back";
}

TEST(RewardVideo, NoneReadyIsNotWatchedAtOnceButAdvertisementsOffKeepTheVideo) {
  {
    AdsFixture f;  // the video takes 4 s to load
    f.enterFirstScene();
    Offer offer;
    offer.make(f.world);
    // No frame has run since the offer, so the refusal must come within the call.
    EXPECT_EQ(offer.watched, std::optional(RewardVideoEnd::Unavailable));
  }
  {
    AdOptions off = readiness(false, true);
    // This switch silences the ordinary placements, but a video that the player asks for must
    // still play and pay.
    off.on = false;
    AdsFixture f(off);
    f.enterFirstScene();
    f.run(0.5);
    Offer offer;
    offer.make(f.world);
    f.run(10.5);
    EXPECT_TRUE(AdStage::pressClose(f.world));
    EXPECT_EQ(offer.watched, std::optional(RewardVideoEnd::Watched));
  }
  {
    World world(gameComponents());  // no ad manager at all
    Offer offer;
    offer.make(world);
    EXPECT_EQ(offer.watched, std::optional(RewardVideoEnd::Unavailable));
  }
}

}  // namespace
}  // namespace gh::test
