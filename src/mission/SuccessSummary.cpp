#include "mission/SuccessSummary.h"

#include <cmath>
#include <cstdio>

#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/Staging.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

std::string minutesAndSeconds(double seconds) {
  const int s = int(std::lround(seconds));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

}  // namespace

const char* SuccessSummary::headlineFor(int levelIndex) {
  return levelIndex == 0 ? "Help is on its way!" : "Patient delivered!";
}

void SuccessSummary::start() {
  startedAt_ = world().time().time;
  if (const auto* gm = getComponent<GameManager>()) balanceAtStart_ = gm->money;
}

void SuccessSummary::update() {
  const auto* gm = getComponent<GameManager>();
  if (!gm) return;
  const bool open = gm->SuccessPanel && gm->SuccessPanel->activeInHierarchy();
  if (open && !shown_) {
    staging::setText(coinsText.get(), "Coins earned  +" + std::to_string(gm->money - balanceAtStart_));
    staging::setText(balanceText.get(), "Balance  " + std::to_string(gm->money));
    staging::setText(timeText.get(), "Time  " + minutesAndSeconds(world().time().time - startedAt_));
    if (const auto* level = getComponent<Manager>()) staging::setText(titleText.get(), headlineFor(level->openLevel));
  }
  shown_ = open;
}

void SuccessSummary::describe(ComponentRegistry& registry) {
  registry.add<SuccessSummary>("SuccessSummary")
      .field("coinsText", &SuccessSummary::coinsText)
      .field("balanceText", &SuccessSummary::balanceText)
      .field("timeText", &SuccessSummary::timeText)
      .field("titleText", &SuccessSummary::titleText);
}

}  // namespace gh
