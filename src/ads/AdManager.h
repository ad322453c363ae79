// The ad manager: the one object that lives across every scene load, sets the three advertising
// services up once, keeps the two banners and the interstitial of the first service, and offers
// one operation per place in the game's flow where an advertisement may show. Each placement
// tries the services in a fixed order and shows the first advertisement that is ready, or none:
//
//   MainMenuPlay   interstitial, else nothing
//   MainMenuExit   video, else the second service at "Default"
//   MainMenu       video, else interstitial, else the second service at "Default"
//   Restart        interstitial, else the second service at "HomeScreen"
//   StartInfo      interstitial, else the second service at "HomeScreen"
//   Add1           "add1" to the console, then video, else interstitial, else "Default"
//   Add2           video, else interstitial, else "Default"
//
// None waits for the advertisement to end. The first scene carries the ad manager; a copy that
// comes with a later entry into that scene removes itself before it sets anything up. It serves
// the mission (MissionAds) and the front end (MenuAds) as a world service; a world without the
// advertising services (HouseAds) gets a manager that shows nothing.
//
// The player can switch the advertisements off (AdsOff, kept in the settings as "NoAds"; the
// command line's --no-ads does the same for one run): the services then have nothing ready and
// every placement falls through to nothing. The reward video stays, since the player asks for it.
#pragma once

#include <functional>
#include <memory>

#include "ads/MenuAds.h"
#include "ads/MissionAds.h"
#include "engine/core/Component.h"

namespace gh {

class BannerView;
class ComponentRegistry;
class HouseAds;
class InterstitialAd;
class PlayerSettings;

class AdManager : public Component, public MissionAds, public MenuAds {
 public:
  static constexpr const char* kNoAdsKey = "NoAds";
  static AdManager* instance;

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<BannerView> LevelManagerBanner;

  AdManager() { skipFrames(); }

  // Placements.
  void MainMenuPlay() override;
  void MainMenuExit() override;
  void MainMenu() override;
  void Restart() override;
  void StartInfo();
  void Add1() override;
  void Add2() override;

  void RequestBanner();
  void RequestInterstitial();
  void RequestLevelManagerBanner();
  // The interstitial's opening event; both arguments are ignored.
  void HandleOnAdOpened(const void* sender, const void* args);

  // Store links.
  void RateUs() override;
  void MoreGames() override;

  // The level banner, for the mission.
  void showLevelBanner() override;
  void hideLevelBanner() override;
  void showRewardVideo(std::function<void(RewardVideoEnd)> done) override;

  // The player's choice, for the settings screen.
  void AdsOff();
  void AdsOn();
  bool playerWantsAds() const;

  static void describe(ComponentRegistry& registry);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void setUp();
  bool videoReady() const;
  bool interstitialLoaded() const;
  void showVideo();
  void showAtLocation(const char* location);
  void setPlayerWantsAds(bool wanted);
  PlayerSettings* carryOverNoAds();

  HouseAds* ads_ = nullptr;
  bool removed_ = false;  // a later copy that made way for the surviving one
};

}  // namespace gh
