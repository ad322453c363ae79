/*
 * Keeps one load per location name and swaps it for a new one after each showing. Both asking for
 * a showing and completing one lead back to cacheInterstitial, so a location refills itself once
 * it is in use.
 */
#include "engine/ads/LocationAdService.h"

#include "engine/ads/AdStage.h"
#include "engine/ads/AdSupply.h"
#include "engine/core/World.h"

namespace gh {

void LocationAdService::cacheInterstitial(const std::string& location) {
  AdLoad& load = cached_[location];
  // A location already cached, or caching, keeps what it has.
  if (load.started() && !load.failed(supply_.now())) return;
  const bool fills = supply_.nextLoadFills();
  supply_.world().traceEvent("ad-load", "location " + location, fills ? "loading" : "will not fill");
  load.start(supply_.now(), supply_.loadTimes().location, fills);
}

bool LocationAdService::hasInterstitial(const std::string& location) const {
  auto it = cached_.find(location);
  return supply_.adsOn() && it != cached_.end() && it->second.filled(supply_.now());
}

void LocationAdService::showInterstitial(const std::string& location) {
  if (!supply_.adsOn()) return;
  if (!hasInterstitial(location)) {
    supply_.world().traceEvent("ad-miss", "location " + location, "nothing cached");
    cacheInterstitial(location);
    return;
  }
  FullScreenAd ad;
  ad.source = "location " + location;
  ad.card = supply_.nextCard();
  if (!stage_.show(std::move(ad))) return;
  // Without the clear, the filled load would make cacheInterstitial return early and the same one
  // could show again.
  cached_[location].clear();
  cacheInterstitial(location);
}

}  // namespace gh
