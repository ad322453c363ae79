// The second interstitial service: interstitials cached for named locations of the game
// ("Default", "HomeScreen") and shown by location name. Caching takes a moment and may fail to
// fill; a location whose interstitial has been shown caches a new one by itself. Asked to show
// a location with nothing cached, it shows nothing and starts caching one for next time. With
// advertisements off it shows nothing at all.
#pragma once

#include <map>
#include <string>

#include "engine/ads/AdLoad.h"

namespace gh {

class AdStage;
class AdSupply;

class LocationAdService {
 public:
  LocationAdService(AdSupply& supply, AdStage& stage) : supply_(supply), stage_(stage) {}

  void cacheInterstitial(const std::string& location);
  bool hasInterstitial(const std::string& location) const;
  void showInterstitial(const std::string& location);

 private:
  AdSupply& supply_;
  AdStage& stage_;
  std::map<std::string, AdLoad, std::less<>> cached_;
};

}  // namespace gh
