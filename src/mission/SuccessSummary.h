// What the success panel tells the player: the coins the mission earned, the new balance and the
// time it took. It sits beside the mission controller and fills its texts when the panel opens.
// The time counts only play: not the paused game, nor the instruction panels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class SuccessSummary : public Component {
 public:
  Ref<GameObject> coinsText;
  Ref<GameObject> balanceText;
  Ref<GameObject> timeText;
  Ref<GameObject> titleText;  // the panel's headline, which says what the mission did

  // The headline for the level index: level 1 carries no patient, its driver fetches help.
  static const char* headlineFor(int levelIndex);

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  double startedAt_ = 0;
  int balanceAtStart_ = 0;
  bool shown_ = false;
};

}  // namespace gh
