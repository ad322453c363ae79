// A replay file of any bytes: it is refused with a reason or read whole, and what is read writes
// out as a file that reads back to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gh;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto read = replay::read(text, "fuzz.replay", "1.0");
  if (auto* refusal = std::get_if<std::string>(&read)) {
    if (refusal->empty()) std::abort();
    return 0;
  }
  const std::string written = replay::write(std::get<replay::Replay>(read));
  auto again = replay::read(written, "fuzz.replay", "1.0");
  if (!std::holds_alternative<replay::Replay>(again)) std::abort();
  if (replay::write(std::get<replay::Replay>(again)) != written) std::abort();
  return 0;
}
