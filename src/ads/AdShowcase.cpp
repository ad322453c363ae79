/*
 * Triggers one named placement, once, after a delay. update() polls the clock until the due time,
 * then handles "RewardVideo" and "Close" itself and passes other names to the ad manager as
 * operations.
 */
#include "ads/AdShowcase.h"

#include "ads/AdManager.h"
#include "ads/MenuAds.h"
#include "engine/ads/AdStage.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

// Started at 12.5 with after at 3, it is due at 15.5. Unscaled time keeps a slowed or paused game
// from delaying it.
void AdShowcase::start() { due_ = world().time().unscaledTime + after; }

void AdShowcase::update() {
  if (asked_ || placement.empty() || world().time().unscaledTime < due_) return;
  // Set before the attempt, so a placement that shows nothing is not retried every frame.
  asked_ = true;
  if (placement == "RewardVideo")
    RewardVideo();
  else if (placement == "Close")
    AdStage::pressClose(world());
  else if (AdManager::instance)
    AdManager::instance->callOperation(placement, OpArg::none());
}

void AdShowcase::RewardVideo() {
  // The video may end after this component is gone, so the callback holds a checked reference.
  menuAds(world()).showRewardVideo([self = refTo<Component>(this)](RewardVideoEnd end) {
    if (Component* c = self.get())
      c->world().console().log(end == RewardVideoEnd::Watched ? "reward video watched to the end" : "reward video not watched");
  });
}

void AdShowcase::checkFields(FieldFaults& faults) const {
  if (placement.empty() || placement == "RewardVideo" || placement == "Close") return;
  const ComponentClass* manager = world().registry().find("AdManager");
  if (!manager || !manager->operation(placement))
    faults.fault("placement", "'" + placement + "' is not an operation of the ad manager, RewardVideo or Close");
}

void AdShowcase::describe(ComponentRegistry& registry) {
  registry.add<AdShowcase>("AdShowcase")
      .field("placement", &AdShowcase::placement)
      .field("after", &AdShowcase::after)
      .op("RewardVideo", &AdShowcase::RewardVideo)
      .check(&AdShowcase::checkFields);
}

}  // namespace gh
