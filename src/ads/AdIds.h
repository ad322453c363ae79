// The publisher's advertising identifiers. They are build settings (see CMakeLists.txt: each is
// GOLDEN_HOUR_<name>), so that whoever publishes the game puts in their own accounts without
// touching the code; the values the project ships are made up and belong to no one.
#pragma once

#include <string>

namespace gh {

struct AdIds {
  // The game's own package in the app store (the rating link): dot-separated lower-case words.
  static const std::string GAME_BUNDLE_ID;
  // The video service's game: 7 digits.
  static const std::string VIDEO_ADS_ID;
  // The banner and interstitial service's application: prefix, 16-digit publisher, "~", 10 digits.
  static const std::string ADS_APP_ID;
  // Its ad units, prefix, the same publisher, "/", 10 digits: the top banner, the level banner
  // and the interstitial.
  static const std::string ADS_BANNER_ID;
  static const std::string ADS_LEVELMANAGER_BANNER_ID;
  static const std::string ADS_INTERSITIAL_ID;
};

}  // namespace gh
