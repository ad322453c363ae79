// golden-hour: the game's entry point.
#include <memory>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "art/GameIcon.h"
#include "frontend/CareerRun.h"
#include "launch/PlayOptions.h"
#include "mission/Autopilot.h"
#include "engine/app/App.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRanges.h"
#include "replay/Replays.h"

// The hooks below share one PlayOptions by reference: readOptions fills it and the later ones read
// it, so it has to outlive runApp, which it does as a local of main.
int main(int argc, char** argv) {
  using namespace gh;
  const std::vector<std::string> args(argv + 1, argv + argc);
  PlayOptions play;  // the game's own options, read with the engine's
  return runApp(
      args,
      {.content = &gameContent(),
       .firstScene = kFirstScene,
       .assets = findAssets("golden-hour", "GOLDEN_HOUR_DATA_DIR"),
       .version = GOLDEN_HOUR_VERSION,
       .icon = [] { return drawGameIcon(64); },
       .readOptions = [&play](const OptionValues& given, Options& run) { return readPlayOptions(given, run, play); },
       .prepareRun = [&play](Options& run) { return prepareReplay(play, run, GOLDEN_HOUR_VERSION); },
       .prepareStore = declareProgressRanges,
       .startScene = [&play](PrefsStore& store) -> std::string {
         // Levels count from 1, so 0 or less means no level was asked for and the store is left
         // untouched.
         if (play.playLevel < 1) return {};
         std::string scene = prepareMissionLevel(store, play);
         // Comes after the level is written, so a replay's own value wins wherever both set the
         // same key.
         if (!play.replay.empty()) prepareReplayStore(store, play, GOLDEN_HOUR_VERSION);
         return scene;
       },
       .player = [&play](World& world, Input& input, const Options& run) -> std::unique_ptr<AppPlayer> {
         // A replay takes precedence over the autopilot when both are asked for; with neither, no
         // player is made.
         if (!play.replay.empty()) return makeReplayer(world, input, run, play, GOLDEN_HOUR_VERSION);
         if (play.autoplay) return makeAutoplayer(world, input, run, play);
         return nullptr;
       },
       .keepRun = [&play](World& world, Input& input, const Options& run, std::unique_ptr<AppPlayer> inner) {
         // Without a recording the player passes through unchanged. Otherwise the recorder takes
         // ownership of it, and it may be null when nothing automatic is playing.
         if (play.record.empty()) return inner;
         return makeRecorder(world, input, run, play, std::move(inner), GOLDEN_HOUR_VERSION);
       },
       .levels = keys::kLevelCount,
       .levelScene = [](PrefsStore& store, int level) { return prepareMissionLevel(store, {.playLevel = level}); }});
}
