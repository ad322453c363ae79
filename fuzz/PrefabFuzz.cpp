// Prefab expansion on any bytes: the input is a scene and up to eight prefab files (P0 to P7),
// one after the other, each begun by a line "--- NAME". Prefabs that place one another many
// times over, objects of many components, edits and overrides all meet the loader's budgets,
// which must refuse a scene in bounded time and memory (run.sh gives the target an RSS limit and
// a timeout), or build it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "GameComponents.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace {

const gh::fuzz::FuzzFolder& folder() {
  static const gh::fuzz::FuzzFolder f("prefab");
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gh;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string files[9];  // the scene, then P0 to P7
  size_t at = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.size() == 6 && line.substr(0, 5) == "--- P" && line[5] >= '0' && line[5] <= '7')
      at = size_t(line[5] - '0') + 1;
    else
      files[at].append(line).append("\n");
    start = end + 1;
  }
  folder().write("scenes/Fuzz.scene", files[0]);
  for (int p = 0; p < 8; ++p) folder().write("prefabs/P" + std::to_string(p) + ".prefab", files[p + 1]);
  World world(gameComponents());
  world.console().setEcho(false);
  const SceneBuild built = buildScene(world, prepareScene(SceneAssets(folder().path()), "Fuzz"));
  if ((built.scene == nullptr) == built.errors.empty()) std::abort();
  return 0;
}
