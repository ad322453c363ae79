/*
 * Bakes the navigation meshes of all levels by running each for a few frames, then brings the
 * folder of baked files in line with the results, or only compares the two. The bakes of all
 * levels are gathered by key in one map before any file is touched, so a level that does not load
 * leaves the folder as it was.
 */
#include "engine/app/NavigationBakeTool.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <set>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/BakedNavMeshes.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

using Bakes = std::map<uint64_t, std::shared_ptr<const NavMeshBake>>;

// A few frames are enough for the level to wake, its surfaces to gather their ground and the
// (waited-for) bakes to finish.
constexpr int kFramesToBake = 3;

// The bakes level asks for, made afresh; false when the level did not load.
bool bakesOfLevel(const AppConfig& config, int level, Bakes& out) {
  // World, store and services are built anew for each level, so no state carries over from the one
  // before. The bakes outlive them because the map shares their ownership.
  World world(*config.content->components);
  config.content->install(world);
  world.console().setEcho(false);
  PrefsStore store;
  world.setService<PrefsStore>(&store);
  SceneManager scenes(world, config.content->assets(config.assets.found));
  scenes.setWaitForBackgroundLoads(true);
  Input input(world);
  Physics physics(world);
  Navigation navigation(world);
  navigation.setWaitForBakes(true);
  // With baked files in use, the level could be given the very files that are to be checked, and a
  // stale one would be compared with itself.
  navigation.setUseBakedFiles(false);
  if (!scenes.loadNow(config.levelScene(store, level))) return false;
  for (int i = 0; i < kFramesToBake; ++i) world.frame(1.0 / 60.0);
  // A key that several levels share is held once, with the bake of the last of them.
  for (const auto& [key, bake] : navigation.bakes()) out[key] = bake;
  return true;
}

bool sameBake(const fs::path& folder, uint64_t key, const NavMeshBake& bake) {
  // With no kept bake the answer is false, so a missing file is treated like a different one.
  const auto kept = readBakedNavMesh(folder, key);
  return kept && kept->data == bake.data && kept->polygons == bake.polygons;
}

}  // namespace

int bakeNavigationFiles(const AppConfig& config, bool checkOnly) {
  const fs::path folder = config.assets.found / "navigation";
  if (config.levels < 1 || !config.levelScene) {
    std::cerr << "golden-hour: this game has no levels to bake\n";
    return 1;
  }
  Bakes bakes;
  for (int level = 1; level <= config.levels; ++level)
    if (!bakesOfLevel(config, level, bakes)) {
      std::cerr << "golden-hour: level " << level << " did not load; nothing was baked\n";
      return 1;
    }
  // Counts differences in check mode only; when baking, a failed write returns at once and this
  // stays 0.
  int faults = 0;
  for (const auto& [key, bake] : bakes) {
    const fs::path file = bakedNavMeshFile(folder, key);
    // A file that already matches is not written again, in either mode.
    if (sameBake(folder, key, *bake)) {
      std::cout << "ok " << file.filename().string() << " (" << bake->polygons << " polygons)\n";
      continue;
    }
    if (checkOnly) {
      ++faults;
      std::cout << "OUT OF DATE " << file.filename().string() << ": missing or different\n";
      continue;
    }
    const std::string fault = writeBakedNavMesh(folder, key, *bake);
    if (!fault.empty()) {
      std::cerr << "golden-hour: " << fault << '\n';
      return 1;
    }
    std::cout << "baked " << file.filename().string() << " (" << bake->polygons << " polygons)\n";
  }
  // A file no level asks for any more is from geometry that has since changed.
  for (uint64_t key : bakedNavMeshKeys(folder)) {
    if (bakes.count(key)) continue;
    const fs::path file = bakedNavMeshFile(folder, key);
    if (checkOnly) {
      ++faults;
      std::cout << "LEFT OVER " << file.filename().string() << ": no level asks for it\n";
    } else {
      std::error_code ec;
      fs::remove(file, ec);
      std::cout << "removed " << file.filename().string() << '\n';
    }
  }
  if (faults) std::cout << "run golden-hour --bake-navigation to bake them anew\n";
  return faults ? 1 : 0;
}

}  // namespace gh
