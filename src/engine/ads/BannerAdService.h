// The banner and interstitial service: banners at a corner of the screen and full-screen
// interstitials, served from the house cards. A real service of this kind wants an application
// identifier at start-up and an ad-unit identifier per advertisement, both in its account's
// forms; this one checks them the same way, and loads nothing for an identifier it refuses.
//
//   application   house-app-pub-<16-digit publisher number>~<10 digits>
//   ad unit       house-app-pub-<the same publisher number>/<10 digits>
//
// Loads take a moment and may fail to fill (AdSupply); a failed load stays failed, as a real
// service leaves it to the game to ask again. With advertisements off nothing is ever ready.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/AdCard.h"
#include "engine/ads/AdLoad.h"
#include "engine/core/Math.h"
#include "engine/ui/AdOverlay.h"

namespace gh {

class AdStage;
class AdSupply;
class BannerAdService;

enum class BannerSize { Standard, MediumRectangle };

// A banner: on screen from its creation, appearing once loaded, until it is hidden.
class BannerView {
 public:
  void LoadAd();
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  void Destroy() { destroyed_ = true; }
  bool IsLoaded() const;
  bool hidden() const { return hidden_; }
  // Whether it is on screen now (loaded, not hidden, advertisements on).
  bool onScreen() const;
  const std::string& adUnit() const { return unit_; }

 private:
  friend class BannerAdService;
  BannerView(BannerAdService& service, std::string unit, int slot) : service_(service), unit_(std::move(unit)), slot_(slot) {}
  BannerAdService& service_;
  std::string unit_;
  int slot_;
  AdLoad load_;
  AdCard card_;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool drawn_ = false;
};

class InterstitialAd {
 public:
  // The opening event: raised at the start of the frame after the advertisement went up.
  void OnAdOpened(std::function<void()> handler) { openedHandlers_.push_back(std::move(handler)); }
  void LoadAd();
  bool IsLoaded() const;
  // Shows it if it is loaded and nothing else covers the screen; an interstitial shows once.
  void Show();
  void Destroy() { destroyed_ = true; }

 private:
  friend class BannerAdService;
  InterstitialAd(BannerAdService& service, std::string unit) : service_(service), unit_(std::move(unit)) {}
  BannerAdService& service_;
  std::string unit_;
  AdLoad load_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::vector<std::function<void()>> openedHandlers_;
};

class BannerAdService {
 public:
  static constexpr const char* kAccountPrefix = "house-app-pub-";
  // Sizes in the canvas's reference units (a 1280 x 720 screen).
  static Vec2 pixels(BannerSize size);

  BannerAdService(AdSupply& supply, AdStage& stage) : supply_(supply), stage_(stage) {}

  // False (and a console line) for an identifier not in the application form.
  bool initialise(const std::string& applicationId);
  bool initialised() const { return !publisher_.empty(); }
  std::shared_ptr<BannerView> createBanner(const std::string& adUnit, BannerSize size, ScreenCorner corner);
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit);

  // Each frame: banners come up once loaded and go when hidden.
  void update();

 private:
  friend class BannerView;
  friend class InterstitialAd;
  // Starts a load of an advertisement of that unit, which fails at once if the unit is refused.
  void startLoad(AdLoad& load, const std::string& adUnit, double seconds);

  AdSupply& supply_;
  AdStage& stage_;
  std::string publisher_;
  std::vector<std::weak_ptr<BannerView>> banners_;
};

}  // namespace gh
