// The look of the house advertisements: a canvas above everything else of the game, with one
// slot for a full-screen card (an interstitial, or a video with its progress bar) and a slot per
// banner at a corner of the screen. It draws and lays out only; what is shown when, and what the
// buttons do, belongs to the advertising that owns it (engine/ads).
//
// The banners have a canvas of their own ("HouseBanners") just under the full-screen slot's, so
// that a full-screen advertisement covers them too.
//
// Buttons, by path, for whoever plays without a finger (the autopilot):
//   HouseAds/FullScreen/Close   closes an interstitial at once, a video once it has played out
//   HouseAds/FullScreen/Skip    ends a video early, once its countdown is over
//   HouseAds/FullScreen/Card/Action, HouseBanners/Banner<N>/Card   open the card's link
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/AdCard.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Image;
class Text;
class World;

enum class ScreenCorner { TopLeft, TopRight, BottomLeft, BottomRight };

class AdOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 1000;
  static constexpr float kBannerInset = 8;  // between a banner and the screen's edges
  static constexpr const char* kFullScreenPath = "HouseAds/FullScreen";
  static constexpr const char* kBannersPath = "HouseBanners";  // the banners' canvas, Banner<N> under it
  static constexpr const char* kClosePath = "HouseAds/FullScreen/Close";
  static constexpr const char* kSkipPath = "HouseAds/FullScreen/Skip";

  // Builds the overlay under a new root object "HouseAds" that survives scene loads.
  static AdOverlay& create(World& world);

  // --- The full-screen slot
  void showFullScreen(const AdCard& card, bool video);
  // A video's state: how much has played (0 to 1), the countdown's text (empty: none) and which
  // of its two buttons can be pressed.
  void showVideoProgress(float played, const std::string& countdown, bool skippable, bool closable);
  void hideFullScreen();
  bool fullScreenShown() const;

  // --- Banners: a slot of a size in reference units at a corner; returns the slot's number.
  int addBanner(Vec2 size, ScreenCorner corner);
  void showBanner(int slot, const AdCard& card);
  void hideBanner(int slot);
  // How far down from the top (or up from the bottom) the banners shown at a corner reach, in
  // reference units; 0 with none there. The minimap keeps clear of them.
  float bannerReach(ScreenCorner corner) const;
  // The same for the world's overlay, if it has one.
  static float bannerReach(World& world, ScreenCorner corner);

  // What the buttons ask for; slot -1 is the full-screen card.
  std::function<void()> onClose;
  std::function<void()> onSkip;
  std::function<void(int slot)> onOpen;

  // Bound to the buttons.
  void closeAd();
  void skipAd();
  void openAd(int slot);

 private:
  GameObject* fullScreen_ = nullptr;
  GameObject* close_ = nullptr;
  GameObject* skip_ = nullptr;
  GameObject* action_ = nullptr;
  GameObject* bar_ = nullptr;
  Image* played_ = nullptr;
  Text* countdown_ = nullptr;
  Text* skipLabel_ = nullptr;
  struct CardParts {
    Image* face = nullptr;
    Image* icon = nullptr;
    Text* title = nullptr;
    Text* line = nullptr;
  };
  CardParts fullCard_;
  GameObject* bannerCanvas_ = nullptr;
  struct Banner {
    GameObject* object;
    CardParts parts;
    ScreenCorner corner;
    float height;
  };
  std::vector<Banner> banners_;
};

void describeAdOverlay(class ComponentRegistry& registry);

}  // namespace gh
