#include "mission/SuccessSummary.h"

#include <cmath>
#include <string>
#include <utility>

#include "levels/LevelMedals.h"
#include "levels/LevelStory.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/Staging.h"
#include "progress/CLProgress.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

std::string secondsText(int ms) {
  const int tenths = (ms + 50) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// The medal earned and, short of gold, the time the next one wants: a player who reads "Bronze"
// learns what to aim for.
std::string medalLine(Medal medal, const LevelMedals* times) {
  const std::string earned = medal == Medal::None ? "No medal" : std::string(medalName(medal)) + " medal";
  if (medal == Medal::Gold || !times) return medal == Medal::None ? "" : earned;
  const auto [next, within] = medal == Medal::Silver   ? std::pair{"gold", times->gold}
                              : medal == Medal::Bronze ? std::pair{"silver", times->silver}
                                                       : std::pair{"bronze", times->bronze};
  return earned + ": " + next + " within " + clockText(within);
}

std::string recordLine(const RecordChange& record) {
  if (!record.newBest) return "Best  " + clockText(record.previousMs / 1000.0);
  if (record.previousMs == 0) return "New best!";
  return "New best!  " + secondsText(record.gainMs) + " faster";
}

}  // namespace

void SuccessSummary::start() {
  startedAt_ = world().time().time;
  if (const auto* gm = getComponent<GameManager>()) balanceAtStart_ = gm->money;
}

void SuccessSummary::update() {
  const auto* gm = getComponent<GameManager>();
  if (!gm) return;
  const bool open = gm->SuccessPanel && gm->SuccessPanel->activeInHierarchy();
  if (open && !shown_) {
    const auto* level = getComponent<Manager>();
    const int levelIndex = level ? level->openLevel : 0;
    if (!run_) finishRun(levelIndex);
    staging::setText(coinsText.get(), "Coins earned  +" + std::to_string(gm->money - balanceAtStart_));
    staging::setText(balanceText.get(), "Balance  " + std::to_string(gm->money));
    // To the millisecond the record keeps, so that a run equal to the best reads equal to it.
    staging::setText(timeText.get(), "Time  " + clockText(std::lround(run_->seconds * 1000) / 1000.0));
    const LevelStory* story = LevelStory::of(levels, levelIndex);
    if (level) staging::setText(titleText.get(), story ? story->successHeadline() : LevelStory::kUsualHeadline);
    // After the last level there is no next one: the button leads back to the map.
    if (level && size_t(levelIndex) + 1 >= levels.size()) staging::setText(nextLevelLabel.get(), "Level map");
  }
  shown_ = open;
}

// A panel opened after this frame's update is timed in the same frame, so that the run is told
// (by the autopilot, say) as soon as the panel is seen.
void SuccessSummary::lateUpdate() {
  const auto* gm = getComponent<GameManager>();
  if (run_ || !gm || !gm->SuccessPanel || !gm->SuccessPanel->activeInHierarchy()) return;
  const auto* level = getComponent<Manager>();
  finishRun(level ? level->openLevel : 0);
}

// The run's time and medal, kept as the level's record when it beats it.
void SuccessSummary::finishRun(int levelIndex) {
  const auto* level = getComponent<Manager>();
  const double from = level && level->playStartedAt() ? *level->playStartedAt() : startedAt_;
  Run run;
  run.seconds = world().time().time - from;
  GameObject* root = levelIndex >= 0 && size_t(levelIndex) < levels.size() ? levels[size_t(levelIndex)].get() : nullptr;
  const auto* times = root ? root->getComponent<LevelMedals>() : nullptr;
  if (times) run.medal = times->medalFor(run.seconds);
  run.record = recordRun(prefsOf(*this), levelIndex + 1, run.seconds, run.medal);
  staging::setText(medalText.get(), medalLine(run.medal, times));
  staging::setText(recordText.get(), recordLine(run.record));
  run_ = run;
}

void SuccessSummary::describe(ComponentRegistry& registry) {
  registry.add<SuccessSummary>("SuccessSummary")
      .field("coinsText", &SuccessSummary::coinsText)
      .field("balanceText", &SuccessSummary::balanceText)
      .field("timeText", &SuccessSummary::timeText)
      .field("titleText", &SuccessSummary::titleText)
      .field("nextLevelLabel", &SuccessSummary::nextLevelLabel)
      .field("medalText", &SuccessSummary::medalText)
      .field("recordText", &SuccessSummary::recordText)
      .field("levels", &SuccessSummary::levels);
}

}  // namespace gh
