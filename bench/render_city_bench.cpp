// Frames of the demo city (about 3,000 objects, a HUD of touch controls and the minimap) drawn
// offscreen on Mesa's software rasteriser with two threads, as a phone-less CI machine draws
// them: the renderer's frame budget is 8 ms median and 12 ms at the 99th percentile at 1280x720.
// The same figures come from `golden-hour --scene City --profile-frames N`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "GameComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/app/Presentation.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatches.h"
#include "engine/scene/SceneManager.h"

using namespace gh;

namespace {

const ComponentRegistry& registry() { return gameComponents(); }

void BM_CityFrame(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "2", 0);
  World world(registry());
  gameContent().install(world);
  world.console().setEcho(false);
  Physics physics(world);
  Input input(world);
  PresentationOptions options;
  options.surface = PresentationOptions::Surface::Offscreen;
  options.size = {int(state.range(0)), int(state.range(1))};
  options.sound = false;
  auto opened = Presentation::open(world, input, options);
  if (auto* fault = std::get_if<std::string>(&opened)) {
    state.SkipWithError(fault->c_str());
    return;
  }
  Presentation& presentation = *std::get<std::unique_ptr<Presentation>>(opened);
  SceneManager scenes(world, gameContent().assets(GOLDEN_HOUR_ASSETS));
  if (!scenes.loadNow("City")) {
    state.SkipWithError("the City scene does not load");
    return;
  }
  world.frame(1.0 / 60);
  presentation.renderFrame();  // builds the batches and the minimap's plan
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.frame(1.0 / 60);
    presentation.renderFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.SetLabel(presentation.frameSummary());
}
BENCHMARK(BM_CityFrame)->Args({1280, 720})->Args({854, 480})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);

// Merging the city's static meshes into cells: the part of loading the city that the renderer
// adds (meshes are made once and shared).
void BM_MergeCityStatics(benchmark::State& state) {
  World world(registry());
  gameContent().install(world);  // the city's meshes
  world.console().setEcho(false);
  RenderWorld renderWorld(world);
  SceneManager scenes(world, gameContent().assets(GOLDEN_HOUR_ASSETS));
  if (!scenes.loadNow("City")) {
    state.SkipWithError("the City scene does not load");
    return;
  }
  MeshLibrary library(gameMeshes());
  size_t triangles = 0;
  for (auto _ : state) {
    StaticCells cells = mergeStaticMeshes(renderWorld.staticMeshes.items(), library);
    triangles = 0;
    for (const auto& [key, cell] : cells.cells) triangles += cell.full.triangles();
    benchmark::DoNotOptimize(cells);
  }
  state.counters["triangles"] = double(triangles);
  state.counters["renderers"] = double(renderWorld.staticMeshes.items().size());
}
BENCHMARK(BM_MergeCityStatics)->Unit(benchmark::kMillisecond);

}  // namespace
