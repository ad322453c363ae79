/*
 * Takes the program from its command line to its exit status. Requests that only print or check
 * something return before the game's world is built. Otherwise runApp sets up the trace, the
 * progress store and the quit control as parts of one World, loads the first scene, and steps that
 * world by a fixed frame time until a quit is requested or the time limit is reached. The world is
 * declared first because the store's callbacks and the input refer to it.
 */
#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

// Game time moves on by this much each frame, however long the frame really took, so a headless
// run simulates the same steps at any speed.
constexpr double kFrameTime = 1.0 / 60.0;

// Store problems go to standard error, which leaves standard output with nothing but the key and
// value lines for tools to read.
int printStore(const Options& o) {
  PrefsStore store(o.dataDir.empty() ? PrefsStore::defaultDir() : fs::path(o.dataDir),
                   [](const std::string& line) { std::cerr << line << '\n'; });
  for (const auto& [key, value] : store.entries()) std::cout << key << ' ' << value << '\n';
  return 0;
}

// Builds each scene and prefab without running a frame, and returns 1 if one failed. Finding no
// scenes at all also counts as a failure, since a wrong assets path would otherwise pass.
int checkScenes(const AppConfig& config) {
  const SceneAssets assets(config.assets);
  int faults = 0;
  const auto names = assets.sceneNames();
  if (names.empty()) {
    std::cerr << "no scenes under " << (config.assets / "scenes").string() << '\n';
    return 1;
  }
  for (const std::string& name : names) {
    // Each scene gets a world of its own, so that nothing left by one can affect the next.
    World world(*config.registry);
    world.console().setEcho(false);
    SceneBuild built = buildScene(world, prepareScene(assets, name));
    if (built.scene) {
      size_t objects = 0;
      built.scene->forEachObject([&](GameObject&) { ++objects; });
      std::cout << "ok " << name << " (" << objects << " objects)\n";
    } else {
      ++faults;
      std::cout << "FAULT " << name << '\n';
      for (const auto& e : built.errors) std::cout << "  " << e << '\n';
    }
  }
  // With an error code the iterator does not throw when the folder cannot be opened: the loop then
  // runs zero times, and no fault is counted.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(config.assets / "prefabs", ec)) {
    if (entry.path().extension() != ".prefab") continue;
    World world(*config.registry);
    world.console().setEcho(false);
    PrefabBuild built = buildPrefab(world, assets, entry.path().stem().string());
    if (!built.root) {
      ++faults;
      std::cout << "FAULT prefab " << entry.path().stem().string() << '\n';
      for (const auto& e : built.errors) std::cout << "  " << e << '\n';
    }
  }
  return faults ? 1 : 0;
}

}  // namespace

// Asks Linux for the running executable's real path, so links and the working folder do not
// matter. The folder beside it is taken only if it holds scenes; otherwise the path fixed at build
// time is used.
fs::path findAssets(const char* argv0) {
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (!ec && fs::exists(exe.parent_path() / "assets" / "scenes")) return exe.parent_path() / "assets";
  (void)argv0;
  return GOLDEN_HOUR_ASSETS;
}

// Returns 2 for a bad command line, 1 when the trace file cannot be opened or the first scene does
// not load, and 0 after a normal run.
int runApp(const std::vector<std::string>& args, const AppConfig& config) {
  auto parsed = parseOptions(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "golden-hour: " << *error << "\n" << usage();
    return 2;
  }
  const Options& o = std::get<Options>(parsed);
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  if (o.printStore) return printStore(o);
  if (o.checkScenes) return checkScenes(config);

  World world(*config.registry);
  if (!o.traceFile.empty() && !world.trace().openFile(o.traceFile)) {
    std::cerr << "golden-hour: cannot write the trace to " << o.traceFile << '\n';
    return 1;
  }
  PrefsStore store(o.dataDir.empty() ? PrefsStore::defaultDir() : fs::path(o.dataDir),
                   [&world](const std::string& line) { world.console().log(line); });
  store.setOnWrite([&world](const std::string& key, int value) {
    if (key.empty())
      world.traceEvent("store", {}, "clearAll");
    else
      world.traceEvent("store", key, std::to_string(value));
  });
  world.setService<PrefsStore>(&store);
  AppControl control;
  world.setService<AppControl>(&control);
  SceneManager scenes(world, SceneAssets(config.assets));
  scenes.setWaitForBackgroundLoads(o.headless);
  Input input(world);

  const std::string first = o.scene.empty() ? config.firstScene : o.scene;
  if (!scenes.loadNow(first)) return 1;

  if (!o.headless)
    std::cerr << "golden-hour: this build has no window yet; running the game in real time without one\n";
  using Clock = std::chrono::steady_clock;
  auto nextFrame = Clock::now();
  while (!control.quitRequested()) {
    // Summed steps of 1/60 can fall a hair short of the limit, and the small margin keeps that
    // from costing an extra frame. The test comes before the frame, so a limit of 0 runs none.
    if (o.seconds && world.time().unscaledTime + 1e-9 >= *o.seconds) break;
    world.frame(kFrameTime);
    if (!o.headless) {
      // The deadline moves on from the last deadline, not from now, so late wake-ups do not add
      // up. After a slow frame the sleep returns at once until the loop has caught up.
      nextFrame += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(nextFrame);
    }
  }
  world.traceEvent("quit", {}, {});
  return 0;
}

}  // namespace gh
