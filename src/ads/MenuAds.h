// The advertising and store links the front end asks for: the main menu's two placements, its
// rating and more-games links, and the showroom's reward video.
//
// The ad manager provides this as a world service. A world without one (tests, tools, a run that
// started past the first scene) shows no advertisements, opens no links, and answers every
// request for a reward video with "none to play".
#pragma once

#include <functional>

#include "engine/core/World.h"

namespace gh {

// How a reward video ended: watched to the end (the reward is due), ended early by the player, or
// none could be played.
enum class RewardVideoEnd { Watched, Skipped, Unavailable };

class MenuAds {
 public:
  virtual ~MenuAds() = default;
  // The placements, named as the ad manager names them.
  virtual void MainMenuPlay() {}
  virtual void MainMenuExit() {}
  // The store links.
  virtual void RateUs() {}
  virtual void MoreGames() {}
  // Plays the reward video and tells done how it ended; when none can be played done may run
  // before this returns.
  virtual void showRewardVideo(std::function<void(RewardVideoEnd)> done) { done(RewardVideoEnd::Unavailable); }
};

inline MenuAds& menuAds(World& world) {
  static MenuAds quiet;
  MenuAds* ads = world.service<MenuAds>();
  return ads ? *ads : quiet;
}

}  // namespace gh
