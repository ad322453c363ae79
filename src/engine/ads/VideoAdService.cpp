/*
 * Keeps a load per placement and plays filled ones as videos on the stage. A valid game id starts
 * the first loads; after that each showing starts the next one, and update replaces failed loads.
 */
#include "engine/ads/VideoAdService.h"

#include <algorithm>
#include <cctype>

#include "engine/ads/AdSupply.h"
#include "engine/core/World.h"

namespace gh {

bool VideoAdService::initialise(const std::string& gameId) {
  initialised_ = gameId.size() == 7 && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!initialised_) {
    supply_.world().console().log("video ads: '" + gameId + "' is not a game id of 7 digits; no video will load");
    return false;
  }
  for (const char* p : {kDefaultPlacement, kRewardedPlacement}) load(p, supply_.loadTimes().video);
  return true;
}

void VideoAdService::load(const std::string& placement, double seconds) {
  const bool fills = supply_.nextLoadFills();
  supply_.world().traceEvent("ad-load", "video " + placement, fills ? "loading" : "will not fill");
  placements_[placement].start(supply_.now(), seconds, fills);
}

bool VideoAdService::isReady(const std::string& placement) const {
  // Turning advertisements off leaves the rewarded placement available.
  if (placement != kRewardedPlacement && !supply_.adsOn()) return false;
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.filled(supply_.now());
}

bool VideoAdService::show(const std::string& placement, std::function<void(AdOutcome)> ended) {
  if (!isReady(placement)) return false;
  FullScreenAd ad;
  ad.source = "video " + placement;
  ad.card = supply_.nextCard();
  ad.video = true;
  ad.rewarded = placement == kRewardedPlacement;
  ad.length = kLength;
  ad.skippableAfter = kSkippableAfter;
  ad.ended = std::move(ended);
  // If the stage is taken, the placement keeps its filled load and ended is never called.
  if (!stage_.show(std::move(ad))) return false;
  load(placement, supply_.loadTimes().video);
  return true;
}

// A failure shows only when its load time is over, so repeated failures are spaced kRetrySeconds
// apart. load restarts an entry that already exists, so the loop's map gains none.
void VideoAdService::update() {
  for (auto& [placement, loaded] : placements_)
    if (loaded.failed(supply_.now())) load(placement, kRetrySeconds);
}

}  // namespace gh
