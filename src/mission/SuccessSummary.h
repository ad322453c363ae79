// What the success panel tells the player: the coins the mission earned, the new balance, the
// time it took with the medal it earned, and whether it beat the level's record (which it keeps).
// It sits beside the mission controller and fills its texts when the panel opens.
// The time counts only play, from the first instruction panel's closing: not the opening, nor
// the paused game, nor the instruction panels.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progress/BestTimes.h"

namespace gh {

class ComponentRegistry;

class SuccessSummary : public Component {
 public:
  Ref<GameObject> coinsText;
  Ref<GameObject> balanceText;
  Ref<GameObject> timeText;
  Ref<GameObject> titleText;  // the panel's headline, which says what the mission did
  Ref<GameObject> nextLevelLabel;  // "Next level", or after the last level where it leads
  Ref<GameObject> medalText;
  Ref<GameObject> recordText;  // "New best" with the gain, or the best to beat
  // The level roots by index, with their LevelMedals and the LevelStory that may give the
  // headline.
  std::vector<Ref<GameObject>> levels;

  // The finished run, once the panel has opened.
  struct Run {
    double seconds = 0;
    Medal medal = Medal::None;
    RecordChange record;
  };
  const std::optional<Run>& run() const { return run_; }

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void finishRun(int levelIndex);

  double startedAt_ = 0;
  int balanceAtStart_ = 0;
  bool shown_ = false;
  std::optional<Run> run_;
};

}  // namespace gh
