// A world with the house advertising services and a first scene that carries the ad manager,
// as the application sets them up, with a journal of what a person would notice: console lines,
// advertisements going up and down, links opened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "ads/AdManager.h"
#include "engine/ads/HouseAds.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "support/TempDir.h"

namespace gh::test {

// Load times that make a service ready at once or never within a test.
inline constexpr double kSoon = 0.1;
inline constexpr double kNever = 1e6;

struct AdsFixture {
  TempDir dir;
  PrefsStore store;
  PlayerSettings settings;
  ScriptedInput hands;
  World world{gameComponents()};
  SceneManager scenes{world, SceneAssets(dir.path())};
  Input input{world};
  std::unique_ptr<HouseAds> ads;
  // "console: ...", "show: <source>", "end: <how>", "open: <url>", in order.
  std::vector<std::string> journal;

  explicit AdsFixture(AdOptions options = {}) {
    world.console().setEcho(false);
    world.setService<PrefsStore>(&store);
    world.setService<PlayerSettings>(&settings);
    input.addSource(hands);
    world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "console") journal.push_back("console: " + e.detail);
      if (e.kind == "ad-show" && e.path.rfind("house-app-pub", 0) != 0) journal.push_back("show: " + e.path);
      if (e.kind == "ad-end") journal.push_back("end: " + e.detail);
      if (e.kind == "open-url") journal.push_back("open: " + e.detail);
    });
    ads = std::make_unique<HouseAds>(world, options);
    dir.write("scenes/First.scene", "object AdManager\n  component AdManager\n");
    dir.write("scenes/Elsewhere.scene", "object Nothing\n");
  }
  ~AdsFixture() { ads.reset(); }

  void enterFirstScene() {
    if (!scenes.loadNow("First")) ADD_FAILURE() << "the first scene did not load";
    frame();
  }
  void frame() { world.frame(1.0 / 60.0); }
  void run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) frame();
  }
  AdManager& manager() { return *AdManager::instance; }
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

// Every service ready soon, or never for those named.
inline AdOptions readiness(bool interstitial, bool video, bool locations = true) {
  AdOptions o;
  o.loadTimes = {kSoon, interstitial ? kSoon : kNever, locations ? kSoon : kNever, video ? kSoon : kNever};
  return o;
}

}  // namespace gh::test
