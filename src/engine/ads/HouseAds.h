// The game's three local advertising services, with what they share: a world service and system
// that the application sets up once, before the first scene. They make no network request and
// serve only the house cards the game gives them (AdSupply::setCards).
//
// The world must outlive it.
#pragma once

#include "engine/ads/AdStage.h"
#include "engine/ads/AdSupply.h"
#include "engine/ads/BannerAdService.h"
#include "engine/ads/LocationAdService.h"
#include "engine/ads/VideoAdService.h"
#include "engine/core/System.h"

namespace gh {

class World;

class HouseAds : public System {
 public:
  HouseAds(World& world, AdOptions options = {});
  ~HouseAds() override;
  HouseAds(const HouseAds&) = delete;
  HouseAds& operator=(const HouseAds&) = delete;

  AdSupply& supply() { return supply_; }
  AdStage& stage() { return stage_; }
  BannerAdService& banners() { return banners_; }
  LocationAdService& locations() { return locations_; }
  VideoAdService& videos() { return videos_; }

  void beginFrame(World&) override;

 private:
  World& world_;
  AdSupply supply_;
  AdStage stage_;
  BannerAdService banners_;
  LocationAdService locations_;
  VideoAdService videos_;
};

}  // namespace gh
