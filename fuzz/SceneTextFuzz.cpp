// The scene text reader on any bytes: it answers with a tree or with faults, never a crash, and a
// tree it gives prints in the canonical layout and reads back as the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scene/SceneText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gh::scenetext;
  const ParseResult first = parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scene");
  if (first.document.has_value() == !first.errors.empty()) std::abort();  // a tree exactly when no faults
  if (first.errors.size() > kMaxErrors + 1) std::abort();
  if (!first.document) return 0;
  const std::string printed = format(*first.document);
  const ParseResult again = parse(printed, "fuzz.scene");
  if (!again.ok() || format(*again.document) != printed) std::abort();
  return 0;
}
