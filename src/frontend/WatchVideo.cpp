/*
 * Turns the end of a reward video into coins or a notice. RequestVideo hands the ad service a
 * callback that picks one of three outcome methods; only the watched one pays. The other two go
 * through showNotice, which leaves MainCanvas blocked until OffTarget closes the notice or
 * WatchAgain leads to a watched video.
 */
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
  // Tests the reference, not whether the popup is open, so the canvas is unblocked after
  // WatchAgain too, when the offer is already hidden.
  if (WatchVideoPopup) {
    menu::deactivate(WatchVideoPopup);
    if (MainCanvas) menu::setInteractable(MainCanvas.get(), true);
  }
}

void WatchVideo::ifvideonotwatched() { showNotice(NotAvailPopup); }

void WatchVideo::ifvideoskipped() { showNotice(SkippedPopup ? SkippedPopup : NotAvailPopup); }

void WatchVideo::showNotice(const Ref<GameObject>& notice) {
  if (WatchVideoPopup) menu::deactivate(WatchVideoPopup);
  if (MainCanvas) menu::setInteractable(MainCanvas.get(), false);
  if (notice) menu::activate(notice);
}

void WatchVideo::OffTarget(GameObject* Target) {
  menu::deactivate(Target);
  if (MainCanvas) menu::setInteractable(MainCanvas.get(), true);
}

void WatchVideo::RequestVideo() {
  // The video may end frames later, after the showroom has gone.
  std::weak_ptr<Component> self = weak_from_this();
  menuAds(world()).showRewardVideo([self](RewardVideoEnd end) {
    // The lock keeps the component alive while the outcome method runs; if it has gone, the result
    // is dropped and nothing is paid.
    auto live = self.lock();
    if (!live) return;
    auto& offer = static_cast<WatchVideo&>(*live);
    if (end == RewardVideoEnd::Watched)
      offer.ifvideowatched();
    else if (end == RewardVideoEnd::Skipped)
      offer.ifvideoskipped();
    else
      offer.ifvideonotwatched();
  });
}

void WatchVideo::WatchAgain() {
  // MainCanvas stays blocked while the new video is awaited; its outcome either unblocks the
  // canvas or puts a notice up again.
  if (SkippedPopup) menu::deactivate(SkippedPopup);
  RequestVideo();
}

void WatchVideo::describe(ComponentRegistry& registry) {
  registry.add<WatchVideo>("WatchVideo")
      .field("CoinsText", &WatchVideo::CoinsText)
      .field("NotAvailPopup", &WatchVideo::NotAvailPopup)
      .field("WatchVideoPopup", &WatchVideo::WatchVideoPopup)
      .field("MainCanvas", &WatchVideo::MainCanvas)
      .field("SkippedPopup", &WatchVideo::SkippedPopup)
      .op("ifvideowatched", &WatchVideo::ifvideowatched)
      .op("ifvideonotwatched", &WatchVideo::ifvideonotwatched)
      .op("ifvideoskipped", &WatchVideo::ifvideoskipped)
      .op("OffTarget", &WatchVideo::OffTarget)
      .op("watchvideo", &WatchVideo::watchvideo)
      .op("RequestVideo", &WatchVideo::RequestVideo)
      .op("WatchAgain", &WatchVideo::WatchAgain);
}

}  // namespace gh
