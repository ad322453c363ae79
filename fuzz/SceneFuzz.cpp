// The scene loader with every component of the game: the bytes are a scene file that stands
// beside the game's own prefabs and levels. It is loaded as the game loads a scene and, when it
// loads, runs for a few frames with physics, so that the components' start-ups and first updates
// meet whatever the file gave them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzFolder.h"
#include "GameComponents.h"
#include "controls/GameControls.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"

namespace {

// Scenes from the input; prefabs and levels the game's own.
const gh::fuzz::FuzzFolder& assets() {
  static const gh::fuzz::FuzzFolder folder("scene");
  static const bool linked = [] {
    const std::filesystem::path game = GOLDEN_HOUR_ASSETS;
    std::filesystem::create_directory_symlink(game / "prefabs", folder.path() / "prefabs");
    std::filesystem::create_directory_symlink(game / "levels", folder.path() / "levels");
    return true;
  }();
  (void)linked;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gh;
  assets().write("scenes/Fuzz.scene", std::string_view(reinterpret_cast<const char*>(data), size));
  PrefsStore store;
  World world(gameComponents());
  world.console().setEcho(false);
  world.setService<PrefsStore>(&store);
  world.setService<const InputMap>(&gameControls());  // what touch controls may drive
  SceneManager scenes(world, SceneAssets(assets().path()));
  scenes.setWaitForBackgroundLoads(true);
  Input input(world);
  Physics physics(world);
  if (!scenes.loadNow("Fuzz")) return 0;
  for (int frame = 0; frame < 10; ++frame) world.frame(1.0 / 60.0);
  return 0;
}
