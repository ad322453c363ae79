// The event trace: one JSON line per game event, for tests, tools and people reading a run.
//   {"t":2.000,"frame":120,"kind":"invoke","path":"GameManager","detail":"openSuccessPanel"}
// t is simulated (unscaled) seconds since start. Kinds written by the engine: scene-load,
// activate, deactivate, time-scale, invoke, routine, store, console. Later systems add their own.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

struct TraceEvent {
  double t = 0;
  uint64_t frame = 0;
  std::string kind;
  std::string path;
  std::string detail;
};

class Trace {
 public:
  using Listener = std::function<void(const TraceEvent&)>;

  // Starts writing to a file; false if it cannot be opened.
  bool openFile(const std::string& file);
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Cheap test so that callers skip building details nobody reads.
  bool enabled() const { return file_.is_open() || !listeners_.empty(); }
  void write(const TraceEvent& event);

  static std::string toJson(const TraceEvent& event);

 private:
  std::ofstream file_;
  std::vector<Listener> listeners_;
};

}  // namespace gh
