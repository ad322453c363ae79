/*
 * Puts advertisements on an overlay and decides when a full-screen one may end. show fills shown_
 * and holds the game's input back; the overlay's callbacks or the keys lead to end, which empties
 * shown_ and reports the outcome. update has to run every frame, since it delivers posted events,
 * moves a video's countdown and gives the input back.
 */
#include "engine/ads/AdStage.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdSupply.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace gh {

AdStage::AdStage(AdSupply& supply) : supply_(supply), overlay_(AdOverlay::create(supply.world())) {
  overlay_.onClose = [this] {
    if (!shown_) return;
    // An interstitial counts as played out from the start; a video does so only once its full
    // length has passed on the unscaled clock.
    const bool playedOut = !shown_->video || supply_.now() - shownAt_ >= shown_->length;
    if (playedOut) end(shown_->video ? AdOutcome::Finished : AdOutcome::Closed);
  };
  overlay_.onSkip = [this] {
    if (shown_ && shown_->video && supply_.now() - shownAt_ >= shown_->skippableAfter) end(AdOutcome::Skipped);
  };
  overlay_.onOpen = [this](int slot) { open(slot); };
}

// The callbacks capture this, so they are unhooked before the stage goes away.
AdStage::~AdStage() {
  overlay_.onClose = nullptr;
  overlay_.onSkip = nullptr;
  overlay_.onOpen = nullptr;
}

// A refused advertisement is dropped without its ended handler being called, so callers must look
// at the result.
bool AdStage::show(FullScreenAd ad) {
  if (shown_) return false;
  World& world = supply_.world();
  world.traceEvent("ad-show", ad.source, ad.card.title);
  overlay_.showFullScreen(ad.card, ad.video);
  shown_ = std::make_unique<FullScreenAd>(std::move(ad));
  shownAt_ = supply_.now();
  backDown_ = false;
  if (shown_->video) showVideoState();
  // Held back here already, so that the game gets no input between now and the next update.
  if (Input* input = world.service<Input>()) input->setHeldBack(true);
  return true;
}

int AdStage::addBanner(Vec2 size, ScreenCorner corner) {
  // The card's index must equal the slot the overlay returns, because showBanner and open look
  // cards up by slot.
  bannerCards_.emplace_back();
  return overlay_.addBanner(size, corner);
}

void AdStage::showBanner(int slot, const AdCard& card) {
  bannerCards_.at(size_t(slot)) = card;
  overlay_.showBanner(slot, card);
}

void AdStage::end(AdOutcome outcome) {
  // Indexed by outcome, so the order must match AdOutcome.
  static const char* const names[] = {"closed", "finished", "skipped"};
  supply_.world().traceEvent("ad-end", "HouseAds/FullScreen", names[int(outcome)]);
  overlay_.hideFullScreen();
  // Taken off the stage before the news goes out, so that whoever hears it may show another.
  std::unique_ptr<FullScreenAd> ended = std::move(shown_);
  if (ended->ended) ended->ended(outcome);
}

// A negative slot stands for the full-screen advertisement, others for a banner.
void AdStage::open(int slot) {
  const AdCard* card = nullptr;
  if (slot < 0 && shown_) card = &shown_->card;
  if (slot >= 0 && size_t(slot) < bannerCards_.size()) card = &bannerCards_[size_t(slot)];
  if (!card || card->link.empty()) return;
  const std::string link = card->link;
  supply_.world().traceEvent("ad-open", {}, link);
  if (openLink) openLink(link);
}

// The list is moved out before it runs, so an event that posts another leaves it for the next
// frame instead of growing the list under the loop.
void AdStage::update() {
  std::vector<std::function<void()>> events = std::move(posted_);
  posted_.clear();
  for (auto& e : events) e();
  if (shown_ && shown_->video) showVideoState();
  readKeys();
  // Set afresh every frame; end does not release the input itself.
  if (Input* input = supply_.world().service<Input>()) input->setHeldBack(showing());
}

void AdStage::showVideoState() {
  const double played = supply_.now() - shownAt_;
  const bool over = played >= shown_->length;
  const bool skippable = played >= shown_->skippableAfter;
  // Rounds up to whole seconds: 2.8 left reads 3. The tiny subtraction keeps a rounding residue
  // such as 3.0000000001 from reading 4.
  auto secondsTo = [&](double t) { return std::to_string(int(std::ceil(t - played - 1e-9))); };
  std::string countdown;
  if (!over && shown_->rewarded)
    countdown = "Reward in " + secondsTo(shown_->length) + " s";
  else if (!skippable)
    countdown = "Skip in " + secondsTo(shown_->skippableAfter);
  overlay_.showVideoProgress(float(std::min(played / shown_->length, 1.0)), countdown, skippable, over);
}

// Acts on release, not on press: backDown_ remembers the press, and the first frame with all the
// keys up tries to close, then to skip if the advertisement is still there.
void AdStage::readKeys() {
  const Input* input = supply_.world().service<Input>();
  if (!shown_ || !input) return;
  const InputFrame& raw = input->raw();
  auto jump = raw.buttons.find("Jump");
  const bool down = raw.keys[size_t(Key::Escape)] || raw.keys[size_t(Key::Submit)] || (jump != raw.buttons.end() && jump->second);
  if (down) {
    backDown_ = true;
  } else if (backDown_) {
    backDown_ = false;
    overlay_.closeAd();
    if (shown_) overlay_.skipAd();
  }
}

// True means covered, not pressed: a video whose close button is not ready yet gives true as well.
bool AdStage::pressClose(World& world) {
  const GameObject* full = world.persistentScene().findPath(AdOverlay::kFullScreenPath);
  if (!full || !full->activeInHierarchy()) return false;
  if (GameObject* close = world.persistentScene().findPath(AdOverlay::kClosePath))
    if (Button* b = close->getComponent<Button>(); b && b->canBePressed()) b->press();
  return true;
}

}  // namespace gh
