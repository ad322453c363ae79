// The level map reader on any bytes: a level expands into a scene tree that the scene text reader
// takes back, or the faults are named against the level file's own lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gh;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const scenetext::ParseResult level = level::expand(text, "fuzz.level");
  if (level.document.has_value() == !level.errors.empty()) std::abort();
  for (const std::string& error : level.errors)
    if (error.rfind("fuzz.level:", 0) != 0) std::abort();
  if (!level.document) return 0;
  if (!scenetext::parse(scenetext::format(*level.document), "fuzz.scene").ok()) std::abort();
  return 0;
}
