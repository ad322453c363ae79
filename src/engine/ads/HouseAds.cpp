/*
 * Owns the services, registers them with the world and updates them each frame.
 */
#include "engine/ads/HouseAds.h"

#include "engine/core/World.h"

namespace gh {

HouseAds::HouseAds(World& world, AdOptions options)
    : world_(world),
      supply_(world, options),
      stage_(supply_),
      banners_(supply_, stage_),
      locations_(supply_, stage_),
      videos_(supply_, stage_) {
  world_.addSystem(*this);
  world_.setService<HouseAds>(this);
}

HouseAds::~HouseAds() {
  world_.removeSystem(*this);
  // Cleared only if this object is still the registered one.
  if (world_.service<HouseAds>() == this) world_.setService<HouseAds>(nullptr);
}

void HouseAds::beginFrame(World&) {
  // The stage goes first, so posted events take effect before the banners are compared.
  stage_.update();
  videos_.update();
  banners_.update();
}

}  // namespace gh
