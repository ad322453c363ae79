// Where the local advertising services show what they serve: one full-screen advertisement at a
// time over the whole game, and banners at the corners. A full-screen advertisement takes the
// game's input while it is up and ends only through its own buttons (or the keys that stand for
// them): an interstitial closes at once, a video can be skipped after a countdown and closed
// when it has played out.
//
// Keys, for a player without a finger or a mouse: Back (Escape, gamepad B), Submit (Enter) and
// Jump (Space, gamepad A) close the advertisement when they come up, or skip a video that can be
// skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/AdCard.h"
#include "engine/core/Math.h"
#include "engine/ui/AdOverlay.h"

namespace gh {

class AdSupply;
class World;

// How a full-screen advertisement ended.
enum class AdOutcome {
  Closed,    // an interstitial, closed
  Finished,  // a video, watched to the end
  Skipped,   // a video, ended early
};

struct FullScreenAd {
  std::string source;          // which service and placement, for the trace
  AdCard card;
  bool video = false;
  bool rewarded = false;       // a video the player asked for in return for a reward
  double length = 0;           // a video's running time, seconds
  double skippableAfter = 0;   // a video's countdown before it can be skipped
  std::function<void(AdOutcome)> ended;
};

class AdStage {
 public:
  explicit AdStage(AdSupply& supply);
  ~AdStage();
  AdStage(const AdStage&) = delete;
  AdStage& operator=(const AdStage&) = delete;

  // Shows ad over the game, unless a full-screen advertisement is up already; false then.
  bool show(FullScreenAd ad);
  bool showing() const { return shown_ != nullptr; }

  // Banner slots (see AdOverlay).
  int addBanner(Vec2 size, ScreenCorner corner);
  void showBanner(int slot, const AdCard& card);
  void hideBanner(int slot) { overlay_.hideBanner(slot); }
  // What a tap on a card with a link opens (set by the application: the platform's URL opener).
  std::function<void(const std::string& link)> openLink;

  // Services raise their events through this: they run at the start of the next frame, on the
  // main thread, never inside the call that caused them.
  void post(std::function<void()> event) { posted_.push_back(std::move(event)); }

  // At the start of each frame, after the input: posted events, a video's clock, the keys.
  void update();

  // Presses the close button of the full-screen advertisement, as a player would, when it can be
  // pressed; true while one covers the game. For players that are programs (the autopilot).
  static bool pressClose(World& world);

 private:
  void end(AdOutcome outcome);
  void open(int slot);
  void readKeys();
  // A video's progress bar, countdown and buttons for where it has got to.
  void showVideoState();

  AdSupply& supply_;
  AdOverlay& overlay_;
  std::unique_ptr<FullScreenAd> shown_;
  double shownAt_ = 0;
  std::vector<AdCard> bannerCards_;
  std::vector<std::function<void()>> posted_;
  bool backDown_ = false;  // Back or Jump went down while the advertisement was up
};

}  // namespace gh
