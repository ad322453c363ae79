// What the three local advertising services share: the clock their loads run on, whether a load
// fills, whether advertisements are wanted at all, and the house cards they serve in turn.
//
// Loads take simulated time (unscaled, so a paused game still loads) and either fill or fail.
// Whether each load fills is drawn from a generator seeded once, so that a run with the same
// seed and fill rate fails the same loads every time; at the default fill rate of 1 none fails.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/ui/AdCard.h"

namespace gh {

class World;

// How long each kind of advertisement takes to load, in seconds.
struct AdLoadTimes {
  double banner = 1.5;
  double interstitial = 2.5;  // so that none is ready in the first moments of a run
  double location = 3;
  double video = 4;
};

struct AdOptions {
  bool on = true;          // false: --no-ads
  double fillRate = 1;     // the share of loads that fill, 0 to 1
  uint32_t seed = 1;
  AdLoadTimes loadTimes{};
};

class AdSupply {
 public:
  AdSupply(World& world, AdOptions options);

  World& world() const { return world_; }
  const AdLoadTimes& loadTimes() const { return options_.loadTimes; }
  double now() const;

  // Advertisements are off when the command line or the player says so. Off, the services
  // report nothing ready but the reward video, which the player asks for.
  bool adsOn() const { return options_.on && playerWantsAds_; }
  bool onByCommandLine() const { return options_.on; }
  double fillRate() const { return options_.fillRate; }
  void setPlayerWantsAds(bool wanted) { playerWantsAds_ = wanted; }

  // Decides the next load.
  bool nextLoadFills();

  void setCards(std::vector<AdCard> cards) { cards_ = std::move(cards); }
  // The cards in turn, starting over after the last.
  const AdCard& nextCard();

 private:
  World& world_;
  AdOptions options_;
  bool playerWantsAds_ = true;
  std::mt19937 fills_;
  std::vector<AdCard> cards_;
  size_t nextCard_ = 0;
};

}  // namespace gh
