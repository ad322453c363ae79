// Navigation: baking each level's mesh (ms, on the calling thread: a bake uses one core), one
// fixed step of ten agents driving across level 1 (µs), and loading the mission scene for level 1
// up to its first frame with the mesh baked (ms; the load budget is 150 ms).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneLoader.h"

using namespace gh;

namespace {

// A level's ground as its surface gathers it, the level standing alone in a world.
struct LevelGround {
  World world{*gameContent().components};
  NavGeometry geometry;
  NavBakeSettings settings;
  GameObject* root = nullptr;
  std::string fault;  // why the level did not load

  explicit LevelGround(const std::string& level) {
    gameContent().install(world);
    world.console().setEcho(false);
    PrefabBuild built = buildPrefab(world, gameContent().assets(GOLDEN_HOUR_ASSETS), level);
    if (!built.root) {
      fault = built.errors.empty() ? level + " did not load" : built.errors.front();
      return;
    }
    root = &world.attach(built.root);
    NavMeshSurface& surface = root->addComponent<NavMeshSurface>();
    geometry = surface.gatherGeometry();
    settings = surface.settings();
  }
};

void BM_NavMeshBake(benchmark::State& state, std::string level) {
  LevelGround ground(level);
  if (!ground.root) return state.SkipWithError(ground.fault.c_str());
  int polygons = 0;
  for (auto _ : state) {
    NavMeshBake bake = bakeNavMesh(ground.geometry, ground.settings);
    if (!bake.fault.empty()) return state.SkipWithError(bake.fault.c_str());
    polygons = bake.polygons;
  }
  state.counters["polygons"] = polygons;
  state.counters["triangles"] = double(ground.geometry.triangles.size() / 3);
}

void BM_TenAgentsStep(benchmark::State& state) {
  LevelGround ground("level01");
  if (!ground.root) return state.SkipWithError(ground.fault.c_str());
  Navigation navigation(ground.world);
  navigation.setWaitForBakes(true);
  ground.root->transform().setPosition({0, 0, 0});
  ground.root->getComponent<NavMeshSurface>()->setEnabled(false);
  ground.root->getComponent<NavMeshSurface>()->setEnabled(true);
  // Ten agents along the high street, each sent to the hospital's door.
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 10; ++i) {
    GameObject& o = ground.world.createObject("Agent" + std::to_string(i));
    o.transform().setPosition({-76.0f + 6 * float(i), 0, -20});
    auto& a = o.addComponent<NavMeshAgent>();
    a.speed = 4;
    a.setDestination({68, 0, 12});
    agents.push_back(&a);
  }
  for (int i = 0; i < 30; ++i) ground.world.frame(1.0 / 60);  // bake, join, find paths
  for (auto _ : state) navigation.fixedStep(ground.world, 1.0 / 60);
  int moving = 0;
  for (auto* a : agents) moving += a->hasPath();
  state.counters["agents_with_paths"] = moving;
}

void BM_MissionSceneLoadLevel1(benchmark::State& state) {
  for (auto _ : state) {
    auto mission = std::make_unique<HeadlessMission>(gameContent(), GOLDEN_HOUR_ASSETS, 1);
    if (!mission->load()) return state.SkipWithError("the mission scene did not load");
    mission->frame();  // the level switches on and its mesh is baked
    benchmark::DoNotOptimize(mission->navigation.ready());
    state.PauseTiming();
    mission.reset();
    state.ResumeTiming();
  }
}

const bool registered = [] {
  std::vector<std::string> levels;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(GOLDEN_HOUR_ASSETS) / "levels"))
    if (e.path().extension() == ".level") levels.push_back(e.path().stem().string());
  std::sort(levels.begin(), levels.end());
  for (const auto& level : levels)
    benchmark::RegisterBenchmark(("BM_NavMeshBake/" + level).c_str(), BM_NavMeshBake, level)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK(BM_TenAgentsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionSceneLoadLevel1)->Unit(benchmark::kMillisecond)->Iterations(5);
