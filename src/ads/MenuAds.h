// The advertising and store links the front end asks for: the main menu's two placements, its
// rating and more-games links, and the showroom's reward video.
//
// The ad manager provides this as a world service. A world without one (tests, tools, a run that
// started past the first scene) shows no advertisements, opens no links, and answers every
// request for a reward video with "not watched".
#pragma once

#include <functional>

#include "engine/core/World.h"

namespace gh {

class MenuAds {
 public:
  virtual ~MenuAds() = default;
  // The placements, named as the ad manager names them.
  virtual void MainMenuPlay() {}
  virtual void MainMenuExit() {}
  // The store links.
  virtual void RateUs() {}
  virtual void MoreGames() {}
  // Plays the reward video and tells done whether it was watched to the end: false when it was
  // closed early or when none could be played, in which case done may run before this returns.
  virtual void showRewardVideo(std::function<void(bool watched)> done) { done(false); }
};

inline MenuAds& menuAds(World& world) {
  static MenuAds quiet;
  MenuAds* ads = world.service<MenuAds>();
  return ads ? *ads : quiet;
}

}  // namespace gh
