/*
 * Checks identifiers, runs timed loads and brings banners and interstitials to the stage.
 * initialise stores the publisher number that later ad units must share, so it has to come before
 * any load. Banners are polled: update compares what should be on screen with what is drawn.
 * Interstitials go up only when Show is called, and their opening handlers run through the stage's
 * posted events.
 */
#include "engine/ads/BannerAdService.h"

#include <algorithm>
#include <cctype>

#include "engine/ads/AdStage.h"
#include "engine/ads/AdSupply.h"
#include "engine/core/World.h"

namespace gh {

namespace {

bool digits(std::string_view s, size_t count) {
  // The length is compared first because all_of is true for an empty range.
  return s.size() == count && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The publisher number of an identifier "prefix<16 digits><separator><10 digits>", or "".
std::string publisherOf(std::string_view id, char separator) {
  const std::string_view prefix = BannerAdService::kAccountPrefix;
  if (id.substr(0, prefix.size()) != prefix) return {};
  id.remove_prefix(prefix.size());
  // 27 is 16 digits, 1 separator and 10 digits; checking the size first keeps the index and both
  // substr calls in range.
  if (id.size() != 27 || id[16] != separator || !digits(id.substr(0, 16), 16) || !digits(id.substr(17), 10)) return {};
  return std::string(id.substr(0, 16));
}

}  // namespace

Vec2 BannerAdService::pixels(BannerSize size) {
  return size == BannerSize::Standard ? Vec2(400, 64) : Vec2(300, 250);
}

bool BannerAdService::initialise(const std::string& applicationId) {
  // A refused identifier leaves the publisher empty, which is also what initialised() tests.
  publisher_ = publisherOf(applicationId, '~');
  if (publisher_.empty())
    supply_.world().console().log("banner ads: '" + applicationId + "' is not an application id (" + kAccountPrefix +
                                  "<16 digits>~<10 digits>); nothing will load");
  return initialised();
}

void BannerAdService::startLoad(AdLoad& load, const std::string& adUnit, double seconds) {
  World& world = supply_.world();
  // initialised() must be tested too: before start-up the publisher is empty, and so is the result
  // for a malformed unit, so the two would compare equal.
  const bool accepted = initialised() && publisherOf(adUnit, '/') == publisher_;
  if (!accepted)
    world.console().log("banner ads: '" + adUnit + "' is not an ad unit of this application; it will not load");
  // A refused unit takes no draw from the generator, so it does not shift which later loads fill.
  const bool fills = accepted && supply_.nextLoadFills();
  world.traceEvent("ad-load", adUnit, fills ? "loading" : "will not fill");
  load.start(supply_.now(), accepted ? seconds : 0, fills);
}

std::shared_ptr<BannerView> BannerAdService::createBanner(const std::string& adUnit, BannerSize size, ScreenCorner corner) {
  // The caller owns the banner; the service keeps only a weak pointer. The constructor is private,
  // which rules out make_shared.
  std::shared_ptr<BannerView> banner(new BannerView(*this, adUnit, stage_.addBanner(pixels(size), corner)));
  banners_.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> BannerAdService::createInterstitial(const std::string& adUnit) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, adUnit));
}

void BannerAdService::update() {
  std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
  for (const auto& weak : banners_) {
    // Expired entries were erased just above, so lock() gives a banner here.
    BannerView& b = *weak.lock();
    const bool wanted = b.onScreen();
    // Only a change reaches the stage, so the overlay calls and the trace happen once per
    // appearance or disappearance.
    if (wanted == b.drawn_) continue;
    b.drawn_ = wanted;
    if (wanted)
      stage_.showBanner(b.slot_, b.card_);
    else
      stage_.hideBanner(b.slot_);
    supply_.world().traceEvent(wanted ? "ad-show" : "ad-hide", b.unit_, b.card_.title);
  }
}

void BannerView::LoadAd() {
  card_ = service_.supply_.nextCard();
  service_.startLoad(load_, unit_, service_.supply_.loadTimes().banner);
}

bool BannerView::IsLoaded() const { return !destroyed_ && load_.filled(service_.supply_.now()); }

bool BannerView::onScreen() const { return IsLoaded() && !hidden_ && service_.supply_.adsOn(); }

void InterstitialAd::LoadAd() {
  // A new load allows one more showing.
  shown_ = false;
  service_.startLoad(load_, unit_, service_.supply_.loadTimes().interstitial);
}

bool InterstitialAd::IsLoaded() const {
  return !destroyed_ && !shown_ && service_.supply_.adsOn() && load_.filled(service_.supply_.now());
}

void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  FullScreenAd ad;
  ad.source = "interstitial " + unit_;
  ad.card = service_.supply_.nextCard();
  if (!service_.stage_.show(std::move(ad))) return;
  // Set only after the stage accepts, so an interstitial refused because another is up stays
  // loaded for a later Show.
  shown_ = true;
  // Handlers are copied: one of them may destroy this advertisement and make a new one.
  service_.stage_.post([handlers = openedHandlers_] {
    for (const auto& h : handlers) h();
  });
}

}  // namespace gh
