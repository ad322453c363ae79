// What keeping a run as a replay costs: recording one frame (the input kept, run-length coded,
// and a checksum a second), which should stay under 1 % of a 16.7 ms frame; and a headless
// replay of level 2 against the autopilot playing it ("sim_x": simulated seconds per second of
// wall-clock time; the replay should be at least as fast).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "replay/RunRecorder.h"
#include "replay/RunReplayer.h"
#include "replay/StateChecksum.h"

using namespace gh;

namespace {

// In a loaded mission, so that the checksum reads a real vehicle.
void BM_RecordingAFrame(benchmark::State& state) {
  HeadlessMission mission(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  mission.load();
  mission.frame();
  replay::Replay kept;
  InputFrame frame;
  int n = 0;
  for (auto _ : state) {
    frame.axes["Horizontal"] = float(n % 7) * 0.1f;  // a steering hand that moves every frame
    frame.axes["Vertical"] = 1;
    kept.addFrame(replay::keptInput(frame));
    if (++n % replay::kFramesASecond == 0) kept.checks.push_back({n / replay::kFramesASecond, stateChecksum()});
  }
  benchmark::DoNotOptimize(kept.frames);
}

// Level 2 by the autopilot, kept as a replay.
std::variant<replay::Replay, std::string> recordLevelTwo() {
  HeadlessMission mission(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  mission.load();
  mission.startAutopilot();
  const auto file = std::filesystem::temp_directory_path() / "golden-hour-bench.replay";
  {
    replay::Header header;
    header.gameVersion = "bench";
    header.level = 2;
    RunRecorder recorder(mission.world, mission.input, file.string(), header, nullptr);
    while (!mission.pilot->finished() && mission.world.time().unscaledTime < 300) {
      mission.frame();
      recorder.afterFrame();
    }
  }
  auto read = replay::readFile(file.string(), "bench");
  std::filesystem::remove(file);
  return read;
}

void BM_MissionReplayed(benchmark::State& state) {
  const auto recorded = recordLevelTwo();
  if (const auto* refusal = std::get_if<std::string>(&recorded)) return state.SkipWithError(refusal->c_str());
  const replay::Replay& kept = std::get<replay::Replay>(recorded);
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto mission = std::make_unique<HeadlessMission>(gameContent(), GOLDEN_HOUR_ASSETS, 2);
    mission->load();
    std::ostringstream said;
    RunReplayer player(mission->world, mission->input, kept, said);
    state.ResumeTiming();
    while (!player.exitStatus()) {
      player.beforeFrame();
      mission->world.frame(1.0 / 60.0);
      player.afterFrame();
    }
    if (*player.exitStatus() != 0) return state.SkipWithError(said.str().c_str());
    simulated += mission->world.time().unscaledTime;
    state.PauseTiming();
    mission.reset();
    state.ResumeTiming();
  }
  state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RecordingAFrame);
BENCHMARK(BM_MissionReplayed)->Unit(benchmark::kMillisecond)->UseRealTime();
