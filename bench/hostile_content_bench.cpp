// What refusing a hostile content file costs: each of the resource bombs that once took tens of
// seconds and gigabytes, loaded the way the game loads a scene or a level, must now be refused in
// bounded time and memory. The time is the benchmark's; peak_rss_mb is the process's high-water
// mark of resident memory after the case (the cases run smallest first, so a rise shows the case
// that caused it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameComponents.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "levels/LevelMap.h"

using namespace gh;

namespace {

namespace fs = std::filesystem;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

fs::path folder() {
  static const fs::path root = [] {
    const fs::path r = fs::temp_directory_path() / ("gh-hostile-" + std::to_string(getpid()));
    fs::remove_all(r);
    fs::create_directories(r / "scenes");
    fs::create_directories(r / "prefabs");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(fs::temp_directory_path() / ("gh-hostile-" + std::to_string(getpid())), ec);
    });
    return r;
  }();
  return root;
}

void write(const std::string& relative, const std::string& text) { std::ofstream(folder() / relative) << text; }

std::string repeated(size_t n, const std::string& line) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += line;
  return text;
}

// A prefab of one object with `components` AudioSource blocks, placed twice by the next prefab,
// sixteen deep: 65,536 objects of them.
void writeDoubling(const std::string& name, size_t components) {
  for (int k = 0; k < 16; ++k)
    write("prefabs/" + name + std::to_string(k) + ".prefab", "object D\n  object A from " + name + std::to_string(k + 1) +
                                                                "\n  object B from " + name + std::to_string(k + 1) + "\n");
  write("prefabs/" + name + "16.prefab", "object Leaf\n" + repeated(components, "  component AudioSource\n"));
  write("scenes/" + name + ".scene", "object Top from " + name + "0\n");
}

void refuseScene(benchmark::State& state, const std::string& scene) {
  World world(gameComponents());
  world.console().setEcho(false);
  gameContent().install(world);
  const SceneAssets assets = gameContent().assets(folder());
  std::string fault;
  for (auto _ : state) {
    const SceneBuild built = buildScene(world, prepareScene(assets, scene));
    if (built.scene) state.SkipWithError("the scene loaded");
    if (!built.errors.empty()) fault = built.errors.front();
  }
  state.counters["peak_rss_mb"] = peakRssMb();
  state.SetLabel(fault.substr(0, 120));
}

void refuseLevel(benchmark::State& state, const std::string& text) {
  std::string fault;
  for (auto _ : state) {
    const auto level = level::expand(text, "hostile.level");
    if (level.ok()) state.SkipWithError("the level expanded");
    if (!level.errors.empty()) fault = level.errors.front();
  }
  state.counters["peak_rss_mb"] = peakRssMb();
  state.SetLabel(fault.substr(0, 120));
}

std::string levelMap(size_t width, size_t height, int cell) {
  std::string text = "cell " + std::to_string(cell) + "\nmap\n";
  std::string road(width, '.');
  road.replace(0, 5, "S.1.D");
  text += road + "\n";
  for (size_t r = 1; r < height; ++r) text += std::string(width, ',') + "\n";
  return text + "end\n";
}

void BM_RefuseThousandComponentsDoubledSixteenTimes(benchmark::State& state) {
  writeDoubling("Thousand", 1000);
  refuseScene(state, "Thousand");
}
void BM_RefuseTwoHundredComponentsDoubledSixteenTimes(benchmark::State& state) {
  writeDoubling("TwoHundred", 200);
  refuseScene(state, "TwoHundred");
}
void BM_RefuseTwoHundredLargestBuildings(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "object B" + std::to_string(i) + "\n  component MeshRenderer\n    mesh = \"building(500, 300, 500, " + std::to_string(i) + ")\"\n";
  write("scenes/Buildings.scene", text);
  refuseScene(state, "Buildings");
}
void BM_RefuseAMegabyteLevelMap(benchmark::State& state) { refuseLevel(state, levelMap(1000, 1000, 8)); }
void BM_RefuseALevelOfQuarterKilometreCells(benchmark::State& state) { refuseLevel(state, levelMap(30, 30, 250)); }
void BM_RefuseAScenePastItsObjects(benchmark::State& state) {
  write("scenes/Objects.scene", repeated(100001, "object O\n"));
  refuseScene(state, "Objects");
}

}  // namespace

BENCHMARK(BM_RefuseALevelOfQuarterKilometreCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseAMegabyteLevelMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseThousandComponentsDoubledSixteenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseTwoHundredComponentsDoubledSixteenTimes)->Unit(benchmark::kMillisecond);
// Once: each spec is counted once a run, and it is the counting that the first refusal costs.
BENCHMARK(BM_RefuseTwoHundredLargestBuildings)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RefuseAScenePastItsObjects)->Unit(benchmark::kMillisecond);
