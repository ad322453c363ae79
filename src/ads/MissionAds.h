// The advertising the mission controller asks for: a placement at each way out of a mission and
// the level banner over the success panel.
//
// The ad manager provides this as a world service. A world without one (the ad manager not yet
// made, tests, tools) plays its missions without advertisements and says nothing about them.
#pragma once

#include "engine/core/World.h"

namespace gh {

class MissionAds {
 public:
  virtual ~MissionAds() = default;
  // The placements, named as the ad manager names them.
  virtual void MainMenu() {}
  virtual void Restart() {}
  virtual void Add1() {}
  virtual void Add2() {}
  virtual void showLevelBanner() {}
  virtual void hideLevelBanner() {}
};

inline MissionAds& missionAds(World& world) {
  static MissionAds quiet;
  MissionAds* ads = world.service<MissionAds>();
  return ads ? *ads : quiet;
}

}  // namespace gh
