// The more-games screen's cards say what each game is in the same few words its house
// advertisement does: each card named after a game (Card/<title>) has its Line filled in from
// the house cards when the screen opens, so the words are written in one place.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class PromoLines : public Component {
 public:
  static void describe(ComponentRegistry& registry);

 protected:
  void onEnable() override;
};

}  // namespace gh
