#include "frontend/WatchVideo.h"

#include "ads/MenuAds.h"
#include "frontend/MenuSteps.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "progress/Balance.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

void WatchVideo::ifvideowatched() {
  const int balance = addToBalance(prefsOf(*this), kRewardCoins);
  if (CoinsText) menu::setText(CoinsText.get(), std::to_string(balance));
  if (WatchVideoPopup) {
    menu::deactivate(WatchVideoPopup);
    if (MainCanvas) menu::setInteractable(MainCanvas.get(), true);
  }
}

void WatchVideo::ifvideonotwatched() {
  if (WatchVideoPopup) menu::deactivate(WatchVideoPopup);
  if (MainCanvas) menu::setInteractable(MainCanvas.get(), false);
  if (NotAvailPopup) menu::activate(NotAvailPopup);
}

void WatchVideo::OffTarget(GameObject* Target) {
  menu::deactivate(Target);
  if (MainCanvas) menu::setInteractable(MainCanvas.get(), true);
}

void WatchVideo::RequestVideo() {
  // The video may end frames later, after the showroom has gone.
  std::weak_ptr<Component> self = weak_from_this();
  menuAds(world()).showRewardVideo([self](bool watched) {
    auto live = self.lock();
    if (!live) return;
    auto& offer = static_cast<WatchVideo&>(*live);
    if (watched)
      offer.ifvideowatched();
    else
      offer.ifvideonotwatched();
  });
}

void WatchVideo::describe(ComponentRegistry& registry) {
  registry.add<WatchVideo>("WatchVideo")
      .field("CoinsText", &WatchVideo::CoinsText)
      .field("NotAvailPopup", &WatchVideo::NotAvailPopup)
      .field("WatchVideoPopup", &WatchVideo::WatchVideoPopup)
      .field("MainCanvas", &WatchVideo::MainCanvas)
      .op("ifvideowatched", &WatchVideo::ifvideowatched)
      .op("ifvideonotwatched", &WatchVideo::ifvideonotwatched)
      .op("OffTarget", &WatchVideo::OffTarget)
      .op("watchvideo", &WatchVideo::watchvideo)
      .op("RequestVideo", &WatchVideo::RequestVideo);
}

}  // namespace gh
