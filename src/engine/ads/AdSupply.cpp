/*
 * Answers the services' shared questions: what time it is, whether a load fills and which card is
 * next.
 */
#include "engine/ads/AdSupply.h"

#include "engine/core/World.h"

namespace gh {

AdSupply::AdSupply(World& world, AdOptions options) : world_(world), options_(options), fills_(options.seed) {}

double AdSupply::now() const { return world_.time().unscaledTime; }

bool AdSupply::nextLoadFills() {
  if (options_.fillRate >= 1) return true;
  // Draws lie in [0, 1), so a rate of 0 fills nothing.
  return std::uniform_real_distribution<double>(0, 1)(fills_) < options_.fillRate;
}

const AdCard& AdSupply::nextCard() {
  static const AdCard plain{"Golden Hour", "Every second counts.", "", "", "", "cross", {0.8f, 0.16f, 0.16f, 1}};
  if (cards_.empty()) return plain;
  // The counter only grows; with three cards, 3 gives the first again.
  const AdCard& card = cards_[nextCard_ % cards_.size()];
  ++nextCard_;
  return card;
}

}  // namespace gh
