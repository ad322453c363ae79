// golden-hour: the game's entry point.
#include <string>
#include <vector>

#include "GameComponents.h"
#include "art/GameIcon.h"
#include "frontend/CareerRun.h"
#include "mission/Autopilot.h"
#include "engine/app/App.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRanges.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return gh::runApp(args, {.content = &gh::gameContent(),
                           .firstScene = gh::kFirstScene,
                           .assets = gh::findAssets("golden-hour", "GOLDEN_HOUR_DATA_DIR"),
                           .version = GOLDEN_HOUR_VERSION,
                           .icon = gh::drawGameIcon(64),
                           .counts = {gh::keys::kLevelCount, gh::keys::kVehicleCount},
                           .prepareLevel = gh::prepareMissionLevel,
                           .prepareStore = gh::declareProgressRanges,
                           .autopilot = gh::makeAutoplayer});
}
