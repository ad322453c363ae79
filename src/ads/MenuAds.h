// The advertising and store links the menus ask for: the main menu's two placements, its rating
// and more-games links, and the showroom's reward video.
//
// The ad manager provides this as a world service. A world without one (the ad manager not yet
// made, tests, tools) shows no advertisements, opens no links, and has no reward video to offer.
#pragma once

#include <functional>

#include "platform/core/World.h"

namespace gh {

class MenuAds {
 public:
  virtual ~MenuAds() = default;
  // The placements, named as the ad manager names them.
  virtual void MainMenuPlay() {}
  virtual void MainMenuExit() {}
  virtual void RateUs() {}
  virtual void MoreGames() {}
  // Shows a reward video if one is ready; done(true) once it has been watched to the end,
  // done(false) when none can be shown. done may run at once or frames later.
  virtual void showRewardVideo(std::function<void(bool watched)> done) { done(false); }
};

inline MenuAds& menuAds(World& world) {
  static MenuAds quiet;
  MenuAds* ads = world.service<MenuAds>();
  return ads ? *ads : quiet;
}

}  // namespace gh
