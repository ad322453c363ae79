/*
 * Runs the advertising from one component that outlives scene loads. awake() claims the static
 * instance and two world services; start() hands the player's choice and the house cards to
 * HouseAds, then requests advertisements ahead of need. The placements later ask what is ready and
 * show it, so they depend on those requests. onDestroy() withdraws what was put into the world.
 * Without HouseAds, ads_ stays null and no banner or interstitial is created, hence the null tests
 * throughout.
 */
#include "ads/AdManager.h"

#include "ads/AdIds.h"
#include "ads/HouseCards.h"
#include "ads/StoreLinks.h"
#include "engine/ads/HouseAds.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/prefs/PrefsStore.h"

namespace gh {

// One pointer for the whole program, not one per world: a manager waking in a second world takes
// it over from the first.
AdManager* AdManager::instance = nullptr;

// --------------------------------------------------------------------------------------------
// Life

void AdManager::awake() {
  // One ad manager per world: a copy from a later entry into the first scene makes way. (An
  // instance of another world, in a program that runs several, is no reason to.)
  if (instance && instance != this && &instance->world() == &world()) {
    // start() tests this flag, so a copy that is still started before its destruction sets nothing
    // up. onDestroy() passes over the copy too, because instance points to the survivor.
    removed_ = true;
    world().destroy(gameObject());
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(gameObject());
  world().setService<MissionAds>(this);
  world().setService<MenuAds>(this);
  ads_ = world().service<HouseAds>();
}

void AdManager::start() {
  if (removed_ || !ads_) return;
  // The choice reaches the supply before setUp() makes any request, so the first loads already
  // follow it. In a world without PlayerSettings the supply keeps the state it had.
  if (const PlayerSettings* settings = carryOverNoAds()) ads_->supply().setPlayerWantsAds(settings->get(kNoAdsKey) == 0);
  ads_->supply().setCards(houseCards());
  // The lambda captures a bare this, so it must not outlive the manager; onDestroy() clears it.
  ads_->stage().openLink = [this](const std::string& link) { openUrl(world(), link); };
  setUp();
}

// Uses ads_ untested, because start() returns early when it is null. The banner service is
// initialised before the three requests that create advertisements on it.
void AdManager::setUp() {
  ads_->videos().initialise(AdIds::VIDEO_ADS_ID);
  ads_->banners().initialise(AdIds::ADS_APP_ID);
  RequestBanner();
  RequestInterstitial();
  RequestLevelManagerBanner();
  ads_->locations().cacheInterstitial("Default");
  ads_->locations().cacheInterstitial("HomeScreen");
}

void AdManager::onDestroy() {
  if (instance != this) return;
  instance = nullptr;
  // Each service is given up only while it is still this manager, so another object registered in
  // the meantime keeps its place.
  if (world().service<MissionAds>() == this) world().setService<MissionAds>(nullptr);
  if (world().service<MenuAds>() == this) world().setService<MenuAds>(nullptr);
  // Compares the stored pointer with the world's current service before following it, so a
  // HouseAds that is no longer registered is not touched.
  if (ads_ && world().service<HouseAds>() == ads_) ads_->stage().openLink = nullptr;
}

// --------------------------------------------------------------------------------------------
// The first service's advertisements

void AdManager::RequestBanner() {
  if (!ads_) return;
  bannerView = ads_->banners().createBanner(AdIds::ADS_BANNER_ID, BannerSize::Standard, ScreenCorner::TopRight);
  bannerView->LoadAd();
}

void AdManager::RequestLevelManagerBanner() {
  if (!ads_) return;
  LevelManagerBanner =
      ads_->banners().createBanner(AdIds::ADS_LEVELMANAGER_BANNER_ID, BannerSize::MediumRectangle, ScreenCorner::BottomLeft);
  LevelManagerBanner->LoadAd();
  // Loaded early but kept off the screen until showLevelBanner() is called.
  LevelManagerBanner->Hide();
}

void AdManager::RequestInterstitial() {
  if (!ads_) return;
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = ads_->banners().createInterstitial(AdIds::ADS_INTERSITIAL_ID);
  // The handler keeps a component reference instead of this, so an opening event that comes after
  // the manager has gone finds null and does nothing.
  interstitialAd->OnAdOpened([self = refTo<Component>(this)] {
    if (auto* manager = static_cast<AdManager*>(self.get())) manager->HandleOnAdOpened(nullptr, nullptr);
  });
  interstitialAd->LoadAd();
}

void AdManager::HandleOnAdOpened(const void*, const void*) {
  world().console().log("HandleAdOpened event received");
  // The new request installs this handler again, so each interstitial that opens leads to the
  // request for the next.
  RequestInterstitial();
}

// --------------------------------------------------------------------------------------------
// Placements

bool AdManager::videoReady() const { return ads_ && ads_->videos().isReady(VideoAdService::kDefaultPlacement); }
bool AdManager::interstitialLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }
// Does not test ads_: callers must ask videoReady() first, which is false when ads_ is null.
void AdManager::showVideo() { ads_->videos().show(VideoAdService::kDefaultPlacement); }

void AdManager::showAtLocation(const char* location) {
  if (ads_) ads_->locations().showInterstitial(location);
}

void AdManager::MainMenuPlay() {
  if (interstitialLoaded()) interstitialAd->Show();
}

void AdManager::MainMenuExit() {
  if (videoReady())
    showVideo();
  else
    showAtLocation("Default");
}

void AdManager::MainMenu() {
  if (videoReady())
    showVideo();
  else if (interstitialLoaded())
    interstitialAd->Show();
  else
    showAtLocation("Default");
}

void AdManager::Restart() {
  if (interstitialLoaded())
    interstitialAd->Show();
  else
    showAtLocation("HomeScreen");
}

void AdManager::StartInfo() { Restart(); }

void AdManager::Add1() {
  world().console().log("add1");
  Add2();
}

void AdManager::Add2() { MainMenu(); }

// --------------------------------------------------------------------------------------------
// The mission's level banner, the reward video, links and the player's choice

void AdManager::showLevelBanner() {
  if (LevelManagerBanner) LevelManagerBanner->Show();
}

void AdManager::hideLevelBanner() {
  if (LevelManagerBanner) LevelManagerBanner->Hide();
}

void AdManager::showRewardVideo(std::function<void(RewardVideoEnd)> done) {
  // The callback turns every outcome but Finished into Skipped. A false result, or no HouseAds,
  // reports Unavailable at once. This relies on show() not running its callback when it returns
  // false, otherwise done would be called twice.
  const bool shown = ads_ && ads_->videos().show(VideoAdService::kRewardedPlacement, [done](AdOutcome outcome) {
    done(outcome == AdOutcome::Finished ? RewardVideoEnd::Watched : RewardVideoEnd::Skipped);
  });
  if (!shown) done(RewardVideoEnd::Unavailable);
}

void AdManager::RateUs() { openStorePage(world(), AdIds::GAME_BUNDLE_ID); }
void AdManager::MoreGames() { openUrl(world(), kPublisherGames); }

void AdManager::AdsOff() { setPlayerWantsAds(false); }
void AdManager::AdsOn() { setPlayerWantsAds(true); }

bool AdManager::playerWantsAds() const {
  const PlayerSettings* settings = world().service<PlayerSettings>();
  // The stored number means "no advertisements", the reverse of this result: 0 gives true and 1
  // gives false. A world without settings counts as wanting them.
  return !settings || settings->get(kNoAdsKey) == 0;
}

void AdManager::setPlayerWantsAds(bool wanted) {
  // The settings keep the choice and the supply applies it now; either may be missing without
  // holding up the other.
  if (PlayerSettings* settings = world().service<PlayerSettings>()) settings->set(kNoAdsKey, wanted ? 0 : 1);
  if (ads_) ads_->supply().setPlayerWantsAds(wanted);
}

// The choice used to be kept with the progress, where a reset wiped it. A player who had
// switched the advertisements off keeps that choice, once, in the settings; from then on the
// settings alone decide.
PlayerSettings* AdManager::carryOverNoAds() {
  PlayerSettings* settings = world().service<PlayerSettings>();
  const PrefsStore* progress = world().service<PrefsStore>();
  // With 1 in the progress and no entry in the settings, 1 is copied over. If the player later
  // switches advertisements on, the settings hold 0, has() finds that entry, and the old 1 is
  // ignored.
  if (settings && progress && !settings->has(kNoAdsKey) && progress->get(kNoAdsKey) != 0) settings->set(kNoAdsKey, 1);
  return settings;
}

void AdManager::describe(ComponentRegistry& registry) {
  // AdShowcase looks operations up by these strings, so renaming one makes scenes that use the old
  // name fail its field check. showRewardVideo takes a callback and is not listed; AdShowcase
  // calls it directly.
  registry.add<AdManager>("AdManager")
      .op("MainMenuPlay", &AdManager::MainMenuPlay)
      .op("MainMenuExit", &AdManager::MainMenuExit)
      .op("MainMenu", &AdManager::MainMenu)
      .op("Restart", &AdManager::Restart)
      .op("StartInfo", &AdManager::StartInfo)
      .op("Add1", &AdManager::Add1)
      .op("Add2", &AdManager::Add2)
      .op("RequestBanner", &AdManager::RequestBanner)
      .op("RequestInterstitial", &AdManager::RequestInterstitial)
      .op("RequestLevelManagerBanner", &AdManager::RequestLevelManagerBanner)
      .op("RateUs", &AdManager::RateUs)
      .op("MoreGames", &AdManager::MoreGames)
      .op("showLevelBanner", &AdManager::showLevelBanner)
      .op("hideLevelBanner", &AdManager::hideLevelBanner)
      .op("AdsOff", &AdManager::AdsOff)
      .op("AdsOn", &AdManager::AdsOn);
}

}  // namespace gh
