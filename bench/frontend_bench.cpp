// The front end's two waits a player feels: from starting the program to the first frame of the
// first scene (target 250 ms), and from choosing a level on the map to the mission's first frame
// (target 1 s, of which the loading screen's own pause of two scaled seconds is left out here,
// since a headless run passes it in no time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "progress/ProgressKeys.h"

using namespace gh;

namespace {

// The program drawing one offscreen frame of the first scene and going: what it costs before a
// player sees the splash, start-up and tear-down included.
void BM_ExecToFirstFrameOfTheFirstScene(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "gh-bench-first-frame";
  const std::string command = std::string(GOLDEN_HOUR_EXE) + " --headless --profile-frames 1 --data-dir " + data.string() +
                              " >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("golden-hour did not draw its first frame");
      break;
    }
  std::filesystem::remove_all(data);
}

// Level 2 pressed on the level map, until the mission controller has run its first frame.
void BM_LevelMapToTheMissionsFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PrefsStore store;
    store.set(keys::SavedLevel, 1);
    World world(gameComponents());
    gameContent().install(world);
    world.console().setEcho(false);
    world.setService<PrefsStore>(&store);
    SceneManager scenes(world, gameContent().assets(GOLDEN_HOUR_ASSETS));
    scenes.setWaitForBackgroundLoads(true);
    Input input(world);
    Physics physics(world);
    scenes.loadNow("LevelSelector");
    world.frame(1.0 / 60);
    state.ResumeTiming();
    Button::pressAt(world, "MapCanvas/Levels/Level2");
    int frames = 0;
    while ((!GameManager::Instance || world.activeScene().name() != "MainScene") && frames++ < 1000) world.frame(1.0 / 60);
    world.frame(1.0 / 60);
    if (!GameManager::Instance) state.SkipWithError("the mission did not start");
  }
}

}  // namespace

BENCHMARK(BM_ExecToFirstFrameOfTheFirstScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LevelMapToTheMissionsFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
