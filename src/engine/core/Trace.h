// The event trace: one JSON line per game event, for tests, tools and people reading a run.
//   {"t":2.000,"frame":120,"kind":"invoke","path":"GameManager","detail":"openSuccessPanel"}
// t is simulated (unscaled) seconds since start. Kinds written by the engine: scene-load,
// activate, deactivate, time-scale, invoke, routine, store, console. Later systems add their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OutputFile.h"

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
  // Ends the file; false if any line of it, or the close, failed (fileError says how). Later
  // events go only to the listeners.
  bool closeFile();
  // A line could not be written: the file is incomplete and no more is written to it.
  bool fileFailed() const { return file_.failed(); }
  const std::string& fileError() const { return file_.error(); }
  // Hears every event from now on; or only events of one kind, which costs the other kinds
  // nothing (a game that keeps its button presses still runs untraced). Removed by the number.
  size_t addListener(Listener listener) { return addListener({}, std::move(listener)); }
  size_t addListener(std::string kind, Listener listener);
  void removeListener(size_t id);
  // Cheap test so that callers skip building details nobody reads.
  bool enabled(std::string_view kind) const;
  void write(const TraceEvent& event);

  static std::string toJson(const TraceEvent& event);

 private:
  struct Heard {
    size_t id;
    std::string kind;  // empty: every kind
    Listener listener;
  };
  OutputFile file_;
  std::vector<Heard> listeners_;
  size_t nextId_ = 1;
};

}  // namespace gh
