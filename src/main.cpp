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
#include "replay/Replays.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return gh::runApp(args, {.content = &gh::gameContent(),
                           .firstScene = gh::kFirstScene,
                           .assets = gh::findAssets("golden-hour", "GOLDEN_HOUR_DATA_DIR"),
                           .version = GOLDEN_HOUR_VERSION,
                           .icon = [] { return gh::drawGameIcon(64); },
                           .counts = {gh::keys::kLevelCount, gh::keys::kVehicleCount},
                           .prepareLevel =
                               [](gh::PrefsStore& store, const gh::Options& o) {
                                 std::string scene = gh::prepareMissionLevel(store, o);
                                 if (!o.replay.empty()) gh::prepareReplayStore(store, o, GOLDEN_HOUR_VERSION);
                                 return scene;
                               },
                           .prepareStore = gh::declareProgressRanges,
                           .autopilot = gh::makeAutoplayer,
                           .prepareReplay = [](const gh::Options& o) { return gh::prepareReplay(o, GOLDEN_HOUR_VERSION); },
                           .replayer = [](gh::World& world, gh::Input& input,
                                          const gh::Options& o) { return gh::makeReplayer(world, input, o, GOLDEN_HOUR_VERSION); },
                           .recorder = [](gh::World& world, gh::Input& input, const gh::Options& o,
                                          std::unique_ptr<gh::AppPlayer> inner) {
                             return gh::makeRecorder(world, input, o, std::move(inner), GOLDEN_HOUR_VERSION);
                           }});
}
