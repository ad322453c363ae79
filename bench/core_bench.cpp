// The engine core's costs: loading a large scene, a frame of many components, many delayed calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/scene/SceneManager.h"

using namespace gh;

namespace {

// The empty update() leaves only the engine's own cost per component in the frame benchmarks.
class Idle : public Component {
 public:
  Ref<GameObject> target;
  float speed = 0;
  void tick() {}

 protected:
  void update() override {}
};

const ComponentRegistry& registry() {
  // Built once, on first use, and static so that it outlives each World made from it.
  static const ComponentRegistry r = [] {
    ComponentRegistry r;
    // These strings are the contract with the rest of the benchmarks: writeScene() writes "Idle",
    // "target" and "speed" into the scene text, and invoke() asks for "tick" by name.
    r.add<Idle>("Idle").field("target", &Idle::target).field("speed", &Idle::speed).op("tick", &Idle::tick);
    return r;
  }();
  return r;
}

// A scene of `count` objects in blocks of ten under fifty-odd parents, each with a component
// whose reference points at another object, like a city of street pieces.
std::filesystem::path writeScene(int count) {
  // The process id keeps two runs at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("gh-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::ofstream out(root / "scenes" / "Big.scene");
  for (int block = 0; block < count / 10; ++block) {
    out << "object Block" << block << "\n  position = (" << block << ", 0, 0)\n";
    for (int i = 0; i < 10; ++i) {
      // Piece0 points at Piece9 and Piece9 back at Piece0, so half the references name an object
      // that comes later in the text.
      out << "  object Piece" << i << "\n    position = (0, 0, " << i << ")\n    rotation = (0, 90, 0)\n"
          << "    component Idle\n      speed = 1.5\n      target = @Block" << block << "/Piece" << (9 - i) << "\n";
    }
  }
  return root;
}

void LoadSceneOf5000Objects(benchmark::State& state) {
  // 50000 / 11 gives 4545, which writeScene() cuts to 454 whole blocks: 454 parents and 4,540
  // pieces, 4,994 objects.
  const auto root = writeScene(5000 * 10 / 11);  // blocks count too: about 5,000 objects in all
  World world(registry());
  world.console().setEcho(false);
  SceneManager scenes(world, SceneAssets(root));
  for (auto _ : state) {
    if (!scenes.loadNow("Big")) state.SkipWithError("scene did not load");
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

void ParseSceneOf5000Objects(benchmark::State& state) {
  const auto root = writeScene(5000 * 10 / 11);
  const SceneAssets assets(root);
  // No World here, so this is the cost of preparing the scene without building its objects.
  for (auto _ : state) benchmark::DoNotOptimize(prepareScene(assets, "Big"));
  std::filesystem::remove_all(root);
}
BENCHMARK(ParseSceneOf5000Objects)->Unit(benchmark::kMillisecond);

void FrameOf5000EmptyUpdates(benchmark::State& state) {
  World world(registry());
  for (int i = 0; i < 5000; ++i) world.createObject("o" + std::to_string(i)).addComponent<Idle>();
  // One frame before timing keeps first-frame work out of the figures.
  world.frame(1.0 / 60);
  for (auto _ : state) world.frame(1.0 / 60);
}
BENCHMARK(FrameOf5000EmptyUpdates)->Unit(benchmark::kMicrosecond);

void FrameWith10000PendingDelayedCalls(benchmark::State& state) {
  World world(registry());
  auto& c = world.createObject("o").addComponent<Idle>();
  // Delays of a billion seconds never fall due during the run, so each timed frame meets the full
  // queue.
  for (int i = 0; i < 10000; ++i) c.invoke("tick", 1e9 + i);
  for (auto _ : state) world.frame(1.0 / 60);
  state.counters["pending"] = double(world.pendingDelayedCalls());
}
BENCHMARK(FrameWith10000PendingDelayedCalls)->Unit(benchmark::kMicrosecond);

void ScheduleAndRun10000DelayedCalls(benchmark::State& state) {
  World world(registry());
  auto& c = world.createObject("o").addComponent<Idle>();
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) c.invoke("tick", (i % 60) / 60.0);
    // 61 frames cover 61/60 s, past the longest delay of 59/60 s, so that calls do not pile up
    // from one iteration to the next.
    for (int f = 0; f < 61; ++f) world.frame(1.0 / 60);
  }
}
BENCHMARK(ScheduleAndRun10000DelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace
