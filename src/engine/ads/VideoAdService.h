// The video advertising service: full-screen videos of the house cards, in two placements. The
// default placement "video" is what the game's placements offer; "rewardedVideo" is played only
// when the player asks for one in return for a reward, so it stays available with
// advertisements off. A video runs kLength seconds and can be skipped after kSkippableAfter; how
// it ended goes to whoever showed it: finished only when it was watched to the end.
//
// The service wants a game identifier of 7 digits at start-up; each placement then loads a video
// (which may fail to fill and is tried again a while later) and loads the next one after each
// showing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/ads/AdLoad.h"
#include "engine/ads/AdStage.h"

namespace gh {

class AdSupply;

class VideoAdService {
 public:
  static constexpr const char* kDefaultPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr double kRetrySeconds = 10;
  static constexpr double kLength = 10;
  static constexpr double kSkippableAfter = 5;

  VideoAdService(AdSupply& supply, AdStage& stage) : supply_(supply), stage_(stage) {}

  // False (and a console line) for an identifier that is not 7 digits.
  bool initialise(const std::string& gameId);
  bool isReady(const std::string& placement = kDefaultPlacement) const;
  // Shows a video of the placement if one is ready and nothing else covers the screen; false
  // otherwise, and then `ended` is not called.
  bool show(const std::string& placement, std::function<void(AdOutcome)> ended = {});

  // Each frame: failed loads are tried again.
  void update();

 private:
  void load(const std::string& placement, double seconds);

  AdSupply& supply_;
  AdStage& stage_;
  bool initialised_ = false;
  std::map<std::string, AdLoad, std::less<>> placements_;
};

}  // namespace gh
