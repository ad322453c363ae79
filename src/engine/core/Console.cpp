#include "engine/core/Console.h"

#include <cstdio>

namespace gh {

void Console::log(std::string_view line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  const std::string text(line);
  // A listener may remove itself while we walk the list; walk a copy.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(text);
}

void Console::logOnce(std::string_view line) {
  if (loggedOnce_.contains(line)) return;
  loggedOnce_.emplace(line);
  log(line);
}

int Console::addListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Console::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace gh
