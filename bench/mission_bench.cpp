// Headless simulation speed of whole missions under the autopilot: simulated seconds per second
// of wall-clock time (the "sim_x" counter; the target is at least 300). Loading the scene is left
// out; every frame of the mission from the first to the success panel is in.
#include <benchmark/benchmark.h>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"

using namespace gh;

namespace {

void BM_MissionUnderAutopilot(benchmark::State& state) {
  const int level = int(state.range(0));
  double simulated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto mission = std::make_unique<HeadlessMission>(gameContent(), GOLDEN_HOUR_ASSETS, level);
    if (!mission->load()) {
      state.SkipWithError("the mission scene did not load");
      return;
    }
    mission->startAutopilot();
    state.ResumeTiming();
    if (mission->playToEnd() != 0) {
      state.SkipWithError("the autopilot did not complete the mission");
      return;
    }
    simulated += mission->world.time().unscaledTime;
    state.PauseTiming();
    mission.reset();
    state.ResumeTiming();
  }
  state.counters["sim_seconds"] = simulated / double(state.iterations());
  state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_MissionUnderAutopilot)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
